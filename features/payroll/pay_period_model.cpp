/*
 * Turns one pay period's query answer into what the period screen shows. update is the single
 * place that reads both observers. It keeps the period unless the data is faulty, fills the
 * overview table when a manager has no employee selected, and otherwise picks one line. When that
 * line lacks its "days", update starts a second query for the whole line and uses that answer once
 * it is readable. The getters read only the cached m_period and m_line. Each update ends with
 * changed, which every detail property uses as its notify signal.
 */
#include "features/payroll/pay_period_model.h"

#include "core/client_core.h"
#include "features/payroll/pay_rows.h"
#include "features/payroll/payroll_queries.h"
#include "features/payroll/payroll_rules.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"
#include "ui/common/texts.h"

#include <algorithm>

namespace lumora::payroll {

namespace {

// A missing key or a non-string value gives an empty string, by QJsonValue's defaults.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// A missing key gives 0, so absent amounts read the same as zero.
double amountOf(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toDouble();
}

// The table shows "–" for an empty amount.
QVariant shownAmount(const QJsonObject& line, const char* name)
{
    // Zero and missing both become a null QVariant: mealAllowance 0 shows "–", while 150000 stays
    // 150000.
    const double value = amountOf(line, name);
    return value == 0 ? QVariant() : QVariant(value);
}

// These role names must match the keys that update writes into each row.values.
QByteArrayList lineRoles()
{
    return {"id", "name", "initials", "address", "daysText", "days", "lineSubtitle", "fixedSalary",
            "jobShare", "meal", "kasbon", "net", "openLabel"};
}

} // namespace

PayPeriodModel::PayPeriodModel(QObject* parent) : ScreenModel(parent), m_lines(lineRoles(), this)
{
    // The period query and the whole-line query both go through update, so either answer changes
    // what is shown.
    connect(&m_query, &QueryObserver::changed, this, &PayPeriodModel::update);
    connect(&m_full, &QueryObserver::changed, this, &PayPeriodModel::update);
    // Only the period query sets the load state, so a failed whole-line fetch shows up only
    // through fullPending.
    setLoadQuery(&m_query, loadFailedText(), notFoundText());
    setCore(ClientCore::instance());
}

void PayPeriodModel::setPeriodId(const QString& id)
{
    if (id == m_periodId)
        return;
    m_periodId = id;
    emit periodIdChanged();
    // A new period needs a new period query, so watch re-observes instead of only calling update.
    watch();
}

void PayPeriodModel::setEmployeeId(const QString& id)
{
    if (id == m_employeeId)
        return;
    m_employeeId = id;
    // Both properties share periodIdChanged as their notify signal. The period query does not
    // depend on the employee, so update is enough and no re-observe is needed.
    emit periodIdChanged();
    update();
}

void PayPeriodModel::onUserChanged()
{
    watch();
}

void PayPeriodModel::watch()
{
    // With no core or no period id the empty spec is observed, and update then clears the period.
    observe(m_query, core() && !m_periodId.isEmpty() ? periodQuery(m_periodId) : QuerySpec());
    update();
}

void PayPeriodModel::update()
{
    const QJsonObject period = m_query.json().toObject().value(QLatin1String("period")).toObject();
    const QJsonArray lines = period.value(QLatin1String("payrolls")).toArray();
    // std::all_of is true for an empty array, so a period with no payroll lines is still readable.
    const bool readable = std::all_of(lines.begin(), lines.end(),
                                      [](const QJsonValue& line) { return lineReadable(line.toObject()); });
    setDataFault(!period.isEmpty() && !readable);
    // After a fault, m_period is cleared, so every period-derived getter reads as empty.
    m_period = failed() ? QJsonObject() : period;

    QList<RowListModel::Row> rows;
    // Rows are built only for the overview; in single-line mode the empty list clears the table.
    if (overview()) {
        for (const QJsonValue& value : periodLines()) {
            const QJsonObject line = value.toObject();
            const QString employee = field(line, "employeeId");
            const QString name = field(line, "employeeDisplayName");
            RowListModel::Row row;
            // A line without an employeeId falls back to its own id as the row key, so every row
            // still has a key.
            row.key = employee.isEmpty() ? field(line, "id") : employee;
            row.values = {
                {QStringLiteral("id"), employee},
                {QStringLiteral("name"), name},
                {QStringLiteral("initials"), texts::initials(name)},
                {QStringLiteral("address"), periodAddress(m_periodId, employee)},
                {QStringLiteral("days"), effectiveDaysText(line)},
                {QStringLiteral("daysText"), effectiveDaysText(line) + QStringLiteral(" hari")},
                {QStringLiteral("lineSubtitle"), lineSubtitle(line)},
                {QStringLiteral("fixedSalary"), shownAmount(line, "fixedSalary")},
                {QStringLiteral("jobShare"), shownAmount(line, "jobEmployeeShare")},
                {QStringLiteral("meal"), shownAmount(line, "mealAllowance")},
                {QStringLiteral("kasbon"), shownAmount(line, "kasbonDeduction")},
                {QStringLiteral("net"), shownAmount(line, "net")},
                {QStringLiteral("openLabel"), QStringLiteral("Buka rincian: ") + name},
            };
            rows << row;
        }
    }
    m_lines.setRows(rows);

    // One line: the period's own, or the whole line once it has arrived.
    QJsonObject line = overview() ? QJsonObject() : lineFor(periodLines(), m_employeeId);
    // Only a line without a "days" key needs the whole-line fetch; one that already has it counts
    // as fully loaded.
    const bool needsFull = !line.isEmpty() && !line.contains(QLatin1String("days"));
    const QuerySpec full = needsFull ? lineQuery(m_periodId, field(line, "employeeId")) : QuerySpec();
    // update also runs when m_full changes, so comparing keys stops it from re-observing the same
    // query.
    if (full.key != m_full.key())
        observe(m_full, full);
    m_fullLoaded = !line.isEmpty() && !needsFull;
    // An answer that is empty or not readable keeps the summary line and leaves m_fullLoaded
    // false.
    if (needsFull && m_full.hasData()) {
        const QJsonObject whole = m_full.json().toObject().value(QLatin1String("payroll")).toObject();
        if (!whole.isEmpty() && lineReadable(whole)) {
            line = whole;
            m_fullLoaded = true;
        }
    }
    m_line = line;
    // changed is emitted on every pass, even when nothing differs.
    emit changed();
}

QString PayPeriodModel::status() const
{
    return field(m_period, "status");
}

QJsonArray PayPeriodModel::periodLines() const
{
    return m_period.value(QLatin1String("payrolls")).toArray();
}

// A non-manager never gets the overview, even with no employee id.
bool PayPeriodModel::overview() const
{
    return m_employeeId.isEmpty() && isManager(user());
}

QString PayPeriodModel::monthTitle() const
{
    return m_period.isEmpty() ? QString() : monthLabel(yearOf(m_period), monthOf(m_period));
}

QString PayPeriodModel::title() const
{
    // A manager viewing one line sees the employee's name as the title; everyone else sees the
    // month.
    if (!overview() && isManager(user()) && !m_line.isEmpty())
        return employeeName();
    return monthTitle();
}

QString PayPeriodModel::statusLabel() const
{
    return payroll::statusLabel(status());
}

QString PayPeriodModel::statusTone() const
{
    return payroll::statusTone(status());
}

bool PayPeriodModel::frozen() const
{
    return isFrozen(status());
}

bool PayPeriodModel::canMarkPaid() const
{
    return hasPeriod() && mayMarkPaid(user(), status());
}

bool PayPeriodModel::canCancel() const
{
    return hasPeriod() && mayCancel(user(), status());
}

bool PayPeriodModel::slipAllowed() const
{
    return hasLine() && payroll::slipAllowed(status());
}

QString PayPeriodModel::totalText() const
{
    return periodTotalText(periodLines());
}

int PayPeriodModel::lineCount() const
{
    return int(periodLines().size());
}

QString PayPeriodModel::rangeText() const
{
    return dates::formatDateRange(field(m_period, "from"), field(m_period, "to"));
}

bool PayPeriodModel::managerLine() const
{
    return !overview() && isManager(user());
}

// Holds only once the period has loaded, so it stays false while the page is still loading.
bool PayPeriodModel::lineMissing() const
{
    return hasPeriod() && !overview() && m_line.isEmpty();
}

// A manager gets the not-found text, while an employee is told there is no pay yet.
QString PayPeriodModel::lineMissingText() const
{
    return isManager(user()) ? notFoundText() : QStringLiteral("Belum ada gaji.");
}

QString PayPeriodModel::employeeName() const
{
    return field(m_line, "employeeDisplayName");
}

QString PayPeriodModel::compensationLabel() const
{
    return compensationTypeLabel(field(m_line, "compensationType"));
}

double PayPeriodModel::net() const
{
    return amountOf(m_line, "net");
}

// True only when net is 0 and both the jobs and attendance arrays are empty or missing.
bool PayPeriodModel::nothingCounted() const
{
    return hasLine() && net() == 0 && m_line.value(QLatin1String("jobs")).toArray().isEmpty()
           && m_line.value(QLatin1String("attendance")).toArray().isEmpty();
}

QVariantList PayPeriodModel::breakdown() const
{
    return hasLine() ? breakdownVariant(m_line, Form::Full) : QVariantList();
}

// A failed whole-line fetch ends the pending state without loading, so the sections stay out.
bool PayPeriodModel::fullPending() const
{
    return hasLine() && !m_fullLoaded && !m_full.failed();
}

// Needs the whole line, a "days" key and a line that hasDailyWage accepts.
bool PayPeriodModel::showsDays() const
{
    return m_fullLoaded && m_line.contains(QLatin1String("days")) && hasDailyWage(m_line);
}

bool PayPeriodModel::daysEditable() const
{
    return hasLine() && mayEditDays(user(), status());
}

QVariantList PayPeriodModel::days() const
{
    QVariantList rows;
    if (!showsDays())
        return rows;
    // shownDays gets daysEditable, so which days are listed may depend on whether they can be
    // edited.
    for (const QJsonObject& day : shownDays(m_line.value(QLatin1String("days")).toArray(), daysEditable())) {
        const QString attendanceStatus = field(day, "attendanceStatus");
        const QString note = field(day, "note").trimmed();
        QString statusText = dayStatusText(attendanceStatus);
        // The note is appended to the label after " · ", while statusLabel keeps the bare label
        // for separate use.
        if (!note.isEmpty())
            statusText += QStringLiteral(" · ") + note;
        rows << QVariantMap{
            {QStringLiteral("localDate"), field(day, "localDate")},
            {QStringLiteral("dateText"), dates::formatWeekdayShort(field(day, "localDate"))},
            {QStringLiteral("statusLabel"), dayStatusText(attendanceStatus)},
            {QStringLiteral("statusText"), statusText},
            {QStringLiteral("statusTone"), dayStatusTone(attendanceStatus)},
            {QStringLiteral("note"), note},
            {QStringLiteral("amount"), amountOf(day, "amount")},
            {QStringLiteral("autoAmount"), amountOf(day, "autoAmount")},
            {QStringLiteral("custom"), day.value(QLatin1String("custom")).toBool()},
        };
    }
    return rows;
}

bool PayPeriodModel::showsMonthBonus() const
{
    return hasLine() && mayEditMonthBonus(user(), status());
}

// "set" means any amount above zero; a zero or missing amount counts as unset.
QVariantMap PayPeriodModel::transactionBonus() const
{
    const double amount = amountOf(m_line, "transactionBonus");
    return {{QStringLiteral("amount"), amount},
            {QStringLiteral("set"), amount > 0},
            {QStringLiteral("note"), field(m_line, "transactionBonusNote")}};
}

QVariantMap PayPeriodModel::attendanceBonus() const
{
    // Unlike transactionBonus, "set" depends on bonusSource being "override", so a non-zero
    // computed bonus is still not set.
    return {{QStringLiteral("amount"), amountOf(m_line, "bonus")},
            {QStringLiteral("set"), field(m_line, "bonusSource") == u"override"},
            {QStringLiteral("note"), field(m_line, "bonusNote")}};
}

QVariantList PayPeriodModel::jobs() const
{
    QVariantList rows;
    // Like attendance and kasbon, jobs stays empty until the whole line has arrived.
    if (!m_fullLoaded)
        return rows;
    for (const QJsonValue& value : m_line.value(QLatin1String("jobs")).toArray()) {
        const QJsonObject job = value.toObject();
        rows << QVariantMap{{QStringLiteral("id"), field(job, "jobId")},
                            {QStringLiteral("title"), field(job, "description")},
                            {QStringLiteral("dateText"), dates::formatWeekdayMedium(field(job, "localDate"))},
                            {QStringLiteral("amount"), amountOf(job, "employeeShareAmount")}};
    }
    return rows;
}

QVariantList PayPeriodModel::attendance() const
{
    QVariantList rows;
    if (!m_fullLoaded)
        return rows;
    for (const QJsonValue& value : m_line.value(QLatin1String("attendance")).toArray()) {
        const QJsonObject day = value.toObject();
        // mealText is left empty for days that are not meal-eligible, so only eligible days show
        // an amount.
        const bool meal = day.value(QLatin1String("mealEligible")).toBool();
        rows << QVariantMap{
            {QStringLiteral("id"), field(day, "attendanceRecordId")},
            {QStringLiteral("dateText"), dates::formatWeekdayMedium(field(day, "localDate"))},
            {QStringLiteral("statusText"), attendanceStatusLabel(field(day, "status"))},
            {QStringLiteral("mealText"),
             meal ? QStringLiteral("uang makan ")
                        + money::formatRupiah(Amount(amountOf(day, "mealAllowanceAmount")))
                  : QString()},
        };
    }
    return rows;
}

QVariantList PayPeriodModel::kasbon() const
{
    QVariantList rows;
    if (!m_fullLoaded)
        return rows;
    for (const QJsonValue& value : m_line.value(QLatin1String("kasbon")).toArray()) {
        const QJsonObject entry = value.toObject();
        // Each amount is shown as a deduction with a leading minus sign; an entry is booked when
        // its ledgerId is non-empty.
        rows << QVariantMap{
            {QStringLiteral("id"), field(entry, "cashAdvanceId")},
            {QStringLiteral("amountText"), QStringLiteral("\u2212") + money::formatRupiah(Amount(amountOf(entry, "amount")))},
            {QStringLiteral("booked"), !field(entry, "ledgerId").isEmpty()},
        };
    }
    return rows;
}

} // namespace lumora::payroll
