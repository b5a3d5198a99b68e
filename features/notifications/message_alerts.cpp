/*
 * Watches the inbox query only while a user is signed in and the host's alerts are available. Each
 * answer's notifications array goes to the alerts. watch runs at construction and on every
 * meChanged, and switches the observer between the inbox spec and an empty one. alert runs on
 * every change of the observer.
 */
#include "features/notifications/message_alerts.h"

#include "core/client_core.h"
#include "core/session.h"
#include "features/notifications/notification_queries.h"
#include "host/services/local_alerts.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumora::notifications {

MessageAlerts::MessageAlerts(ClientCore* core, LocalAlerts* alerts, QObject* parent)
    : QObject(parent), m_core(core), m_alerts(alerts)
{
    connect(&m_inbox, &QueryObserver::changed, this, &MessageAlerts::alert);
    if (m_core)
        connect(m_core->session(), &Session::meChanged, this, &MessageAlerts::watch);
    watch();
}

void MessageAlerts::watch()
{
    const bool active = m_core && m_alerts && m_alerts->available() &&
                        !m_core->session()->currentUser().isNull();
    // An inactive state yields an empty spec. If its key matches the current one, nothing is
    // reset, so a repeated meChanged for the same user keeps the running observer.
    const QuerySpec query = active ? inboxQuery() : QuerySpec();
    if (query.key == m_inbox.key())
        return;
    m_inbox.setCache(m_core ? m_core->cache() : nullptr);
    m_inbox.setKey(query.key);
    m_inbox.setFetch(query.fetch);
    m_inbox.setEnabled(active);
    m_inbox.start();
}

void MessageAlerts::alert()
{
    // An empty key means watching has stopped, and a missing answer leaves nothing to pass on.
    if (!m_alerts || !m_alerts->available() || m_inbox.key().isEmpty() || !m_inbox.hasData())
        return;
    m_alerts->alertNewNotifications(
        m_inbox.json().toObject().value(QLatin1String("notifications")).toArray());
}

} // namespace lumora::notifications
