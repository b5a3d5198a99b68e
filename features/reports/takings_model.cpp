/*
 * Feeds the home screen's takings card for one date. watch() observes today's list query in till
 * mode or the day's summary query otherwise, but only with a core, a date and the transactions
 * module. take() turns whatever the observer holds into formatted texts, setting a data fault when
 * the answer cannot be read.
 */
#include "features/reports/takings_model.h"

#include "core/client_core.h"
#include "features/reports/home_rules.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"
#include "ui/common/money.h"

namespace lumora::home {

TakingsModel::TakingsModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_query, &QueryObserver::changed, this, &TakingsModel::take);
    setLoadQuery(&m_query, transactionsFailedText());
    setCore(ClientCore::instance());
}

void TakingsModel::onUserChanged()
{
    watch();
}

void TakingsModel::setDate(const QString& date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit inputsChanged();
    watch();
}

void TakingsModel::setTill(bool till)
{
    if (till == m_till)
        return;
    m_till = till;
    emit inputsChanged();
    watch();
}

bool TakingsModel::canCreate() const
{
    return transactions::mayCreate(user());
}

void TakingsModel::watch()
{
    const bool on = core() && !m_date.isEmpty() && permissions::hasModule(user(), QStringLiteral("transactions"));
    // When off, an empty spec stops the observer, and take() then shows "—".
    observe(m_query, !on ? QuerySpec() : m_till ? transactions::todayQuery(m_date) : transactions::dayQuery(m_date));
    take();
}

void TakingsModel::take()
{
    std::optional<transactions::Summary> summary;
    bool fault = false;
    // With no data there is no fault, only the "—" placeholder.
    if (m_query.hasData()) {
        try {
            summary = transactions::summaryOf(m_query.json().toObject());
        } catch (const money::MoneyError&) {
            fault = true;
        }
        // An answer that yields no summary is a fault too.
        fault = fault || !summary;
    }
    m_ready = summary.has_value();
    if (summary) {
        m_total = money::formatRupiah(summary->total());
        m_count = QString::number(summary->count) + QStringLiteral(" transaksi");
        m_cash = money::formatRupiah(summary->cash);
        m_nonCash = money::formatRupiah(summary->nonCash);
        m_deposit = money::formatRupiah(summary->deposit);
        // The deposit line shows only for a positive amount.
        m_showsDeposit = summary->deposit > 0;
    } else {
        // Cash, non-cash and deposit texts keep their last values here; only showsDeposit hides
        // the deposit.
        m_total = QStringLiteral("—");
        m_count.clear();
        m_showsDeposit = false;
    }
    setDataFault(fault);
    emit changed();
}

} // namespace lumora::home
