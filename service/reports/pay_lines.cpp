/*
 * Gathers the pay lines a payroll report sums. It walks the stored pay periods, skips cancelled
 * ones and those whose month lies wholly outside the filter's range, and counts the rest. A frozen
 * period contributes its stored lines. An open period's lines are computed from the source data
 * for `today`. Either way, only employees the filter covers are kept.
 */
#include "service/reports/pay_lines.h"

#include "service/payroll/calculation.h"
#include "service/payroll/rules.h"
#include "service/payroll/store.h"
#include "service/payroll/view.h"

#include <set>

namespace lumora::service::reports {

PayLines payLinesOf(Connection& db, const TenantScope& scope, const store::Filter& filter,
                    const std::string& today)
{
    const std::set<std::string> covered = store::coveredEmployees(db, scope, filter);
    PayLines out;
    for (const payroll::store::Period& period : payroll::store::list(db, scope)) {
        // Overlap test: a November period (1st to 30th) with the range 20 November to 10 December
        // is kept, because its last day is not before `from` and its first day is not after `to`.
        if (period.status == payroll::kCancelled || period.month.lastDay() < filter.from ||
            period.month.firstDay() > filter.to)
            continue;
        // The count includes periods in which no covered employee has a line.
        ++out.periodCount;
        if (payroll::isFrozen(period.status)) {
            for (auto& stored : payroll::store::storedLines(db, scope, period.id, filter.employeeId))
                if (covered.count(stored.employeeId))
                    out.lines.push_back(std::move(stored.line));
        } else {
            for (const payroll::Line& line :
                 payroll::computeLines(db, scope, period, today, filter.employeeId))
                if (covered.count(line.employeeId))
                    out.lines.push_back(payroll::lineJson(line, period.id, false));
        }
    }
    return out;
}

} // namespace lumora::service::reports
