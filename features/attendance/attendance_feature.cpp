/*
 * Registers attendance with the shell. It adds a named builder for record addresses and a
 * clock-out reminder created per core as a shell companion with the shared local alerts. It also
 * adds prefetches for three routes, so their queries can start before the screens open.
 */
#include "features/attendance/attendance_feature.h"

#include "core/permissions.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "features/attendance/clock_out_reminder.h"
#include "host/services/local_alerts.h"
#include "ui/shell/feature_registry.h"

namespace lumora::attendance {

void registerAttendance(shell::FeatureRegistry& registry)
{
    namespace perm = lumora::permissions;
    using shell::RouteMatch;

    registry.addAddress(QStringLiteral("attendance-record"), recordAddress);
    registry.addShellCompanion(QStringLiteral("clock-out-reminder"),
                               [](ClientCore* core, QObject* parent) -> QObject* {
                                   return new ClockOutReminder(core, LocalAlerts::shared(), parent);
                               });

    registry.addPrefetch(QStringLiteral("/attendance"),
                         [](const CurrentUser& user, const RouteMatch&) {
                             // Today's state is always prefetched. History is added only when the
                             // user has an employee id, since historyQuery is keyed by that id.
                             QList<QuerySpec> queries{todayQuery()};
                             const QString employeeId = ownEmployeeId(user);
                             if (!employeeId.isEmpty())
                                 queries << historyQuery(employeeId);
                             // Reviewers land on the review desk.
                             if (perm::hasModule(user, QStringLiteral("attendance_review")) &&
                                 perm::hasPermission(user, QStringLiteral("attendance.review")))
                                 queries << reviewQuery();
                             return queries;
                         });
    registry.addPrefetch(
        QStringLiteral("/attendance/review"),
        [](const CurrentUser&, const RouteMatch&) { return QList<QuerySpec>{reviewQuery()}; });
    registry.addPrefetch(
        QStringLiteral("/attendance/$recordId"), [](const CurrentUser&, const RouteMatch& match) {
            return QList<QuerySpec>{
                recordQuery(match.params.value(QStringLiteral("recordId")).toString())};
        });
}

} // namespace lumora::attendance
