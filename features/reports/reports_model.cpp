/*
 * Drives the reports screen: one report query for the chosen kind and month, and the layout of its
 * answer. watch() records the key it wants and observes it; both watch() and the observer's
 * changed signal lead to take(), which accepts only a non-placeholder answer with that key and
 * otherwise leaves the last report on screen. rebuild() empties every layout and refills either
 * the transactions view (revenue, week bars, payment mix, cashiers) or the generic view (headline,
 * value rows, employee cards). A MoneyError while laying out clears all layouts and marks a data
 * fault. exportPdf() downloads the PDF of the current kind and month and reports the result as a
 * toast and the exported signal.
 */
#include "features/reports/reports_model.h"

#include "core/api_client.h"
#include "core/client_core.h"
#include "core/permissions.h"
#include "core/platform.h"
#include "features/reports/report_export.h"
#include "features/reports/report_queries.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"
#include "ui/shell/toasts.h"

#include <QJsonArray>

namespace lumora::reports {

namespace {

// Used for m_rows, and the same key/label/value names are used by the nested rows that valueRowsOf
// builds for employee cards.
QByteArrayList valueRoles()
{
    return {"key", "label", "value"};
}

// An employee card's "rows" role holds a plain list of maps, not a row model, so its value rows
// are converted here.
QVariantList valueRowsOf(const QList<ValueRow>& rows)
{
    QVariantList out;
    for (const ValueRow& row : rows)
        out << QVariantMap{{QStringLiteral("key"), row.key},
                           {QStringLiteral("label"), row.label},
                           {QStringLiteral("value"), row.value}};
    return out;
}

// Failure gives an error toast and success without a file gives a plain toast. Success with a file
// gives a toast whose "Buka" action opens that file. Without a toast instance nothing is shown.
void showExportOutcome(const ExportOutcome& outcome)
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (!toasts)
        return;
    if (!outcome.ok) {
        toasts->error(outcome.text);
        return;
    }
    if (!outcome.toOpen) {
        toasts->success(outcome.text, outcome.durationMs);
        return;
    }
    // Copied by value so the action lambda still holds the file after outcome is gone.
    const SavedFile file = *outcome.toOpen;
    toasts->show(shell::Toasts::Kind::Success, outcome.text, outcome.durationMs, QStringLiteral("Buka"), [file] {
        FileSaver* saver = FileSaver::shared();
        // A missing saver counts as "failed". "no_app" gets its own text, and any answer other
        // than "ok" gets the open-failed text.
        const QString answer = saver ? saver->openSavedFile(file) : QStringLiteral("failed");
        if (answer == QLatin1String("no_app"))
            shell::Toasts::instance()->error(FileSaver::noAppText());
        else if (answer != QLatin1String("ok"))
            shell::Toasts::instance()->error(FileSaver::openFailedText());
    });
}

} // namespace

ReportsModel::ReportsModel(QObject* parent)
    : ScreenModel(parent),
      m_kind(initialKind(Platform().isPhone())),
      m_rows(valueRoles(), this),
      m_employees({"key", "name", "note", "rows", "startsOpen"}, this),
      m_cashiers({"key", "name", "count", "amount"}, this)
{
    // The observer is the context: setLoadQuery drops every connection from
    // it to this model, and this one must outlive that.
    connect(&m_query, &QueryObserver::changed, &m_query, [this] {
        // The service's own words when it sent any.
        if (m_query.failed())
            setLoadQuery(&m_query, m_query.errorText(loadFailedText()));
        // Also runs after a failure, but take() returns early unless matching data is present, so
        // a failed load leaves the last report shown.
        take();
    });
    // The fallback text until a failure swaps in the service's message.
    setLoadQuery(&m_query, loadFailedText());
    setCore(ClientCore::instance());
}

// A month is picked from today in the organization's zone only while none is set and a core
// exists. viewerChanged re-evaluates canExport for the new user before the query is re-watched.
void ReportsModel::onUserChanged()
{
    if (m_month.isEmpty() && core()) {
        m_month = dates::monthOfToday(organizationZone());
        emit monthChanged();
    }
    emit viewerChanged();
    watch();
}

void ReportsModel::setKind(const QString& kind)
{
    // Unknown keys and the kind already chosen are ignored. The report on screen keeps its own
    // m_shownKind until the new kind's answer arrives in take().
    const std::optional<Kind> chosen = kindFromKey(kind);
    if (!chosen || *chosen == m_kind)
        return;
    m_kind = *chosen;
    emit kindChanged();
    watch();
}

void ReportsModel::setMonth(const QString& month)
{
    // A YYYY-MM value is checked as YYYY-MM-01; if monthOf finds no month in it, the value is
    // rejected with no signal.
    if (month == m_month || monthOf(month + QStringLiteral("-01")).isEmpty())
        return;
    m_month = month;
    emit monthChanged();
    watch();
}

QVariantList ReportsModel::monthOptions() const
{
    // Built from the report's "today" and the chosen month, and refreshed through reportChanged.
    return monthChoices(m_report.value(QStringLiteral("today")).toString(), m_month);
}

bool ReportsModel::canExport() const
{
    return permissions::hasPermission(user(), QStringLiteral("report.export"));
}

// With no core, the wanted key is cleared and the observer gets an empty spec. Otherwise the key
// of the new query is kept so take() can ignore answers to an older kind or month. The direct
// take() call picks up data the observer may already hold for that key.
void ReportsModel::watch()
{
    if (!core()) {
        m_wantedKey.clear();
        observe(m_query, {});
        return;
    }
    ReportFilter filter;
    filter.period = m_month;
    const QuerySpec query = reportQuery(m_kind, filter);
    m_wantedKey = query.key;
    observe(m_query, query);
    take();
}

// A new answer replaces the report shown; until it comes, the last one stays.
void ReportsModel::take()
{
    // A different key (a previous kind or month), no data, or placeholder data leaves the previous
    // report in place.
    if (m_query.key() != m_wantedKey || !m_query.hasData() || m_query.isPlaceholder())
        return;
    const QJsonObject report = m_query.json().toObject().value(QStringLiteral("report")).toObject();
    // The same report of the same kind skips rebuild, so repeated changed signals do not reset the
    // lists.
    if (m_ready && report == m_report && m_shownKind == m_kind)
        return;
    m_report = report;
    m_shownKind = m_kind;
    m_ready = true;
    // Without a month of its own the screen shows the one the answer covers.
    if (m_month.isEmpty()) {
        m_month = monthOf(report.value(QStringLiteral("from")).toString());
        emit monthChanged();
    }
    rebuild();
}

// m_generic is reset too, so the generic headline getters read empty while a transactions report
// is shown.
void ReportsModel::clearLayouts()
{
    m_generic = {};
    m_rows.setRows({});
    m_employees.setRows({});
    m_revenueText.clear();
    m_weekBars.clear();
    m_mix.clear();
    m_cashiers.setRows({});
}

void ReportsModel::rebuild()
{
    // Cleared first so switching layouts never leaves the other kind's rows behind.
    clearLayouts();
    bool fault = false;
    try {
        if (m_report.isEmpty()) {
            // "Belum ada angka": nothing to lay out.
        } else if (m_shownKind == Kind::Transactions) {
            const QJsonObject totals = m_report.value(QStringLiteral("totals")).toObject();
            m_revenueText = money::formatRupiah(revenueOf(totals));
            const QList<WeekBar> bars = weekChart(m_report.value(QStringLiteral("series")).toArray(),
                                                  m_report.value(QStringLiteral("from")).toString(),
                                                  m_report.value(QStringLiteral("to")).toString(),
                                                  m_report.value(QStringLiteral("today")).toString());
            for (const WeekBar& bar : bars)
                m_weekBars << QVariantMap{{QStringLiteral("label"), bar.label},
                                          {QStringLiteral("caption"), bar.amountText},
                                          {QStringLiteral("tooltip"), bar.tooltip},
                                          {QStringLiteral("height"), bar.height},
                                          {QStringLiteral("tone"), bar.tone},
                                          {QStringLiteral("current"), bar.current}};
            for (const MixPart& part : paymentMix(totals))
                m_mix << QVariantMap{{QStringLiteral("key"), part.key},
                                     {QStringLiteral("label"), part.label},
                                     {QStringLiteral("amountText"), money::formatRupiah(part.amount)},
                                     {QStringLiteral("percentText"), QString::number(part.percent) + u'%'},
                                     {QStringLiteral("share"), part.share},
                                     {QStringLiteral("tone"), part.tone}};
            QList<RowListModel::Row> cashiers;
            int index = 0;
            // Cashiers with no id are keyed by a counter that only such rows advance: the first
            // gets "0", the next "1", and so on.
            for (const CashierRow& row : cashierRows(m_report.value(QStringLiteral("employees")).toArray()))
                cashiers << RowListModel::Row{row.id.isEmpty() ? QString::number(index++) : row.id,
                                              {{QStringLiteral("name"), row.name},
                                               {QStringLiteral("count"), QString::number(row.count)},
                                               {QStringLiteral("amount"), money::formatRupiah(row.amount)}}};
            m_cashiers.setRows(cashiers);
        } else {
            m_generic = genericReport(m_shownKind, m_report);
            QList<RowListModel::Row> rows;
            for (const ValueRow& row : m_generic.rows)
                rows << RowListModel::Row{row.key, {{QStringLiteral("label"), row.label},
                                                    {QStringLiteral("value"), row.value}}};
            m_rows.setRows(rows);
            QList<RowListModel::Row> cards;
            int index = 0;
            // Employee cards with no id get keys from a counter, in the same way as cashiers.
            for (const EmployeeCard& card : m_generic.employees)
                cards << RowListModel::Row{card.id.isEmpty() ? QString::number(index++) : card.id,
                                           {{QStringLiteral("name"), card.name},
                                            {QStringLiteral("note"), card.note},
                                            {QStringLiteral("rows"), valueRowsOf(card.rows)},
                                            {QStringLiteral("startsOpen"), card.startsOpen}}};
            m_employees.setRows(cards);
        }
    } catch (const money::MoneyError&) {
        clearLayouts();
        fault = true;
    }
    // A successful rebuild passes false, which clears a fault left by an earlier report.
    setDataFault(fault);
    emit reportChanged();
    // exportEnabled depends on m_ready and m_report, so its notifier fires with each rebuild.
    emit exportingChanged();
}

void ReportsModel::exportPdf()
{
    // Runs only for a ready, non-empty report with no export running, a core, and the
    // report.export permission.
    if (!exportEnabled() || !core() || !canExport())
        return;
    // The kind is fixed at the press, so switching kinds during the download still saves under the
    // kind that was requested.
    const Kind kind = m_kind;
    ReportFilter filter;
    filter.period = m_month;
    QueryParams params = reportParams(filter);
    params.append({QStringLiteral("format"), QStringLiteral("pdf")});
    // Setting this first makes exportEnabled false, so a second press while downloading is
    // ignored.
    m_exporting = true;
    emit exportingChanged();
    core()->api()->download(exportPath(kind) + buildQuery(params), QByteArrayLiteral("application/pdf"), this,
                            [this, kind](const ApiResult& answer) {
                                // Cleared on every answer, the discarded case included, so the
                                // button never stays stuck.
                                m_exporting = false;
                                emit exportingChanged();
                                // A session reset ends the export without a word.
                                if (answer.isDiscarded())
                                    return;
                                const ExportOutcome outcome = saveExport(FileSaver::shared(), answer, kind);
                                showExportOutcome(outcome);
                                emit exported(outcome.ok, outcome.text);
                            });
}

} // namespace lumora::reports
