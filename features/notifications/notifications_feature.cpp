/*
 * Registers two things with the shell: a prefetch of the inbox spec for the notifications address,
 * and a "message-alerts" companion built with the shared LocalAlerts.
 */
#include "features/notifications/notifications_feature.h"

#include "features/notifications/message_alerts.h"
#include "features/notifications/notification_queries.h"
#include "host/services/local_alerts.h"
#include "ui/shell/feature_registry.h"

namespace lumora::notifications {

void registerNotifications(shell::FeatureRegistry& registry)
{
    // The user and route match are ignored, so every visit prefetches the same single inbox spec.
    registry.addPrefetch(kAddress, [](const CurrentUser&, const shell::RouteMatch&) {
        return QList<QuerySpec>{inboxQuery()};
    });
    registry.addShellCompanion(QStringLiteral("message-alerts"),
                               [](ClientCore* core, QObject* parent) -> QObject* {
                                   // The companion is parented to the given object, whose
                                   // destruction deletes it.
                                   return new MessageAlerts(core, LocalAlerts::shared(), parent);
                               });
}

} // namespace lumora::notifications
