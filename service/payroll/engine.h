#pragma once

#include "service/employees/compensation_rules.h"
#include "service/store/money.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pay engine: one employee's pay line for one month, computed from plain
// values (no HTTP, no SQL). Each rule lives in one function below.
namespace lumora::service::payroll {

// One attendance record of the month as pay sees it.
struct AttendanceDay
{
    std::string recordId;
    std::string localDate;
    std::string status;
    bool mealEligible = false;
    Amount mealRate = 0; // the allowance this day earns when eligible
};

// A day whose wage a payroll manager set by hand.
struct CustomDay
{
    std::string localDate;
    Amount amount = 0;
    std::optional<std::string> note;
};

// The employee's part of one counted job.
struct JobShare
{
    std::string jobId;
    std::string description;
    std::string localDate;
    Amount employeeShare = 0;
    Amount companyShare = 0; // allocated amount minus the employee's share
};

// The organization's attendance-bonus rule.
struct BonusRule
{
    bool enabled = false;
    Amount amount = 0;
    int minPresentDays = 20;
    int absentLimit = 5;
    std::vector<std::string> presentStatuses = {"present", "late", "half_day"};
    std::vector<std::string> absentStatuses = {"absent"};
};

// An amount set by hand for one employee and one month, with its note.
struct MonthAmount
{
    Amount amount = 0;
    std::optional<std::string> note;
};

struct OwingAdvance
{
    std::string id;
    Amount remaining = 0;
};

struct LineInput
{
    std::string employeeId;
    std::string displayName;
    std::string from; // the month's first and last day, YYYY-MM-DD
    std::string to;
    std::vector<employees::Scheme> schemes;   // any order
    std::vector<AttendanceDay> attendance;     // at most one per day
    std::vector<CustomDay> customDays;
    std::vector<JobShare> jobs;
    BonusRule bonusRule;
    std::optional<Amount> employeeBonus;       // none: the rule's amount; 0: no bonus
    std::optional<MonthAmount> bonusOverride;  // replaces the rule for this month
    std::optional<MonthAmount> transactionBonus;
    int missedWorkingDays = 0;                 // past working days without any record
    Amount mealRate = 0;                       // the line's allowance per day
    std::vector<OwingAdvance> owing;           // oldest first
};

struct DayEntry
{
    std::string localDate;
    std::optional<std::string> attendanceStatus;
    Amount amount = 0;
    Amount autoAmount = 0;
    bool custom = false;
    std::optional<std::string> note;
};

struct KasbonDeduction
{
    std::string cashAdvanceId;
    Amount amount = 0;
    std::optional<std::string> ledgerId; // set once booked
};

inline constexpr std::string_view kBonusOverride = "override";
inline constexpr std::string_view kBonusNone = "none";
inline constexpr std::string_view kBonusRule = "rule";
inline constexpr std::string_view kBonusEmployeeAmount = "employee";

struct Line
{
    std::string employeeId;
    std::string displayName;
    std::string compensationType;
    Amount baseSalary = 0;
    Amount fixedSalary = 0;
    int paidAttendanceDays = 0;
    int halfAttendanceDays = 0;
    int customDays = 0;
    std::vector<DayEntry> days;
    int jobCount = 0;
    Amount jobEmployeeShare = 0;
    Amount jobCompanyShare = 0;
    std::vector<JobShare> jobs;
    Amount transactionBonus = 0;
    std::optional<std::string> transactionBonusNote;
    Amount bonus = 0;
    std::string bonusSource = std::string(kBonusNone);
    std::optional<std::string> bonusNote;
    std::optional<int> bonusPresentDays;
    std::optional<int> bonusAbsentDays;
    Amount mealAllowance = 0;
    int mealEligibleDays = 0;
    Amount mealAllowanceRate = 0;
    std::vector<AttendanceDay> attendance;
    Amount gross = 0;
    Amount kasbonDeduction = 0;
    // Nothing in this organization's pay takes money for attendance or other
    // reasons yet (absences simply earn no day wage); both stay 0 but are
    // kept in the line and counted before the kasbon so that such a rule can
    // come without changing the slip, the screens or the net.
    Amount otherDeduction = 0;
    Amount attendanceDeduction = 0;
    Amount net = 0;
    std::vector<KasbonDeduction> kasbon;
};

// The statuses that earn a day's wage: a whole day, or half of one.
bool isPaidStatus(std::string_view status);
bool isHalfDayStatus(std::string_view status);

// The automatic wage of one day under the scheme in force that day.
Amount autoDayWage(const employees::Scheme* scheme, std::optional<std::string_view> status);

// The day-by-day wages of the month, every day from `from` to `to`.
std::vector<DayEntry> dayWages(const LineInput& in);

struct BonusResult
{
    Amount amount = 0;
    std::string source;
    std::optional<std::string> note;
    std::optional<int> presentDays;
    std::optional<int> absentDays;
};
BonusResult attendanceBonus(const LineInput& in);

// Deductions from the advances, oldest first, each at most what it still
// owes, all together at most `available` (so the net never drops below 0).
std::vector<KasbonDeduction> kasbonDeductions(const std::vector<OwingAdvance>& oldestFirst,
                                              Amount available);

// The whole line.
Line computeLine(const LineInput& in);

// The scheme that names the line's type and day rate: the one in force on
// `day` (the month's last day, or today while the month runs), else the
// latest one that started within the month.
const employees::Scheme* headlineScheme(const std::vector<employees::Scheme>& schemes,
                                        const std::string& from, const std::string& day);

// Past working days of the month without a record: counted absent when the
// bonus rule counts absences. Only days from `firstDay` (hire day or the
// month's first) up to `lastDay` (yesterday, or the month's end) count.
int missedWorkingDays(const std::string& firstDay, const std::string& lastDay,
                      const std::vector<int>& workingWeekdays,
                      const std::vector<std::string>& recordedDays);

// 0 = Sunday ... 6 = Saturday, for a YYYY-MM-DD day.
int weekdayOf(std::string_view isoDate);

} // namespace lumora::service::payroll
