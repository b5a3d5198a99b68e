/*
 * Screen model for the inbox. One observer on the inbox entry drives rebuild, which regroups rows
 * using the clock's current time. Two mutation runners post to the read path and invalidate the
 * kRoot key, so the entry refetches after either one. Only the mark-all runner's busy, success and
 * failure signals reach the screen. onUserChanged points both runners and the observer at the
 * current cache.
 */
#include "features/notifications/notifications_model.h"

#include "core/clock.h"
#include "core/mutation_runner.h"
#include "features/notifications/notification_queries.h"
#include "features/notifications/notification_rules.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumora::notifications {

NotificationsModel::NotificationsModel(QObject* parent)
    : ScreenModel(parent), m_allReader(new MutationRunner(this)), m_oneReader(new MutationRunner(this))
{
    connect(&m_inbox, &QueryObserver::changed, this, &NotificationsModel::rebuild);
    setLoadQuery(&m_inbox, kLoadFailedText);

    // Invalidating the inbox key after a read makes the next answer carry the new read state and
    // unread count.
    for (MutationRunner* runner : {m_allReader, m_oneReader})
        runner->setInvalidateKeys({{kRoot}});
    m_allReader->setSuccessText(QStringLiteral("Semua notifikasi ditandai dibaca."));
    m_allReader->setFailureText(QStringLiteral("Gagal menandai notifikasi."));
    connect(m_allReader, &MutationRunner::busyChanged, this, &NotificationsModel::busyChanged);
    connect(m_allReader, &MutationRunner::succeeded, this,
            [this](const QVariant&, const QString& text) { changeSucceeded(text); });
    connect(m_allReader, &MutationRunner::failed, this,
            [this](const QString& text, const QVariantMap&) { changeFailed(text); });
    // Opening a message marks it read quietly: a failure leaves it unread and
    // says nothing, since the user is already on his way to the link.
    setCore(ClientCore::instance());
}

void NotificationsModel::onUserChanged()
{
    m_allReader->setCache(cache());
    m_oneReader->setCache(cache());
    // Without a core, an empty spec is observed. rebuild runs right away so the groups follow the
    // newly observed entry.
    observe(m_inbox, core() ? inboxQuery() : QuerySpec());
    rebuild();
}

int NotificationsModel::unread() const
{
    // Uses the service's own unread count rather than counting rows, and is 0 when the field is
    // absent.
    return m_inbox.json().toObject().value(QLatin1String("unread")).toInt();
}

bool NotificationsModel::markingAll() const
{
    return m_allReader->busy();
}

bool NotificationsModel::markAllRead()
{
    // With nothing unread, no request is sent and false is returned.
    if (unread() <= 0)
        return false;
    return m_allReader->run(QStringLiteral("POST"), readPath(), QVariantMap());
}

QString NotificationsModel::open(const QString& id, bool unread, const QString& link)
{
    // Only an unread message with an id posts a read. Its result is not awaited, so the link is
    // followed at once.
    if (unread && !id.isEmpty())
        m_oneReader->run(QStringLiteral("POST"), readPath(),
                         QVariantMap{{QStringLiteral("ids"), QStringList{id}}});
    // A link that fails isFollowableLink returns "" and emits nothing.
    if (!isFollowableLink(link))
        return {};
    emit follow(link);
    return link;
}

void NotificationsModel::rebuild()
{
    const QJsonArray list =
        m_inbox.json().toObject().value(QLatin1String("notifications")).toArray();
    // Ages are computed only here, so a displayed "N mnt lalu" updates only when the inbox answer
    // changes.
    m_groups = groupedRows(list, Clock::current()->now());
    emit listChanged();
}

} // namespace lumora::notifications
