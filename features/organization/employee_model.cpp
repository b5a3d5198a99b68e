/*
 * Backs the employee detail pane. Four query observers fetch the employee's detail, today's
 * attendance records, the outstanding cash-advance total and the branch list. watch() decides
 * which of them run, based on the employee id and the user's modules and permissions. A change in
 * the detail runs update(), which copies the employee object into m_employee. Changes in the other
 * three only re-emit changed(), because their getters read those observers on every call. Setting
 * a new id or a user change re-runs watch().
 */
#include "features/organization/employee_model.h"

#include "core/client_core.h"
#include "core/permissions.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "features/organization/employee_rules.h"
#include "features/organization/organization_queries.h"
#include "ui/common/dates.h"

#include <QJsonArray>

namespace lumora::organization {

namespace {

namespace perm = lumora::permissions;

// A missing key or a non-string value reads as an empty string, so callers test for emptiness
// rather than presence.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// Reads object[name].name, such as the role's or branch's display name; a missing or non-object
// entry gives an empty string.
QString nestedName(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toObject().value(QLatin1String("name")).toString();
}

QString orDash(const QString& value)
{
    // Blank or whitespace-only text shows as an em dash; any other value is returned as it is,
    // untrimmed.
    return value.trimmed().isEmpty() ? QStringLiteral("—") : value;
}

QVariantMap labelled(const QString& label, const QString& value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace

EmployeeModel::EmployeeModel(QObject* parent) : ScreenModel(parent)
{
    // Only the detail observer feeds m_employee, so only it goes through update(); the other three
    // are read directly by their getters and just need the view to refresh.
    connect(&m_detail, &QueryObserver::changed, this, &EmployeeModel::update);
    for (QueryObserver* observer : {&m_records, &m_outstanding, &m_branches})
        connect(observer, &QueryObserver::changed, this, &EmployeeModel::changed);
    // Hands the detail observer to the screen as its load query, together with the texts for a
    // failed load and for an employee that is not found.
    setLoadQuery(&m_detail, employeeLoadFailedText(), employeeNotFoundText());
    setCore(ClientCore::instance());
}

void EmployeeModel::setEmployeeId(const QString& id)
{
    // An unchanged id returns early, so watch() does not re-observe every query for nothing.
    if (id == m_employeeId)
        return;
    m_employeeId = id;
    emit employeeIdChanged();
    watch();
}

void EmployeeModel::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    emit changed();
}

void EmployeeModel::onUserChanged()
{
    // Permissions decide which queries run, so a new user re-derives all of them.
    watch();
}

QString EmployeeModel::today() const
{
    // Prefers the "today" field of the detail answer, so the history phases follow the service's
    // date. While only the placeholder is loaded, or the answer has no such field, it falls back
    // to today in the organization's zone.
    const QString fromAnswer = field(m_detail.isPlaceholder() ? QJsonObject() : m_detail.json().toObject(), "today");
    return fromAnswer.isEmpty() ? dates::todayInZone(organizationZone()) : fromAnswer;
}

void EmployeeModel::watch()
{
    // Each observer gets its query only when its conditions hold; otherwise it gets an empty
    // QuerySpec.
    const CurrentUser u = user();
    const bool on = core() && !m_employeeId.isEmpty();
    // The placeholder id is set before observing, so the list row for this id can show while the
    // detail loads.
    m_detail.setPlaceholderId(m_employeeId);
    observe(m_detail, on ? employeeQuery(m_employeeId) : QuerySpec());
    // Today's records need the attendance module plus attendance.view_all. An empty organization
    // date also leaves this query off.
    const bool today = on && perm::hasModule(u, QStringLiteral("attendance")) && seesTodayAttendance(u);
    const QString date = dates::todayInZone(organizationZone());
    observe(m_records, today && !date.isEmpty() ? todayRecordsQuery(date) : QuerySpec());
    // The outstanding total needs both the cash_advance module and cash_advance.view_all.
    const bool advances = on && perm::hasModule(u, QStringLiteral("cash_advance"))
                          && perm::hasPermission(u, QStringLiteral("cash_advance.view_all"));
    observe(m_outstanding, advances ? outstandingQuery(m_employeeId) : QuerySpec());
    const bool branches = on && perm::hasModule(u, QStringLiteral("branches"))
                          && perm::hasPermission(u, QStringLiteral("branch.view"));
    observe(m_branches, branches ? branchesQuery() : QuerySpec());
    // Runs update() directly so that m_employee reflects the newly observed detail straight away.
    update();
}

void EmployeeModel::update()
{
    const QJsonValue data = m_detail.json();
    // A failed load clears the employee. With the placeholder, the json is the list row itself;
    // otherwise the employee sits under "employee" in the detail answer.
    m_employee = failed() ? QJsonObject()
                 : m_detail.isPlaceholder() ? data.toObject()
                                            : data.toObject().value(QLatin1String("employee")).toObject();
    emit changed();
}

QJsonObject EmployeeModel::detailAnswer() const
{
    // Stays empty while only the placeholder row is present, so history() and detail() never read
    // the list row as if it were a detail answer.
    return m_detail.isPlaceholder() ? QJsonObject() : m_detail.json().toObject();
}

bool EmployeeModel::complete() const
{
    // True only once the real detail has arrived. Every can* getter requires it, so all actions
    // stay off while the list row is shown.
    return hasEmployee() && !m_detail.isPlaceholder();
}

QString EmployeeModel::name() const
{
    return field(m_employee, "displayName");
}

QString EmployeeModel::avatarVersion() const
{
    return field(m_employee, "avatarVersion");
}

QString EmployeeModel::headerLine() const
{
    QStringList parts;
    // Joins the role and branch names with a middle dot and skips absent ones; for example, an
    // employee with a role but no branch gets just the role name.
    for (const QString& part : {nestedName(m_employee, "role"), nestedName(m_employee, "branch")}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" · "));
}

QString EmployeeModel::statusLabel() const
{
    return statusLabelOf(m_employee);
}

QString EmployeeModel::statusTone() const
{
    return active() ? QStringLiteral("success") : QStringLiteral("neutral");
}

bool EmployeeModel::active() const
{
    return isActive(m_employee);
}

QVariantList EmployeeModel::dataRows() const
{
    const QString hiredOn = field(m_employee, "hiredOn");
    // Every row is always present. Blank values become a dash, and an empty hiredOn is dashed
    // before any date formatting is attempted.
    QVariantList rows{labelled(QStringLiteral("Peran"), orDash(nestedName(m_employee, "role"))),
                      labelled(QStringLiteral("Cabang"), orDash(nestedName(m_employee, "branch"))),
                      labelled(QStringLiteral("Tanggal masuk"),
                               hiredOn.isEmpty() ? QStringLiteral("—") : dates::formatLongDate(hiredOn)),
                      labelled(QStringLiteral("Telepon"), orDash(field(m_employee, "phone"))),
                      labelled(QStringLiteral("Email"), orDash(field(m_employee, "email"))),
                      labelled(QStringLiteral("Kode karyawan"), orDash(field(m_employee, "employeeCode")))};
    // The attendance row is added only when attendance is explicitly not required; a missing flag
    // counts as required.
    if (!attendanceRequired(m_employee))
        rows << labelled(QStringLiteral("Absen"), QStringLiteral("Tidak wajib"));
    return rows;
}

bool EmployeeModel::hasScheme() const
{
    return m_employee.value(QLatin1String("compensation")).isObject();
}

QString EmployeeModel::schemeType() const
{
    if (!hasScheme())
        return QStringLiteral("Belum diatur");
    return compensationTypeLabel(field(m_employee.value(QLatin1String("compensation")).toObject(), "type"));
}

QVariantList EmployeeModel::schemeRows() const
{
    QVariantList rows{labelled(QStringLiteral("Jenis"), schemeType())};
    if (!hasScheme())
        return rows;
    const QJsonObject scheme = m_employee.value(QLatin1String("compensation")).toObject();
    const QString type = field(scheme, "type");
    // The salary row is skipped only for percentage schemes and the share row only for fixed ones,
    // so a hybrid scheme shows both.
    if (type != u"percentage")
        rows << labelled(QStringLiteral("Gaji harian"),
                         perDay(Amount(scheme.value(QLatin1String("baseSalary")).toDouble())));
    if (type != u"fixed")
        rows << labelled(QStringLiteral("Bagian karyawan"),
                         QString::number(scheme.value(QLatin1String("employeeSharePercent")).toInt()) + u'%');
    rows << labelled(QStringLiteral("Berlaku"), dates::formatLongDate(field(scheme, "effectiveFrom")));
    return rows;
}

QString EmployeeModel::schemeSince() const
{
    if (!hasScheme())
        return {};
    return QStringLiteral("Berlaku sejak ")
           + dates::formatLongDate(field(m_employee.value(QLatin1String("compensation")).toObject(), "effectiveFrom"));
}

QVariantList EmployeeModel::jobRates() const
{
    // An employee without a scheme yields an empty object, and therefore no job-rate rows.
    return jobRateRows(m_employee.value(QLatin1String("compensation")).toObject());
}

QVariantList EmployeeModel::history() const
{
    // Reads compensationHistory from the detail answer and phases it against today(); the result
    // is empty while only the placeholder is loaded.
    return historyRows(detailAnswer().value(QLatin1String("compensationHistory")).toArray(), today());
}

bool EmployeeModel::hasLogin() const
{
    return m_employee.value(QLatin1String("hasLogin")).toBool();
}

QString EmployeeModel::loginEmail() const
{
    return orDash(field(m_employee, "email"));
}

bool EmployeeModel::canEdit() const
{
    return complete() && !m_readOnly && mayEdit(user());
}

bool EmployeeModel::canDisable() const
{
    // Disable and enable exclude each other through active(). Both go through maySwitchStatus,
    // which also denies switching the user's own record.
    return complete() && !m_readOnly && active() && maySwitchStatus(m_employee, user());
}

bool EmployeeModel::canEnable() const
{
    return complete() && !m_readOnly && !active() && maySwitchStatus(m_employee, user());
}

bool EmployeeModel::canCreateLogin() const
{
    return complete() && !m_readOnly && mayCreateLogin(m_employee, user());
}

bool EmployeeModel::canDeleteLogin() const
{
    return complete() && !m_readOnly && mayDeleteLogin(m_employee, user());
}

bool EmployeeModel::showsToday() const
{
    // Tests the records observer's key rather than its records. An employee with no record today
    // therefore still gets the tile, and its getters fall back to dashes and "Belum".
    return hasEmployee() && !m_records.key().isEmpty();
}

QJsonObject EmployeeModel::todayRecord() const
{
    // Returns the first record whose employeeId matches. An empty object means there is no record
    // today, which the clock-in getters and todayAddress treat as not clocked in.
    for (const QJsonValue& value : m_records.json().toObject().value(QLatin1String("records")).toArray()) {
        if (field(value.toObject(), "employeeId") == m_employeeId)
            return value.toObject();
    }
    return {};
}

QString EmployeeModel::clockIn() const
{
    const QJsonObject record = todayRecord();
    return record.isEmpty() ? QStringLiteral("–") : attendance::listClockIn(record, organizationZone());
}

QString EmployeeModel::clockInPill() const
{
    const QJsonObject record = todayRecord();
    return record.isEmpty() ? QStringLiteral("Belum") : attendance::statusLabel(field(record, "status"));
}

QString EmployeeModel::clockInTone() const
{
    const QJsonObject record = todayRecord();
    return record.isEmpty() ? QStringLiteral("neutral") : attendance::statusTone(field(record, "status"));
}

QString EmployeeModel::clockOut() const
{
    const QJsonObject record = todayRecord();
    const QString out = field(record, "clockOutAt");
    // Both a missing clock-out time and an absence record show a dash.
    if (out.isEmpty() || attendance::isAbsenceRecord(record))
        return QStringLiteral("–");
    return dates::formatClock(out, organizationZone());
}

QString EmployeeModel::workHours() const
{
    // The hours come from the branch list answer, using the rule windows of the employee's own
    // branch. No branch id, an empty branch answer or no matching branch all give an empty string.
    const QString branchId =
        m_employee.value(QLatin1String("branch")).toObject().value(QLatin1String("id")).toString();
    if (branchId.isEmpty())
        return {};
    for (const QJsonValue& value : m_branches.json().toObject().value(QLatin1String("branches")).toArray()) {
        const QJsonObject branch = value.toObject();
        if (field(branch, "id") != branchId)
            continue;
        QList<dates::TimeWindow> windows;
        for (const QJsonValue& window : branch.value(QLatin1String("rule")).toObject()
                                            .value(QLatin1String("windows")).toArray())
            windows.append({field(window.toObject(), "start"), field(window.toObject(), "end")});
        // If workHoursText yields no value, the result is empty text.
        return dates::workHoursText(windows).value_or(QString());
    }
    return {};
}

QString EmployeeModel::todayAddress() const
{
    const QJsonObject record = todayRecord();
    if (record.isEmpty())
        return {};
    // Appends the employee id to the record's address as an employee query parameter.
    return attendance::recordAddress(field(record, "id")) + QStringLiteral("?employee=") + m_employeeId;
}

bool EmployeeModel::showsOutstanding() const
{
    return hasEmployee() && !m_outstanding.key().isEmpty();
}

double EmployeeModel::outstanding() const
{
    // A missing answer or key reads as 0.
    return m_outstanding.json().toObject().value(QLatin1String("outstandingTotal")).toDouble();
}

QString EmployeeModel::monthTitle() const
{
    // The month name of today's date in the organization's zone; a date that cannot be parsed
    // gives an empty title.
    const std::optional<QDate> date = dates::parseDate(dates::todayInZone(organizationZone()));
    return date ? dates::monthName(date->month()) : QString();
}

bool EmployeeModel::showsMonthReport() const
{
    // Requires the reports module, plus either the attendance module with report.view, or the jobs
    // module.
    const CurrentUser u = user();
    if (!perm::hasModule(u, QStringLiteral("reports")))
        return false;
    return (perm::hasModule(u, QStringLiteral("attendance")) && perm::hasPermission(u, QStringLiteral("report.view")))
           || perm::hasModule(u, QStringLiteral("jobs"));
}

} // namespace lumora::organization
