#include "service/payroll/engine.h"

#include "service/store/calendar.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace lumora::service::payroll {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Late is still a day worked; absences of any kind (leave and sickness
// included) earn no day wage.
bool isPaidStatus(std::string_view status)
{
    return status == "present" || status == "late" || isHalfDayStatus(status);
}

bool isHalfDayStatus(std::string_view status)
{
    return status == "half_day";
}

// A half day pays half the day rate, rounded down so the employee is never
// paid a fraction of a rupiah; a percentage scheme pays no day wage at all.
Amount autoDayWage(const employees::Scheme* scheme, std::optional<std::string_view> status)
{
    if (!scheme || !status || !isPaidStatus(*status) || scheme->type == employees::kPercentage)
        return 0;
    return isHalfDayStatus(*status) ? scheme->baseSalary / 2 : scheme->baseSalary;
}

// Every day of the month gets an entry, worked or not, so a manager can set
// a wage for a day without attendance (a day out on a customer's site). A
// day set by hand keeps its amount whatever attendance says; the automatic
// amount is still shown beside it.
std::vector<DayEntry> dayWages(const LineInput& in)
{
    std::map<std::string, const AttendanceDay*> byDay;
    for (const auto& a : in.attendance)
        byDay[a.localDate] = &a;
    std::map<std::string, const CustomDay*> customByDay;
    for (const auto& c : in.customDays)
        customByDay[c.localDate] = &c;

    std::vector<DayEntry> out;
    for (std::string day = in.from; day <= in.to; day = addDays(day, 1)) {
        DayEntry e;
        e.localDate = day;
        if (const auto it = byDay.find(day); it != byDay.end())
            e.attendanceStatus = it->second->status;
        e.autoAmount = autoDayWage(employees::schemeOn(in.schemes, day), e.attendanceStatus);
        e.amount = e.autoAmount;
        if (const auto it = customByDay.find(day); it != customByDay.end()) {
            e.custom = true;
            e.amount = it->second->amount;
            e.note = it->second->note;
        }
        out.push_back(std::move(e));
    }
    return out;
}

// A bonus set by hand for the month wins over the rule. Otherwise the rule
// pays when it is on, the employee takes part (his own amount is not 0), he
// was present at least minPresentDays and absent fewer than absentLimit days.
// Working days already past without any record count as absent whenever the
// rule counts "absent" among its absences: a day nobody clocked in for is an
// absence even when no record was generated for it.
BonusResult attendanceBonus(const LineInput& in)
{
    BonusResult r;
    if (in.bonusOverride) {
        r.amount = in.bonusOverride->amount;
        r.source = std::string(kBonusOverride);
        r.note = in.bonusOverride->note;
        return r;
    }
    const BonusRule& rule = in.bonusRule;
    if (!rule.enabled || (in.employeeBonus && *in.employeeBonus == 0)) {
        r.source = std::string(kBonusNone);
        return r;
    }
    int present = 0;
    int absent = 0;
    for (const auto& a : in.attendance) {
        if (contains(rule.presentStatuses, a.status))
            ++present;
        else if (contains(rule.absentStatuses, a.status))
            ++absent;
    }
    if (contains(rule.absentStatuses, "absent"))
        absent += in.missedWorkingDays;
    r.presentDays = present;
    r.absentDays = absent;
    r.source = std::string(in.employeeBonus ? kBonusEmployeeAmount : kBonusRule);
    const bool earned = present >= rule.minPresentDays && absent < rule.absentLimit;
    r.amount = earned ? in.employeeBonus.value_or(rule.amount) : 0;
    return r;
}

// Oldest advance first, each taking at most its remainder, and never more in
// total than the pay leaves: what is not deducted this month stays owed.
std::vector<KasbonDeduction> kasbonDeductions(const std::vector<OwingAdvance>& oldestFirst,
                                              Amount available)
{
    std::vector<KasbonDeduction> out;
    Amount left = std::max<Amount>(available, 0);
    for (const auto& a : oldestFirst) {
        if (left == 0)
            break;
        const Amount take = std::min(a.remaining, left);
        if (take <= 0)
            continue;
        out.push_back({a.id, take, std::nullopt});
        left -= take;
    }
    return out;
}

const employees::Scheme* headlineScheme(const std::vector<employees::Scheme>& schemes,
                                        const std::string& from, const std::string& day)
{
    if (const auto* s = employees::schemeOn(schemes, day))
        return s;
    const employees::Scheme* latest = nullptr;
    for (const auto& s : schemes) {
        const bool overlaps = s.effectiveFrom <= day && (!s.effectiveUntil || *s.effectiveUntil >= from);
        if (overlaps && (!latest || s.effectiveFrom > latest->effectiveFrom))
            latest = &s;
    }
    return latest;
}

Line computeLine(const LineInput& in)
{
    Line line;
    line.employeeId = in.employeeId;
    line.displayName = in.displayName;

    // Type and day rate: the scheme in force on the month's last day. An
    // employee without any scheme earns no day wage, which is what a fixed
    // scheme at 0 pays, so he is shown as one.
    const employees::Scheme* headline = headlineScheme(in.schemes, in.from, in.to);
    line.compensationType = headline ? headline->type : std::string(employees::kFixed);
    line.baseSalary = headline ? headline->baseSalary : 0;

    line.days = dayWages(in);
    for (const auto& d : line.days) {
        line.fixedSalary += d.amount;
        line.customDays += d.custom ? 1 : 0;
    }
    std::vector<AttendanceDay> attendance = in.attendance;
    std::sort(attendance.begin(), attendance.end(),
              [](const auto& a, const auto& b) { return a.localDate < b.localDate; });
    for (const auto& a : attendance) {
        if (isPaidStatus(a.status))
            ++line.paidAttendanceDays;
        if (isHalfDayStatus(a.status))
            ++line.halfAttendanceDays;
        // The day's own rate: the employee's amount, else the rule of the
        // branch he clocked in at.
        if (a.mealEligible) {
            ++line.mealEligibleDays;
            line.mealAllowance += a.mealRate;
        }
    }
    line.mealAllowanceRate = in.mealRate;
    line.attendance = std::move(attendance);

    std::set<std::string> jobIds;
    for (const auto& j : in.jobs) {
        jobIds.insert(j.jobId);
        line.jobEmployeeShare += j.employeeShare;
        line.jobCompanyShare += j.companyShare;
    }
    line.jobCount = static_cast<int>(jobIds.size());
    line.jobs = in.jobs;
    std::sort(line.jobs.begin(), line.jobs.end(), [](const auto& a, const auto& b) {
        return a.localDate != b.localDate ? a.localDate < b.localDate : a.jobId < b.jobId;
    });

    if (in.transactionBonus) {
        line.transactionBonus = in.transactionBonus->amount;
        line.transactionBonusNote = in.transactionBonus->note;
    }
    const BonusResult bonus = attendanceBonus(in);
    line.bonus = bonus.amount;
    line.bonusSource = bonus.source;
    line.bonusNote = bonus.note;
    line.bonusPresentDays = bonus.presentDays;
    line.bonusAbsentDays = bonus.absentDays;

    line.gross = line.fixedSalary + line.jobEmployeeShare + line.transactionBonus + line.bonus +
                 line.mealAllowance;
    const Amount afterOther = line.gross - line.otherDeduction - line.attendanceDeduction;
    line.kasbon = kasbonDeductions(in.owing, afterOther);
    for (const auto& k : line.kasbon)
        line.kasbonDeduction += k.amount;
    line.net = std::max<Amount>(afterOther - line.kasbonDeduction, 0);
    return line;
}

int missedWorkingDays(const std::string& firstDay, const std::string& lastDay,
                      const std::vector<int>& workingWeekdays,
                      const std::vector<std::string>& recordedDays)
{
    if (firstDay > lastDay)
        return 0;
    const std::set<std::string> recorded(recordedDays.begin(), recordedDays.end());
    int missed = 0;
    for (std::string day = firstDay; day <= lastDay; day = addDays(day, 1)) {
        const bool working = std::find(workingWeekdays.begin(), workingWeekdays.end(),
                                       weekdayOf(day)) != workingWeekdays.end();
        if (working && !recorded.count(day))
            ++missed;
    }
    return missed;
}

int weekdayOf(std::string_view isoDate)
{
    using namespace std::chrono;
    const int y = std::stoi(std::string(isoDate.substr(0, 4)));
    const unsigned m = static_cast<unsigned>(std::stoi(std::string(isoDate.substr(5, 2))));
    const unsigned d = static_cast<unsigned>(std::stoi(std::string(isoDate.substr(8, 2))));
    return static_cast<int>(weekday{sys_days{year{y} / month{m} / day{d}}}.c_encoding());
}

} // namespace lumora::service::payroll
