/*
 * Drives the transactions list screen. watch() points the observer at the selected period's range
 * query. take() accepts only an answer for that key that is not a placeholder. rebuild() turns the
 * kept answer into day-grouped rail rows and the filtered, searched table rows, and sets the ready
 * and fault state. Changing the period re-watches the query, while changing the filter or search
 * only rebuilds from the answer already held. The summary figures are read again from m_answer on
 * each property read.
 */
#include "features/transactions/transactions_model.h"

#include "core/client_core.h"
#include "features/transactions/transaction_queries.h"
#include "features/transactions/transaction_row.h"
#include "features/transactions/transaction_rules.h"
#include "ui/common/dates.h"

#include <QJsonArray>

namespace lumora::transactions {

namespace {

// Turns the pairs into a list of {value, label} maps, keeping their order.
QVariantList choices(const QList<std::pair<QString, QString>>& pairs)
{
    QVariantList out;
    for (const auto& [value, label] : pairs)
        out << QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
    return out;
}

} // namespace

TransactionsModel::TransactionsModel(QObject* parent)
    : ScreenModel(parent), m_rows(transactionRowRoles(), this), m_tableRows(transactionRowRoles(), this)
{
    // Every observer change goes through take(), which decides whether the answer belongs to the
    // wanted period.
    connect(&m_query, &QueryObserver::changed, this, &TransactionsModel::take);
    setLoadQuery(&m_query, loadFailedText());
    setCore(ClientCore::instance());
}

// Layout, permissions and zone can all change with the user, so the query is re-aimed and the
// rows, which are built per user, are rebuilt.
void TransactionsModel::onUserChanged()
{
    emit viewerChanged();
    watch();
    rebuild();
}

void TransactionsModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    watch();
}

void TransactionsModel::watch()
{
    // With no core or while inactive, the observer gets an empty spec and the wanted key is
    // cleared. m_answer stays, so the last rows remain on screen.
    if (!core() || !m_active) {
        m_wantedKey.clear();
        observe(m_query, {});
        return;
    }
    // The range comes from the selected period and today's date in the organization's zone.
    const DateRange range = periodRange(periods().at(m_period), dates::todayInZone(organizationZone()));
    const QuerySpec query = rangeQuery(range.from, range.to);
    m_wantedKey = query.key;
    observe(m_query, query);
    // Called directly so that an answer the observer already holds for this key is taken without
    // waiting for a change signal.
    take();
}

// A new answer replaces the one shown; until it comes, the last one stays.
void TransactionsModel::take()
{
    // While the observer is being moved it may still announce the last
    // period's entry: that answer must not pass for the new period's.
    if (m_query.key() != m_wantedKey || !m_query.hasData() || m_query.isPlaceholder())
        return;
    const QJsonObject answer = m_query.json().toObject();
    // An identical answer for the same period is skipped. For example, a refetch that returns the
    // same JSON does not rebuild. While not ready, for instance after a fault, the same answer is
    // rebuilt again.
    if (answer == m_answer && m_shownPeriod == m_period && m_ready)
        return;
    m_answer = answer;
    // This records which period the shown answer belongs to, for shownPeriodLabel and
    // showsGroupLabels.
    m_shownPeriod = m_period;
    rebuild();
}

QString TransactionsModel::layoutKind() const
{
    return layoutFor(user()) == Layout::Kasir ? QStringLiteral("kasir") : QStringLiteral("team");
}

bool TransactionsModel::canCreate() const
{
    return mayCreate(user());
}

QString TransactionsModel::noAccessMessage() const
{
    return transactions::noAccessMessage();
}

QString TransactionsModel::period() const
{
    return periodKey(periods().at(m_period));
}

void TransactionsModel::setPeriod(const QString& period)
{
    const std::optional<Period> chosen = periodFromKey(period);
    // An unknown key or the period already selected changes nothing and emits no signal.
    if (!chosen || periods().indexOf(*chosen) == m_period)
        return;
    m_period = int(periods().indexOf(*chosen));
    emit periodChanged();
    watch();
}

QString TransactionsModel::periodLabel() const
{
    return transactions::periodLabel(periods().at(m_period));
}

QVariantList TransactionsModel::periodOptions() const
{
    return periodChoices();
}

QString TransactionsModel::filter() const
{
    return filterKey(filters().at(m_filter));
}

void TransactionsModel::setFilter(const QString& filter)
{
    const std::optional<Filter> chosen = filterFromKey(filter);
    if (!chosen || filters().indexOf(*chosen) == m_filter)
        return;
    // No new query is made here. listChanged comes from rebuild() when the announced state
    // differs.
    m_filter = int(filters().indexOf(*chosen));
    rebuild();
}

QVariantList TransactionsModel::filterOptions() const
{
    QList<std::pair<QString, QString>> pairs;
    for (Filter f : filters())
        pairs.append({filterKey(f), filterLabel(f)});
    return choices(pairs);
}

void TransactionsModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    rebuild();
}

double TransactionsModel::total() const
{
    // An answer without a summary, or no answer yet, reads as a zero Summary, so the total is 0.
    return double(summaryOf(m_answer).value_or(Summary()).total());
}

double TransactionsModel::cashTotal() const
{
    return double(summaryOf(m_answer).value_or(Summary()).cash);
}

double TransactionsModel::nonCashTotal() const
{
    return double(summaryOf(m_answer).value_or(Summary()).nonCash);
}

double TransactionsModel::depositTotal() const
{
    return double(summaryOf(m_answer).value_or(Summary()).deposit);
}

int TransactionsModel::count() const
{
    return int(summaryOf(m_answer).value_or(Summary()).count);
}

QString TransactionsModel::countText() const
{
    return transactions::countText(count());
}

QString TransactionsModel::shownPeriodLabel() const
{
    // Before the first good answer, the label of the selected period is used instead.
    return transactions::periodLabel(periods().at(m_ready ? m_shownPeriod : m_period));
}

bool TransactionsModel::capped() const
{
    // Counts all rows of the answer, not the filtered table rows. A rail of 50 rows (kListLimit)
    // counts as cut short.
    return isCapped(m_rows.count());
}

QString TransactionsModel::cappedNote() const
{
    return transactions::cappedNote(m_rows.count());
}

bool TransactionsModel::showsGroupLabels() const
{
    return periods().at(m_ready ? m_shownPeriod : m_period) != Period::Today;
}

QString TransactionsModel::emptyText() const
{
    // Passes whether the period itself had rows, so the text can tell an empty period from rows
    // that the filter and search hid.
    return transactions::emptyText(m_rows.count() > 0);
}

bool TransactionsModel::showsCreateLink(bool split) const
{
    return showsRailCreateLink(user(), split);
}

void TransactionsModel::rebuild()
{
    const CurrentUser u = user();
    const Layout layout = layoutFor(u);
    const QString zone = organizationZone();
    // An empty m_answer means no answer has been taken yet. That case is neither ready nor a
    // fault.
    const bool answered = !m_answer.isEmpty();
    // An answer without a summary faults the whole screen.
    bool fault = answered && !summaryOf(m_answer);

    QList<QJsonObject> records;
    for (const QJsonValue& value : m_answer.value(QLatin1String("transactions")).toArray())
        records << value.toObject();
    QString today = m_answer.value(QLatin1String("today")).toString();
    // An answer whose today is missing or unparsable falls back to today in the organization's
    // zone for the day grouping.
    if (!dates::parseDate(today))
        today = dates::todayInZone(zone);
    const auto groups = dates::groupByDay(
        records, [](const QJsonObject& r) { return r.value(QLatin1String("localDate")).toString(); }, today);

    QList<RowListModel::Row> all;
    QList<RowListModel::Row> shown;
    const Filter f = filters().at(m_filter);
    for (const auto& group : groups) {
        bool first = true;
        for (const QJsonObject& record : group.rows) {
            // Once faulted, each remaining group breaks out on its first row, so nothing more is
            // read.
            if (fault)
                break;
            TransactionRowRead read = readTransactionRow(record, u, layout, zone);
            // A record that gives no row faults the whole answer, and not just that record.
            if (!read.row) {
                fault = true;
                break;
            }
            read.row->groupLabel = group.label;
            // Only the first row of each day group is marked as its start.
            read.row->groupStart = first;
            first = false;
            all.append(read.row->listRow());
            // The table copies rows out of the full list, so filter and search never change the
            // rail.
            if (filterMatches(f, record) && searchMatches(record, m_search))
                shown.append(all.last());
        }
    }
    // The groups follow the answer's order: a day that comes back later in
    // the answer joins its first group, so the rail shows each day once.
    if (fault) {
        // On a fault, both lists are emptied rather than showing a partial answer.
        all.clear();
        shown.clear();
    }
    m_rows.setRows(all);
    m_tableRows.setRows(shown);
    // ready is false after a fault, which also makes take() rebuild the same answer again.
    m_ready = answered && !fault;
    setDataFault(fault);
    emit dataChanged();

    // listChanged fires only when the filter key, the search text or the empty text actually
    // differ from the state last announced.
    const QVariantList state{filter(), m_search, emptyText()};
    if (state != m_listState) {
        m_listState = state;
        emit listChanged();
    }
}

} // namespace lumora::transactions
