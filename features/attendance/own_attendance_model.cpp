#include "features/attendance/own_attendance_model.h"

#include "core/client_core.h"
#include "core/clock.h"
#include "core/platform.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "ui/common/dates.h"

namespace lumora::attendance {

OwnAttendanceModel::OwnAttendanceModel(QObject* parent) : shell::ScreenModel(parent)
{
    connect(&m_today, &QueryObserver::changed, this, &OwnAttendanceModel::update);
    connect(&m_history, &QueryObserver::changed, this, &OwnAttendanceModel::update);
    setCore(ClientCore::instance());
}

void OwnAttendanceModel::onUserChanged()
{
    observe(m_today, core() ? todayQuery() : QuerySpec());
    const QString employeeId = ownEmployeeId(user());
    observe(m_history, core() && !employeeId.isEmpty() ? historyQuery(employeeId) : QuerySpec());
    update();
}

void OwnAttendanceModel::update()
{
    const QJsonObject today = m_today.json().toObject();
    TodayCardInput card;
    card.today = today;
    card.loading = todayLoading();
    card.failed = m_today.failed() && !m_today.hasData();
    card.gpsAvailable = Platform().supportsDeviceServices();
    card.organizationZone = organizationZone();
    card.now = Clock::current()->now();
    m_card = todayCard(card, user());

    HistoryInput history;
    history.records = m_history.json().toObject().value(QLatin1String("records")).toArray();
    history.loading = !m_history.hasData() && !m_history.failed();
    history.failed = m_history.failed() && !m_history.hasData();
    history.today = today.value(QLatin1String("evaluation"))
                        .toObject()
                        .value(QLatin1String("localDate"))
                        .toString();
    history.zone = todayZone(today, organizationZone());
    m_sections = attendance::historySections(history);
    emit changed();
}

bool OwnAttendanceModel::todayLoading() const
{
    return !m_today.hasData() && !m_today.failed();
}

QString OwnAttendanceModel::recordAddress(const QString& id) const
{
    return attendance::recordAddress(id);
}

} // namespace lumora::attendance
