/*
 * Pages one organization's activity log through a CursorPager and turns the loaded items into day
 * groups. Both setOrgId and onUserChanged go through reload, which points the pager at the cache,
 * a cache key and a request path for the current id. Every pager change is forwarded as this
 * model's single changed signal. groups() rebuilds from all items loaded so far on each read,
 * using the clock's current time and the system time zone.
 */
#include "features/console/organization_log_model.h"

#include "core/clock.h"
#include "core/cursor_pager.h"
#include "features/console/activity_rules.h"
#include "features/console/console_queries.h"
#include "features/console/console_rules.h"
#include "features/console/organization_queries.h"
#include "ui/common/dates.h"

#include <QTimeZone>

namespace lumora::console {

OrganizationLogModel::OrganizationLogModel(QObject* parent) : ScreenModel(parent), m_pager(new CursorPager(this))
{
    // The pager's changes fire the model's changed signal, so every property re-reads.
    connect(m_pager, &CursorPager::changed, this, &OrganizationLogModel::changed);
    setCore(ClientCore::instance());
}

void OrganizationLogModel::onUserChanged()
{
    reload();
}

void OrganizationLogModel::setOrgId(const QString& id)
{
    if (id == m_orgId)
        return;
    m_orgId = id;
    reload();
}

void OrganizationLogModel::reload()
{
    m_pager->setCache(cache());
    // The key is made of the organizations root, the id and "activity". It is set even while the
    // id is empty.
    m_pager->setKey({kOrganizationsRoot, m_orgId, QStringLiteral("activity")});
    m_pager->setPath(organizationPath(m_orgId) + QStringLiteral("/activity"));
    // Without a cache or an id, the pager is configured but not reloaded, and changed is still
    // emitted so the page re-reads.
    if (cache() && !m_orgId.isEmpty())
        m_pager->reload();
    emit changed();
}

void OrganizationLogModel::loadMore()
{
    // Paging is left entirely to the pager, which continues from its own cursor.
    m_pager->loadMore();
}

int OrganizationLogModel::count() const
{
    return int(m_pager->items().size());
}

bool OrganizationLogModel::hasMore() const
{
    return m_pager->hasMore();
}

bool OrganizationLogModel::pageLoading() const
{
    return m_pager->loading();
}

bool OrganizationLogModel::pageFailed() const
{
    return m_pager->failed();
}

QString OrganizationLogModel::pageError() const
{
    const QString message = m_pager->error().value(QStringLiteral("message")).toString();
    // When the pager's error carries no message, the fixed fallback text is shown instead.
    return message.isEmpty() ? QStringLiteral("Gagal memuat aktivitas.") : message;
}

QVariantList OrganizationLogModel::groups() const
{
    const QDateTime now = Clock::current()->now();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    QVariantList groups;
    QString currentDay;
    QVariantList entries;
    // A no-op until the first item sets currentDay, so the first pass through the loop adds no
    // empty group.
    const auto flush = [&] {
        if (currentDay.isEmpty())
            return;
        const QDate day = QDate::fromString(currentDay, Qt::ISODate);
        // The heading is the weekday name of the day, a comma, then the long form of the same ISO
        // date.
        groups << QVariantMap{{QStringLiteral("heading"),
                               dates::weekdayName(day.dayOfWeek()) + QStringLiteral(", ") + dates::formatLongDate(currentDay)},
                              {QStringLiteral("entries"), entries}};
        entries.clear();
    };
    for (const QVariant& item : m_pager->items()) {
        const QVariantMap entry = item.toMap();
        const QString createdAt = entry.value(QStringLiteral("createdAt")).toString();
        const auto at = dates::parseInstant(createdAt);
        const QDateTime local = at ? at->toTimeZone(zone) : QDateTime();
        // The day key is the ISO date in the system time zone, so two instants on the same UTC
        // date can fall on different local days.
        const QString day = local.isValid() ? local.date().toString(Qt::ISODate) : QString();
        // Groups follow the pager's item order. Only adjacent items on the same local day share a
        // group, so returning to an earlier day opens a new group.
        if (day != currentDay) {
            flush();
            currentDay = day;
        }
        const QString action = entry.value(QStringLiteral("action")).toString();
        const QString label = actionLabel(action);
        const QString actor = entry.value(QStringLiteral("actor")).toMap().value(QStringLiteral("displayName")).toString();
        // An entry without an actor display name shows "Seseorang".
        entries << QVariantMap{{QStringLiteral("id"), entry.value(QStringLiteral("id")).toString()},
                               {QStringLiteral("actor"), actor.isEmpty() ? QStringLiteral("Seseorang") : actor},
                               {QStringLiteral("action"), label},
                               // An action without a label shows its key as code.
                               {QStringLiteral("known"), label != action},
                               {QStringLiteral("entity"), targetTypeLabel(entry.value(QStringLiteral("entityType")).toString())},
                               {QStringLiteral("time"), local.isValid() ? local.toString(QStringLiteral("HH:mm")) : QString()},
                               {QStringLiteral("ago"), relativeTime(createdAt, now)}};
    }
    // Emits the last day's group, which no later day change would close.
    flush();
    return groups;
}

} // namespace lumora::console
