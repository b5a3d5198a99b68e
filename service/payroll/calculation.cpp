/*
 * Builds a period's pay lines. For an open period, each source is loaded once for the whole month
 * and split per employee before computeLine runs: schemes, attendance, job shares, owed advances,
 * hand-set day wages and month bonuses, the bonus rule and per-employee bonus amounts. A closed
 * period returns its stored line JSON. periodLines also moves a draft to calculated once lines
 * were computed.
 */
#include "service/payroll/calculation.h"

#include "service/payroll/sources.h"
#include "service/payroll/view.h"
#include "service/store/calendar.h"

#include <algorithm>

namespace lumora::service::payroll {

namespace {

// Moves the value for key out of the map and returns it, or returns a default-constructed value
// when the key is absent. The entry is left moved-from, so each key must be taken only once.
template <class Map>
auto takeOr(Map& map, const std::string& key) -> typename Map::mapped_type
{
    const auto it = map.find(key);
    if (it == map.end())
        return {};
    return std::move(it->second);
}

} // namespace

std::vector<Line> computeLines(Connection& db, const TenantScope& scope,
                               const store::Period& period, const std::string& today,
                               const std::optional<std::string>& onlyEmployee)
{
    const std::string from = period.month.firstDay();
    const std::string to = period.month.lastDay();
    const auto staff = sources::activeStaff(db, scope, onlyEmployee);
    // With no staff, no other source is queried and the result is empty.
    if (staff.empty())
        return {};
    auto schemes = sources::schemes(db, scope, onlyEmployee);
    auto attendance = sources::attendance(db, scope, from, to, onlyEmployee);
    auto jobs = sources::jobShares(db, scope, from, to, onlyEmployee);
    auto owing = sources::owingAdvances(db, scope, onlyEmployee);
    auto customDays = store::dayWages(db, scope, from, to, onlyEmployee);
    auto handSet = store::monthBonuses(db, scope, period.id, onlyEmployee);
    const BonusRule rule = store::bonusRule(db, scope);
    const auto standing = store::employeeBonuses(db, scope);

    // Days not yet over are never missed: the month's end, or yesterday
    // while the month runs.
    const std::string lastPastDay = std::min(to, addDays(today, -1));

    std::vector<Line> lines;
    lines.reserve(staff.size());
    for (const auto& s : staff) {
        LineInput in;
        in.employeeId = s.id;
        in.displayName = s.displayName;
        in.from = from;
        in.to = to;
        in.schemes = takeOr(schemes, s.id);
        in.attendance = takeOr(attendance, s.id);
        in.customDays = takeOr(customDays, s.id);
        in.jobs = takeOr(jobs, s.id);
        in.owing = takeOr(owing, s.id);
        in.bonusRule = rule;
        // The standing amount, the month override and the transaction bonus are each optional. An
        // absent one leaves its LineInput field unset, so computeLine falls back to the rule or to
        // no bonus.
        if (const auto it = standing.find(s.id); it != standing.end())
            in.employeeBonus = it->second;
        if (const auto it = handSet.attendance.find(s.id); it != handSet.attendance.end())
            in.bonusOverride = it->second;
        if (const auto it = handSet.transaction.find(s.id); it != handSet.transaction.end())
            in.transactionBonus = it->second;
        in.mealRate = s.mealRate;
        if (s.attendanceRequired) {
            std::vector<std::string> recorded;
            for (const auto& a : in.attendance)
                recorded.push_back(a.localDate);
            // Days before the hire date are not counted as missed. When the range is empty, as on
            // a month's first day when yesterday lies before it, missedWorkingDays returns 0.
            const std::string firstDay = s.hiredOn ? std::max(from, *s.hiredOn) : from;
            in.missedWorkingDays = missedWorkingDays(firstDay, lastPastDay, s.workingWeekdays,
                                                     recorded);
        }
        lines.push_back(computeLine(in));
    }
    return lines;
}

std::vector<nlohmann::json> periodLines(Connection& db, const TenantScope& scope,
                                        store::Period& period, const std::string& today,
                                        const std::optional<std::string>& onlyEmployee,
                                        bool full, std::int64_t now)
{
    std::vector<nlohmann::json> out;
    if (isOpen(period.status)) {
        for (const Line& line : computeLines(db, scope, period, today, onlyEmployee))
            out.push_back(lineJson(line, period.id, full));
        // Only a draft with at least one line moves. The in-memory status changes only when
        // moveStatus reports the move, so the caller's reply matches what was stored.
        if (period.status == kDraft && !out.empty() &&
            store::moveStatus(db, scope, period.id, kDraft, kCalculated, {}, now))
            period.status = std::string(kCalculated);
        return out;
    }
    for (auto& stored : store::storedLines(db, scope, period.id, onlyEmployee))
        out.push_back(full ? std::move(stored.line) : shortLine(stored.line));
    return out;
}

} // namespace lumora::service::payroll
