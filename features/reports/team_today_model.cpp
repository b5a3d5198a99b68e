/*
 * Builds the home screen's team-today view from two queries: today's attendance records and, with
 * the employees module, the employee list. Both run only with a core, a date and the
 * attendance.view_all permission. Either observer's change, or a new watch(), leads to rebuild(),
 * which waits for non-placeholder records and any needed employee list. It then computes the
 * counts, the not-yet list and the record rows; until it is ready both lists are emptied.
 */
#include "features/reports/team_today_model.h"

#include "core/client_core.h"
#include "core/permissions.h"
#include "core/shared_queries.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "features/reports/home_rules.h"
#include "ui/common/dates.h"
#include "ui/common/texts.h"

#include <QJsonArray>

namespace lumora::home {

TeamTodayModel::TeamTodayModel(QObject* parent)
    : ScreenModel(parent),
      m_notYetRows({"key", "name", "branch", "initials", "address"}, this),
      m_records({"key", "name", "branch", "clockIn", "status", "tone", "address"}, this)
{
    connect(&m_recordsQuery, &QueryObserver::changed, this, &TeamTodayModel::rebuild);
    connect(&m_employees, &QueryObserver::changed, this, &TeamTodayModel::rebuild);
    setLoadQuery(&m_recordsQuery, viewFailedText());
    setCore(ClientCore::instance());
}

void TeamTodayModel::onUserChanged()
{
    watch();
}

void TeamTodayModel::setDate(const QString& date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged();
    watch();
}

bool TeamTodayModel::withEmployees() const
{
    return permissions::hasModule(user(), QStringLiteral("employees"));
}

void TeamTodayModel::watch()
{
    const bool on = core() && !m_date.isEmpty() &&
                    permissions::hasPermission(user(), QStringLiteral("attendance.view_all"));
    observe(m_recordsQuery, on ? attendance::todayRecordsQuery(m_date) : QuerySpec());
    // The employee list is fetched only when the records query runs and the viewer has the
    // employees module.
    observe(m_employees, on && withEmployees() ? queries::employees() : QuerySpec());
    rebuild();
}

void TeamTodayModel::rebuild()
{
    // Without the employees module the list is not waited for, and an empty array stands in for
    // it.
    const bool employeesReady = !withEmployees() || m_employees.hasData();
    // Placeholder records do not count as ready, so the lists stay empty until a real answer
    // comes.
    m_ready = m_recordsQuery.hasData() && !m_recordsQuery.isPlaceholder() && employeesReady;
    QList<RowListModel::Row> notYetRows;
    QList<RowListModel::Row> recordRows;
    if (m_ready) {
        const QJsonObject answer = m_recordsQuery.json().toObject();
        const QJsonArray employees =
            withEmployees() ? m_employees.json().toObject().value(QStringLiteral("employees")).toArray()
                            : QJsonArray();
        const AttendanceCounts counts = attendanceCounts(employees, answer);
        m_presentText = home::presentText(counts, withEmployees());
        // The counts are narrowed to int for the QML properties.
        m_late = int(counts.late);
        m_notYet = int(counts.notYet);
        const QJsonArray records = answer.value(QStringLiteral("records")).toArray();
        for (const NotYetPerson& person : notYetList(employees, records))
            notYetRows << RowListModel::Row{person.id,
                                            {{QStringLiteral("name"), person.name},
                                             {QStringLiteral("branch"), person.branch},
                                             {QStringLiteral("initials"), texts::initials(person.name)},
                                             {QStringLiteral("address"), QStringLiteral("/employees/") + person.id}}};
        // Record rows get an address only when the viewer has the attendance or attendance_review
        // module; otherwise it is empty and the row does not open.
        const bool opens = permissions::hasModule(user(), QStringLiteral("attendance")) ||
                           permissions::hasModule(user(), QStringLiteral("attendance_review"));
        for (const QJsonValue& value : records) {
            const QJsonObject record = value.toObject();
            const QString id = record.value(QStringLiteral("id")).toString();
            const QString status = record.value(QStringLiteral("status")).toString();
            recordRows << RowListModel::Row{
                id,
                {{QStringLiteral("name"), record.value(QStringLiteral("employeeDisplayName")).toString()},
                 {QStringLiteral("branch"), record.value(QStringLiteral("branchName")).toString()},
                 {QStringLiteral("clockIn"),
                  dates::formatClock(record.value(QStringLiteral("clockInAt")).toString(), organizationZone())},
                 {QStringLiteral("status"), attendance::statusLabel(status)},
                 {QStringLiteral("tone"), attendance::statusTone(status)},
                 {QStringLiteral("address"), opens ? attendance::recordAddress(id) : QString()}}};
        }
    }
    // Runs when not ready too, clearing both lists; presentText, late and notYet keep their last
    // values.
    m_notYetRows.setRows(notYetRows);
    m_records.setRows(recordRows);
    emit changed();
}

} // namespace lumora::home
