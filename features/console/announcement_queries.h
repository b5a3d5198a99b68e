#pragma once

#include "core/query_key.h"

#include <QJsonObject>
#include <QList>

// Cache keys and paths of the announcements page.
namespace lumora::console {

inline const QString kAnnouncementsRoot = QStringLiteral("platform-announcements");
inline constexpr int kAnnouncementCountStaleMs = 15'000;

// ["platform-announcements"]: the latest fifty, newest first.
QuerySpec announcementsQuery();
// ["platform-announcements", "preview", requestText]: who the request would
// reach, asked with a POST of the request.
QuerySpec announcementCountQuery(const QString& requestText, const QJsonObject& request);
QString announcementsPath(const QString& id = {});
// The history, the console log and its figures change with every send and
// withdrawal.
QList<QueryKey> keysAfterAnnouncementChange();

} // namespace lumora::console
