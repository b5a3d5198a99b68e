/*
 * Builds the team list screen from three queries: the employees, today's attendance records and
 * the review count. onUserChanged decides from the user's permissions and the organization's date
 * which of those queries are observed, and any change in them, in the filter or in the search runs
 * rebuild. rebuild turns the employees into the filter chips and into one row map per shown
 * employee, merging in today's record or a status without one. The filter also travels in the
 * screen address as "?status=", read by applyAddressStatus and written by filterAddress.
 */
#include "features/organization/employees_model.h"

#include "core/client_core.h"
#include "core/permissions.h"
#include "core/shared_queries.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "features/organization/employee_rules.h"
#include "features/organization/organization_queries.h"
#include "ui/common/dates.h"
#include "ui/shell/navigation.h"

#include <QJsonArray>

namespace lumora::organization {

namespace {

namespace perm = lumora::permissions;

// A missing field, or one that is not a JSON string, reads as an empty string.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// Reads the "name" of a nested object such as "role" or "branch"; empty when that object is
// absent.
QString nestedName(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toObject().value(QLatin1String("name")).toString();
}

// setFilter accepts only these values, so m_filter is always one of the chip values.
bool filterKnown(const QString& filter)
{
    static const QStringList known = {QStringLiteral("all"), QStringLiteral("present"), QStringLiteral("late"),
                                      QStringLiteral("not_yet"), QStringLiteral("review")};
    return known.contains(filter);
}

} // namespace

EmployeesModel::EmployeesModel(QObject* parent) : ScreenModel(parent)
{
    // Each row mixes data from all three queries, so a change in any of them rebuilds the whole
    // list.
    for (QueryObserver* observer : {&m_employees, &m_records, &m_reviewCount})
        connect(observer, &QueryObserver::changed, this, &EmployeesModel::rebuild);
    // The employees query is the one whose failure shows the team load error.
    setLoadQuery(&m_employees, teamLoadFailedText());
    setCore(ClientCore::instance());
}

void EmployeesModel::onUserChanged()
{
    const CurrentUser u = user();
    // Today is taken in the organization's zone, not the device's; an empty date keeps the records
    // query off.
    m_today = dates::todayInZone(organizationZone());
    // When there is no core or the user lacks the right, an empty QuerySpec is observed instead.
    observe(m_employees, core() ? queries::employees() : QuerySpec());
    observe(m_records, core() && seesTodayAttendance(u) && !m_today.isEmpty() ? todayRecordsQuery(m_today)
                                                                               : QuerySpec());
    observe(m_reviewCount, core() && mayReview(u) ? reviewCountQuery() : QuerySpec());
    emit viewerChanged();
    rebuild();
}

bool EmployeesModel::canCreate() const
{
    return mayCreateEmployee(user());
}

bool EmployeesModel::supervisorView() const
{
    return isSupervisor(user());
}

bool EmployeesModel::showsTimes() const
{
    return seesTodayAttendance(user());
}

// Either attendance module is enough for rows to link to their record.
bool EmployeesModel::linksRecords() const
{
    const CurrentUser u = user();
    return perm::hasModule(u, QStringLiteral("attendance")) || perm::hasModule(u, QStringLiteral("attendance_review"));
}

bool EmployeesModel::showsCreate(bool narrow) const
{
    const CurrentUser u = user();
    if (!mayCreateEmployee(u))
        return false;
    // On a narrow layout an admin who has quick-create entries gets no create button here;
    // everyone else who may create does.
    return !(narrow && perm::roleKind(u) == perm::RoleKind::Admin && !shell::quickCreateEntries(u).isEmpty());
}

bool EmployeesModel::attendanceLoaded() const
{
    // Until the records query has data, rebuild treats the team as having no records at all.
    return seesTodayAttendance(user()) && m_records.hasData();
}

void EmployeesModel::setFilter(const QString& filter)
{
    // Unknown values and the current filter are ignored, which spares a needless rebuild.
    if (!filterKnown(filter) || filter == m_filter)
        return;
    m_filter = filter;
    rebuild();
}

void EmployeesModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    rebuild();
}

void EmployeesModel::applyAddressStatus(const QString& status)
{
    // Only the three attendance statuses are taken from the address, so an address can never
    // select "all" or "review".
    if (status == u"present" || status == u"late" || status == u"not_yet")
        setFilter(status);
}

QString EmployeesModel::filterAddress() const
{
    // The mirror of applyAddressStatus: "late" gives the employees address plus "?status=late",
    // while "all" and "review" give the bare address.
    if (m_filter == u"present" || m_filter == u"late" || m_filter == u"not_yet")
        return kEmployeesAddress + QStringLiteral("?status=") + m_filter;
    return kEmployeesAddress;
}

QString EmployeesModel::emptyText() const
{
    const QJsonArray employees = m_employees.json().toObject().value(QLatin1String("employees")).toArray();
    // Tells an organization with no employees apart from one whose list the search or filter has
    // emptied.
    return employees.isEmpty() ? noEmployeesText() : teamEmptyText(m_search);
}

QString EmployeesModel::firstEmployeeId() const
{
    if (reviewMode() || m_rows.isEmpty())
        return {};
    return m_rows.first().toMap().value(QStringLiteral("id")).toString();
}

void EmployeesModel::rebuild()
{
    const CurrentUser u = user();
    const QJsonObject answer = m_employees.json().toObject();
    const QJsonArray employees = answer.value(QLatin1String("employees")).toArray();
    const bool withAttendance = attendanceLoaded();
    const QJsonArray records =
        withAttendance ? m_records.json().toObject().value(QLatin1String("records")).toArray() : QJsonArray();
    const QList<TeamEntry> entries = teamEntries(employees, records);
    // The pointers point into entries, which outlives this map. An id without an entry, meaning a
    // person who is not active staff, looks up as nullptr.
    QHash<QString, const TeamEntry*> entryOf;
    for (const TeamEntry& entry : entries)
        entryOf.insert(field(entry.employee, "id"), &entry);

    // -1 tells teamFilterChips that the count is not known yet, so the review chip shows no
    // number.
    int reviewCount = -1;
    if (m_reviewCount.hasData())
        reviewCount = m_reviewCount.json().toObject().value(QLatin1String("counts")).toObject()
                          .value(QLatin1String("total")).toInt();
    m_chips = teamFilterChips(isSupervisor(u), withAttendance, mayReview(u), teamCounts(employees, entries),
                              reviewCount);
    // A filter whose chip is not offered (yet) shows everyone.
    bool chipOffered = m_filter == u"all";
    for (const QVariant& chip : std::as_const(m_chips))
        chipOffered = chipOffered || chip.toMap().value(QStringLiteral("value")).toString() == m_filter;
    // Example: with "late" chosen before the records arrive, the late chip is missing, so everyone
    // is shown. m_filter stays "late", and it applies once the chip appears.
    const QString filter = chipOffered ? m_filter : QStringLiteral("all");

    const QString zone = organizationZone();
    const bool supervisor = isSupervisor(u);
    QVariantList rows;
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        const QString id = field(employee, "id");
        const TeamEntry* entry = entryOf.value(id);
        // The review filter builds no employee rows at all; search mismatches are dropped first.
        if (!teamSearchMatches(employee, m_search) || filter == u"review")
            continue;
        // People without an entry appear only under "all", since they have no status to match.
        if (filter != u"all" && (!entry || teamStatusKey(entry->status) != filter))
            continue;

        const QJsonObject record = entry ? entry->record : QJsonObject();
        const QString roleName = nestedName(employee, "role");
        QVariantMap row{{QStringLiteral("id"), id},
                        {QStringLiteral("name"), field(employee, "displayName")},
                        {QStringLiteral("avatarVersion"), field(employee, "avatarVersion")},
                        {QStringLiteral("roleName"), roleName.isEmpty() ? QStringLiteral("—") : roleName},
                        {QStringLiteral("branchName"), nestedName(employee, "branch")},
                        {QStringLiteral("address"), employeeAddress(id)},
                        {QStringLiteral("recordId"), field(record, "id")},
                        {QStringLiteral("recordAddress"), QString()}};
        QString clockIn = QStringLiteral("–");
        QString clockOut = QStringLiteral("–");
        QString statusLabel;
        QString statusTone;
        if (!record.isEmpty()) {
            clockIn = attendance::listClockIn(record, zone);
            const QString out = field(record, "clockOutAt");
            // An absence record keeps the dash as its clock-out even when a clock-out time is
            // stored.
            if (!out.isEmpty() && !attendance::isAbsenceRecord(record))
                clockOut = dates::formatClock(out, zone);
            statusLabel = attendance::statusLabel(field(record, "status"));
            statusTone = attendance::statusTone(field(record, "status"));
            // The "from=team" suffix is added only for users whose modules allow opening the
            // record.
            if (linksRecords())
                row.insert(QStringLiteral("recordAddress"),
                           attendance::recordAddress(field(record, "id")) + QStringLiteral("?from=team"));
        } else {
            const QVariantMap status = statusWithoutRecord(employee, entry);
            statusLabel = status.value(QStringLiteral("label")).toString();
            statusTone = status.value(QStringLiteral("tone")).toString();
        }
        row.insert(QStringLiteral("clockIn"), clockIn);
        row.insert(QStringLiteral("clockOut"), clockOut);
        row.insert(QStringLiteral("statusLabel"), statusLabel);
        row.insert(QStringLiteral("statusTone"), statusTone);

        // The narrow row: the subtitle under the name and what sits right.
        QString subtitle = row.value(QStringLiteral("roleName")).toString();
        QString trailingTime = record.isEmpty() ? QString() : clockIn;
        QString trailingLabel = statusLabel;
        QString trailingTone = statusTone;
        // A supervisor sees the clock-in inside the subtitle instead of on the right. A record
        // needing review also adds its flag labels and is marked "Perlu dicek". Example: clock-in
        // 08:15 with a lateness flag gives "08:15 · <that flag's label>".
        if (supervisor && !record.isEmpty()) {
            QStringList line{clockIn};
            if (record.value(QLatin1String("needsReview")).toBool()) {
                QStringList flags;
                for (const QString& flag : attendance::distinctFlags(record)) {
                    // NORMAL is skipped so that only real problems are listed.
                    if (flag != u"NORMAL")
                        flags << attendance::flagLabel(flag);
                }
                line << flags;
                trailingLabel = QStringLiteral("Perlu dicek");
                trailingTone = QStringLiteral("warning");
            }
            subtitle = line.join(QStringLiteral(" · "));
            trailingTime.clear();
        }
        row.insert(QStringLiteral("subtitle"), subtitle);
        row.insert(QStringLiteral("trailingTime"), trailingTime);
        row.insert(QStringLiteral("trailingLabel"), trailingLabel);
        row.insert(QStringLiteral("trailingTone"), trailingTone);
        rows << row;
    }
    // The list is replaced as a whole and announced once per rebuild.
    m_rows = rows;
    emit listChanged();
}

} // namespace lumora::organization
