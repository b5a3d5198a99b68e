#pragma once

#include "core/query_key.h"

#include <QVariantMap>

// The console's cache keys and what each fetches. The frame, the pages and
// the prefetches read through these so they always name the same entry.
namespace lumora::console {

inline const QString kStatsRoot = QStringLiteral("platform-stats");
inline const QString kOrganizationsRoot = QStringLiteral("platform-organizations");
inline const QString kUsersRoot = QStringLiteral("platform-users");
inline const QString kSystemRoot = QStringLiteral("platform-system");
inline const QString kActivityRoot = QStringLiteral("platform-activity");

// ["platform-stats", range]: figures, series, attention, mix and the latest
// console entries of the last range days.
QuerySpec statsQuery(int range);
// ["platform-organizations"]: every organization with its usage.
QuerySpec organizationsQuery();
// ["platform-users", "search", text]: the first accounts matching text.
QuerySpec userSearchQuery(const QString& text);
// ["platform-system", "pill"]: the version shown in the header.
QuerySpec systemPillQuery();
// ["platform-system", "timed"]: the status page's answer with the measured
// round trip added as roundTripMs.
QuerySpec systemTimedQuery();

// The activity page's pages live under ["platform-activity", filter].
QueryKey activityKey(const QVariantMap& filter);
QString activityPath();
// The query of one page request: the filter's non-empty values and limit.
QVariantMap activityParams(const QVariantMap& filter, int limit);
inline constexpr int kActivityPageSize = 50;

// The frame refetches its attention data every two minutes; the overview
// every minute.
inline constexpr int kFrameStatsStaleMs = 60'000;
inline constexpr int kFrameStatsIntervalMs = 120'000;
inline constexpr int kOverviewStatsStaleMs = 30'000;
inline constexpr int kOverviewStatsIntervalMs = 60'000;
inline constexpr int kSystemIntervalMs = 15'000;

} // namespace lumora::console
