/*
 * Registers two prefetches with the feature registry. The reports address loads the current
 * month's report of the kind the screen opens with, and the home address loads what the home
 * screen reads first for the viewer's role, modules and permissions. Each query is built by the
 * owning feature's query function, so the prefetch fills the same cache entries the screens read.
 * Months and days come from the organization's time zone.
 */
#include "features/reports/reports_feature.h"

#include "core/permissions.h"
#include "core/platform.h"
#include "core/shared_queries.h"
#include "features/attendance/attendance_queries.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/jobs/jobs_queries.h"
#include "features/payroll/payroll_queries.h"
#include "features/reports/home_queries.h"
#include "features/reports/report_queries.h"
#include "features/transactions/transaction_queries.h"
#include "ui/common/dates.h"
#include "ui/shell/feature_registry.h"

namespace lumora::reports {

namespace {

using permissions::RoleKind;

// Turns a permission literal into the QString that permissions::hasPermission takes.
bool has(const CurrentUser& user, const char* permission)
{
    return permissions::hasPermission(user, QString::fromLatin1(permission));
}

bool module(const CurrentUser& user, const char* key)
{
    return permissions::hasModule(user, QString::fromLatin1(key));
}

// What the home screen will read first, by the viewer's role.
QList<QuerySpec> homePrefetch(const CurrentUser& user)
{
    const RoleKind kind = permissions::roleKind(user);
    const QString zone = user.organizationTimeZone();
    const QString today = dates::todayInZone(zone);
    QList<QuerySpec> out;
    // Today's attendance is fetched for any role that holds at least one of the four attendance
    // permissions.
    if (has(user, "attendance.clock_in") || has(user, "attendance.clock_out") || has(user, "attendance.view_own") ||
        has(user, "attendance.view_all"))
        out << attendance::todayQuery();
    // Admins and cashiers both use this to decide on the jobs-in-progress query.
    const bool jobsWaiting = module(user, "jobs") && has(user, "job.accept");
    if (kind == RoleKind::Admin || kind == RoleKind::Supervisor) {
        // A supervisor needs only the employees module for the list, while an admin also needs
        // attendance.view_all.
        const bool employees = module(user, "employees") &&
                               (kind == RoleKind::Supervisor || has(user, "attendance.view_all"));
        if (employees)
            out << queries::employees();
        if (has(user, "attendance.view_all"))
            out << attendance::todayRecordsQuery(today);
        if (has(user, "attendance.review"))
            out << attendance::reviewCountQuery();
        if (module(user, "cash_advance") && (has(user, "cash_advance.approve") || has(user, "cash_advance.disburse")))
            out << cash_advances::pendingQuery();
    }
    if (kind == RoleKind::Admin) {
        if (module(user, "reports") && module(user, "jobs") && has(user, "report.view")) {
            // A filter with only the period set gives the key ["reports", "jobs", month].
            ReportFilter filter;
            filter.period = dates::monthOfToday(zone);
            out << reportQuery(Kind::Jobs, filter);
        }
        if (module(user, "transactions"))
            out << transactions::monthQuery(today);
        if (jobsWaiting)
            out << home::jobsInProgressQuery();
        if (module(user, "payroll") && permissions::isPayrollManager(user))
            out << payroll::periodsQuery();
    }
    if (kind == RoleKind::Cashier) {
        if (jobsWaiting)
            out << home::jobsInProgressQuery();
        if (module(user, "transactions"))
            out << transactions::todayQuery(today);
    }
    // A role matching none of these branches gets at most the attendance query.
    if (kind == RoleKind::Employee) {
        if (module(user, "jobs"))
            out << jobs::todayQuery(today);
        if (module(user, "payroll") && has(user, "payroll.view_own"))
            out << payroll::meQuery();
        if (module(user, "cash_advance") && has(user, "cash_advance.view_own"))
            out << cash_advances::pendingQuery();
    }
    return out;
}

} // namespace

void registerReports(shell::FeatureRegistry& registry)
{
    using shell::RouteMatch;
    // The reports screen gets one query: the kind initialKind picks from the layout (operational
    // on a phone, transactions otherwise), for the current month with no other filter.
    registry.addPrefetch(kAddress, [](const CurrentUser& user, const RouteMatch&) {
        ReportFilter filter;
        filter.period = dates::monthOfToday(user.organizationTimeZone());
        return QList<QuerySpec>{reportQuery(initialKind(Platform().isPhone()), filter)};
    });
    // The home screen's list depends entirely on the user and may be empty.
    registry.addPrefetch(QStringLiteral("/"), [](const CurrentUser& user, const RouteMatch&) {
        return homePrefetch(user);
    });
}

} // namespace lumora::reports
