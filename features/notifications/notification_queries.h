#pragma once

#include "core/query_key.h"

// The inbox's one cache entry, shared with the bell of every header (same key,
// same request), and its read call.
namespace lumora::notifications {

inline const QString kRoot = QStringLiteral("notifications");
inline const QString kAddress = QStringLiteral("/notifications");

// ["notifications"]: GET /api/notifications.
QuerySpec inboxQuery();
// POST: `ids`, or {} for everything.
QString readPath();

} // namespace lumora::notifications
