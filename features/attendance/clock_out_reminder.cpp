/*
 * Keeps the device's clock-out alert in step with today's attendance answer. The constructor ties
 * observer changes to follow() and session user changes to watch(), then runs watch() once.
 * watch() decides whether the signed-in user should be followed at all and points the shared query
 * observer at today's query. follow() turns the cached answer into one schedule or cancel call on
 * the alerts. m_asked is the only state shared between runs; it lets follow() skip asking the same
 * thing again.
 */
#include "features/attendance/clock_out_reminder.h"

#include "core/client_core.h"
#include "core/clock.h"
#include "core/permissions.h"
#include "core/session.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/clock_rules.h"
#include "features/attendance/own_attendance_rules.h"
#include "host/services/local_alerts.h"

namespace lumora::attendance {

ClockOutReminder::ClockOutReminder(ClientCore* core, LocalAlerts* alerts, QObject* parent)
    : QObject(parent), m_core(core), m_alerts(alerts)
{
    // This is connected before watch() starts the observer, so any change the observer reports
    // from then on reaches follow().
    connect(&m_today, &QueryObserver::changed, this, &ClockOutReminder::follow);
    if (m_core)
        connect(m_core->session(), &Session::meChanged, this, &ClockOutReminder::watch);
    watch();
}

void ClockOutReminder::watch()
{
    const CurrentUser user = m_core ? m_core->session()->currentUser() : CurrentUser();
    const bool active = m_alerts && m_alerts->available() && !user.isNull()
                        && permissions::hasModule(user, QStringLiteral("attendance"))
                        && permissions::mustAttend(user);
    const QuerySpec query = active ? todayQuery() : QuerySpec();
    // The observer is reconfigured and restarted only when the key moves. A refetch or a repeated
    // meChanged for the same user keeps the running query. An inactive user gets a default spec
    // with enabling off.
    if (query.key != m_today.key()) {
        m_today.setCache(m_core ? m_core->cache() : nullptr);
        m_today.setKey(query.key);
        m_today.setFetch(query.fetch);
        m_today.setEnabled(active);
        m_today.start();
    }
    // Called even when the key is unchanged, so a user change is re-judged against data already
    // cached.
    follow();
}

void ClockOutReminder::follow()
{
    if (!m_alerts || !m_alerts->available() || !m_core)
        return;
    // Until today's answer is known nothing is decided: the reminder set on
    // an earlier run stays.
    if (m_today.key().isEmpty() || !m_today.hasData())
        return;
    const QJsonObject today = m_today.json().toObject();
    const QString zone = todayZone(today, m_core->session()->organizationTimeZone());
    // The result depends on now, so a refetch after the working day's end yields no reminder and
    // leads to a cancel.
    const auto reminder = clockOutReminder(today, zone, Clock::current()->now());
    const QDateTime at = reminder ? reminder->at : QDateTime();
    // An invalid instant stands for "cancelled", so a second cancel in a row is skipped like a
    // repeated schedule.
    if (m_asked && *m_asked == at)
        return;
    m_asked = at;
    if (reminder)
        m_alerts->schedule(kClockOutReminderAlertId, reminder->title, reminder->body, reminder->at);
    else
        m_alerts->cancel(kClockOutReminderAlertId);
}

} // namespace lumora::attendance
