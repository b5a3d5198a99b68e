/*
 * Feeds today's attendance answer into homeStrip and homeCard, and republishes both on every query
 * change and every 30 seconds, so the branch clock on the card moves on without a new answer.
 */
#include "features/attendance/home_card_model.h"

#include "core/client_core.h"
#include "core/clock.h"
#include "core/permissions.h"
#include "features/attendance/attendance_queries.h"

namespace lumora::attendance {

AttendanceHomeModel::AttendanceHomeModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_today, &QueryObserver::changed, this, &AttendanceHomeModel::update);
    m_minute.setInterval(30'000);
    connect(&m_minute, &QTimer::timeout, this, &AttendanceHomeModel::update);
    m_minute.start();
    setCore(ClientCore::instance());
}

QString AttendanceHomeModel::address() const
{
    return QStringLiteral("/attendance");
}

void AttendanceHomeModel::onUserChanged()
{
    const CurrentUser u = user();
    // Offered only with a core, the attendance module and a duty to attend; otherwise an empty
    // QuerySpec stops observing today.
    m_offered = core() && permissions::hasModule(u, QStringLiteral("attendance"))
                && permissions::mustAttend(u);
    observe(m_today, m_offered ? todayQuery() : QuerySpec());
    update();
}

void AttendanceHomeModel::update()
{
    HomeCardInput input;
    input.today = m_today.json().toObject();
    // Failure counts only when no data is held, so a failed refetch keeps showing the last answer.
    input.loading = m_offered && !m_today.hasData() && !m_today.failed();
    input.failed = m_today.failed() && !m_today.hasData();
    input.organizationZone = organizationZone();
    input.now = Clock::current()->now();
    m_strip = homeStrip(input);
    m_card = homeCard(input);
    emit changed();
}

} // namespace lumora::attendance
