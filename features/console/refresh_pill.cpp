/*
 * Works out when an observed query last loaded, in wall-clock time, and turns that into the pill's
 * visible text and its spoken name.
 */
#include "features/console/refresh_pill.h"

#include "core/clock.h"
#include "core/query_observer.h"
#include "features/console/console_rules.h"
#include "ui/common/dates.h"

namespace lumora::console {

std::optional<QDateTime> loadedAt(const QueryObserver& observer)
{
    QueryCache* cache = observer.cache();
    if (!cache || observer.key().isEmpty())
        return std::nullopt;
    const QueryCache::State state = cache->state(observer.key());
    // A missing stamp, or one of zero or less, means the entry never loaded.
    if (!state.hasData || state.updatedAt <= 0)
        return std::nullopt;
    // The cache stamps entries on its monotonic scale; the pill speaks in
    // wall-clock time.
    const qint64 age = cache->clock()->nowMs() - state.updatedAt;
    // The age is clamped at zero so the time never lies in the future. For example, if the cache
    // clock reads 50 000 and the entry is stamped 20 000, the result is the wall-clock time now
    // minus 30 s.
    return Clock::current()->now().addMSecs(-qMax<qint64>(0, age));
}

QString refreshPillText(const std::optional<QDateTime>& at, const QDateTime& now)
{
    if (!at)
        return QStringLiteral("Muat ulang");
    return QStringLiteral("Diperbarui ") + relativeTime(dates::instantText(*at), now);
}

QString refreshPillName(const QString& text)
{
    return QStringLiteral("Muat ulang. ") + text;
}

} // namespace lumora::console
