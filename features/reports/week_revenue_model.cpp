/*
 * Charts revenue for the seven days that sevenDays() derives from the home date, with one observer
 * per day. watch() gives each observer that day's query, or an empty spec without a core or the
 * transactions module. rebuild() collects each day's total in order. It draws bars only when all
 * seven totals are read, and marks the chart failed when a day failed without data or its summary
 * cannot be read. ready means bars exist.
 */
#include "features/reports/week_revenue_model.h"

#include "core/client_core.h"
#include "features/reports/home_rules.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_rules.h"

namespace lumora::home {

WeekRevenueModel::WeekRevenueModel(QObject* parent) : ScreenModel(parent)
{
    // The seven observers are created once and reused. Each one's change rebuilds the chart.
    for (int i = 0; i < 7; ++i) {
        m_days.push_back(std::make_unique<QueryObserver>());
        connect(m_days.back().get(), &QueryObserver::changed, this, &WeekRevenueModel::rebuild);
    }
    setCore(ClientCore::instance());
}

void WeekRevenueModel::onUserChanged()
{
    watch();
}

void WeekRevenueModel::setDate(const QString& date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged();
    watch();
}

QString WeekRevenueModel::failedText() const
{
    return transactionsFailedText();
}

int WeekRevenueModel::chartHeight() const
{
    return kDayChartHeight;
}

void WeekRevenueModel::watch()
{
    const bool on = core() && permissions::hasModule(user(), QStringLiteral("transactions"));
    // When off, the list is empty, so every observer gets an empty spec.
    const QStringList dates = on ? sevenDays(m_date) : QStringList();
    for (int i = 0; i < 7; ++i)
        observe(*m_days[i], i < dates.size() ? transactions::dayQuery(dates.at(i)) : QuerySpec());
    rebuild();
}

void WeekRevenueModel::rebuild()
{
    // Derived again here rather than stored, so bars and queries use the same seven dates.
    const QStringList dates = sevenDays(m_date);
    m_failed = false;
    m_bars.clear();
    QList<Amount> values;
    // Fewer than seven dates skips the scan, leaving the chart not ready and not failed.
    bool allReady = dates.size() == 7;
    for (int i = 0; i < 7 && allReady; ++i) {
        const QueryObserver& day = *m_days[i];
        // A failed day that still holds data uses that data.
        if (day.failed() && !day.hasData()) {
            m_failed = true;
            break;
        }
        // The first day without data stops the scan; the bars stay empty, so the chart keeps its
        // placeholder.
        if (!day.hasData()) {
            allReady = false;
            break;
        }
        // A day whose summary cannot be read counts as a failed day.
        const std::optional<transactions::Summary> summary = transactions::summaryOf(day.json().toObject());
        if (!summary) {
            m_failed = true;
            break;
        }
        values << summary->total();
    }
    // values holds one total per date, in date order, only when the loop finished all seven days.
    if (!m_failed && allReady) {
        for (const DayBar& bar : dayChart(dates, values))
            m_bars << QVariantMap{{QStringLiteral("label"), bar.label},
                                  {QStringLiteral("caption"), QString()},
                                  {QStringLiteral("tooltip"), bar.tooltip},
                                  {QStringLiteral("height"), bar.height},
                                  {QStringLiteral("tone"), bar.tone},
                                  {QStringLiteral("strongLabel"), bar.strongLabel}};
    }
    emit changed();
}

} // namespace lumora::home
