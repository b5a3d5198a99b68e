/*
 * Builds the inbox's GET spec under the kRoot key and names the path for marking messages read.
 */
#include "features/notifications/notification_queries.h"

namespace lumora::notifications {

QuerySpec inboxQuery()
{
    return QuerySpec::get({kRoot}, QStringLiteral("/api/notifications"));
}

QString readPath()
{
    return QStringLiteral("/api/notifications/read");
}

} // namespace lumora::notifications
