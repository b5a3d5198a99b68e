/*
 * Builds the owner's month card from two query observers: the jobs report for the month of today
 * in the organization's zone, and the till summary for the month of the set date. A user change or
 * a new date re-subscribes both through watch(), and every change of either observer reruns
 * rebuild(), which recomputes all display strings and emits changed(). A row becomes ready only
 * when all its figures are formatted; a query that failed with no data left shows that row's
 * failure text instead.
 */
#include "features/reports/month_summary_model.h"

#include "core/client_core.h"
#include "features/reports/home_rules.h"
#include "features/reports/report_queries.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

namespace lumora::home {

namespace {

// A failure counts only when no earlier data remains, so a failed refresh keeps showing the last
// figures that arrived.
bool failedAlone(const QueryObserver& query)
{
    return query.failed() && !query.hasData();
}

} // namespace

// Both observers feed rebuild, and they are connected before the core is set.
MonthSummaryModel::MonthSummaryModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_report, &QueryObserver::changed, this, &MonthSummaryModel::rebuild);
    connect(&m_till, &QueryObserver::changed, this, &MonthSummaryModel::rebuild);
    setCore(ClientCore::instance());
}

void MonthSummaryModel::onUserChanged()
{
    watch();
}

void MonthSummaryModel::setDate(const QString& date)
{
    // An unchanged date returns early, so neither re-subscription nor the signal happens.
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged();
    watch();
}

QString MonthSummaryModel::title() const
{
    // Characters five and six of the month string, read as a number, pick the name; the title
    // follows today's month in the organization's zone, not the set date.
    return dates::monthName(dates::monthOfToday(organizationZone()).mid(5, 2).toInt());
}

bool MonthSummaryModel::jobsShown() const
{
    const CurrentUser viewer = user();
    return core() && permissions::hasModule(viewer, QStringLiteral("reports")) &&
           permissions::hasModule(viewer, QStringLiteral("jobs")) &&
           permissions::hasPermission(viewer, QStringLiteral("report.view"));
}

bool MonthSummaryModel::tillShown() const
{
    return core() && permissions::hasModule(user(), QStringLiteral("transactions"));
}

void MonthSummaryModel::watch()
{
    reports::ReportFilter filter;
    filter.period = dates::monthOfToday(organizationZone());
    // A hidden row or a missing date observes an empty QuerySpec in place of a real query.
    observe(m_report, jobsShown() && !m_date.isEmpty() ? reports::reportQuery(reports::Kind::Jobs, filter)
                                                       : QuerySpec());
    observe(m_till, tillShown() && !m_date.isEmpty() ? transactions::monthQuery(m_date) : QuerySpec());
    // Rebuilding at once makes the rows reflect the observers' current state without waiting for a
    // change signal.
    rebuild();
}

void MonthSummaryModel::rebuild()
{
    // Readiness is reset first and set again only after every figure of the row is formatted.
    m_jobsReady = false;
    if (failedAlone(m_report)) {
        m_jobsSubtitle = reports::loadFailedText();
        m_jobsAmount.clear();
    } else if (m_report.hasData()) {
        // A missing report or totals object becomes an empty object, so every money field below
        // reads as zero and jobCount as 0.
        const QJsonObject totals =
            m_report.json().toObject().value(QStringLiteral("report")).toObject().value(QStringLiteral("totals")).toObject();
        try {
            const auto money = [&](const char* key) {
                const QJsonValue value = totals.value(QLatin1String(key));
                // Absent or null fields count as zero; anything else goes through normalizeAmount,
                // and a MoneyError from any one field fails the whole jobs row.
                return money::formatRupiah(value.isUndefined() || value.isNull() ? 0 : money::normalizeAmount(value));
            };
            m_jobsAmount = money("jobRevenue");
            m_employeeShare = money("employeeShare");
            m_companyShare = money("companyShare");
            m_jobsSubtitle = reports::plainNumberText(totals.value(QStringLiteral("jobCount")).toDouble()) +
                             QStringLiteral(" pekerjaan");
            m_jobsReady = true;
        } catch (const money::MoneyError&) {
            m_jobsSubtitle = reports::loadFailedText();
            m_jobsAmount.clear();
        }
    }

    m_tillReady = false;
    const std::optional<transactions::Summary> summary =
        m_till.hasData() ? transactions::summaryOf(m_till.json().toObject()) : std::nullopt;
    // An answer that summaryOf cannot read is treated like a failed query.
    if (failedAlone(m_till) || (m_till.hasData() && !summary)) {
        m_tillSubtitle = transactionsFailedText();
        m_tillAmount.clear();
    } else if (summary) {
        // For example, a count of 12 gives "12 transaksi".
        m_tillSubtitle = QString::number(summary->count) + QStringLiteral(" transaksi");
        m_tillAmount = money::formatRupiah(summary->total());
        m_tillReady = true;
    }
    emit changed();
}

} // namespace lumora::home
