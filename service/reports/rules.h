#pragma once

#include "service/store/money.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The report rules as plain functions over plain values (no HTTP, no SQL):
// the kinds, reading the range and filters, the weekly revenue buckets and
// the rounding of shares. README.md beside this file defines every figure.
namespace lumora::service::reports {

enum class Kind { Operational, Attendance, Jobs, Kasbon, Payroll, Transactions };

// In the order the kind switcher shows them.
const std::vector<Kind>& kinds();
std::optional<Kind> kindNamed(std::string_view key);
std::string_view kindKey(Kind kind);   // "kasbon"
std::string_view kindLabel(Kind kind); // "Kasbon"

// What a report covers: the days from..to (inclusive, YYYY-MM-DD in the
// organization's zone) and the filters sent. Employees, branches and roles
// are looked up later; here they are only carried.
struct Query
{
    std::string from;
    std::string to;
    std::optional<std::string> employeeId;
    std::optional<std::string> branchId;
    std::optional<std::string> roleId;
    std::optional<std::string> jobStatus;
    std::optional<std::string> attendanceStatus;
    std::optional<std::string> paymentType;
};

// The query parameters sent (empty values count as not sent).
using Sent = std::map<std::string, std::string>;

struct QueryCheck
{
    std::optional<Query> value;
    std::string message; // the refusal, in Indonesian, when value is empty
};

// `period` (YYYY-MM) or `from` + `to`; neither: the month of `today`.
QueryCheck readQuery(const Sent& sent, std::string_view today);

// The first and last day of a YYYY-MM month; nothing when malformed.
std::optional<std::pair<std::string, std::string>> monthBounds(std::string_view period);

// The longest range a report covers, in calendar months.
inline constexpr int kMaxMonths = 12;

bool isJobStatus(std::string_view status);

// One bar of the weekly revenue chart: week n holds days 7n-6 .. 7n of the month.
struct WeekTotal
{
    std::string label; // "M1", "M2", ...
    Amount total = 0;
};

// "M3" for the 15th of any month.
std::string weekLabel(std::string_view isoDate);

// The weeks of a range that lies within one calendar month, from the week of
// `from` to the week of `to`, each with the sum of the days given (day ->
// amount; days outside the range are ignored). A range across months has no
// weekly series: its weeks would mix different months' days.
std::vector<WeekTotal> weekSeries(const std::string& from, const std::string& to,
                                  const std::map<std::string, Amount>& dayTotals);

// round(part * 100 / whole) with halves rounded up; 0 when whole is 0.
std::int64_t percentOf(std::int64_t part, std::int64_t whole);

} // namespace lumora::service::reports
