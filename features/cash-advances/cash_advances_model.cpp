/*
 * Drives the cash-advance list screen from one list query. Each change of the query emits
 * dataChanged and rebuilds the rows, and a change of user or core re-points the query and
 * rebuilds. rebuild sorts the advances, filters them by status and search only in the staff view,
 * and turns each into a row. A faulty outstanding total or any unreadable row empties the list and
 * marks the screen faulty. The filter follows the counts until the user picks one, and listChanged
 * fires only when the announced list state really differs.
 */
#include "features/cash-advances/cash_advances_model.h"

#include "core/client_core.h"
#include "core/permissions.h"
#include "features/cash-advances/advance_row.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/cash-advances/cash_advance_rules.h"

namespace lumora::cash_advances {

CashAdvancesModel::CashAdvancesModel(QObject* parent)
    : ScreenModel(parent), m_rows(advanceRowRoles(), this)
{
    connect(&m_query, &QueryObserver::changed, this, [this] {
        emit dataChanged();
        rebuild();
    });
    setLoadQuery(&m_query, loadFailedText());
    // setCore ends by calling onUserChanged, which starts observing the list query, so the query's
    // changed connection and load query are wired before it.
    setCore(ClientCore::instance());
}

void CashAdvancesModel::onUserChanged()
{
    // Without a core the empty spec stops the observer, since observe disables it for an empty
    // key.
    observe(m_query, core() ? listQuery() : QuerySpec());
    emit viewerChanged();
    rebuild();
}

bool CashAdvancesModel::staffView() const
{
    return viewKind(user()) == ViewKind::Staff;
}

bool CashAdvancesModel::canCreate() const
{
    return mayCreate(user());
}

QString CashAdvancesModel::headerAddLabel() const
{
    return cash_advances::addLabel(user(), true);
}

QString CashAdvancesModel::addLabel() const
{
    return cash_advances::addLabel(user(), false);
}

bool CashAdvancesModel::showsActionsColumn() const
{
    const CurrentUser u = user();
    return staffView()
           && (permissions::hasPermission(u, QStringLiteral("cash_advance.approve"))
               || permissions::hasPermission(u, QStringLiteral("cash_advance.reject"))
               || permissions::hasPermission(u, QStringLiteral("cash_advance.disburse")));
}

QJsonObject CashAdvancesModel::answer() const
{
    return m_query.json().toObject();
}

QJsonValue CashAdvancesModel::counts() const
{
    // Undefined rather than null while nothing is loaded, so initialFilter can tell "not loaded"
    // apart from a loaded answer.
    return m_query.hasData() ? answer().value(QLatin1String("counts")) : QJsonValue(QJsonValue::Undefined);
}

double CashAdvancesModel::outstandingTotal() const
{
    // A faulty total fails the screen (rebuild), so 0 is never shown for it.
    RecordReader reader(answer());
    return m_query.hasData() ? double(reader.amount("outstandingTotal")) : 0.0;
}

int CashAdvancesModel::activeCount() const
{
    return cash_advances::activeCount(counts().toObject());
}

int CashAdvancesModel::pendingCount() const
{
    const QJsonValue c = counts();
    // -1 while the counts are not an object; filterOptions then leaves the count off the pending
    // option.
    return c.isObject() ? c.toObject().value(QLatin1String("pending")).toInt() : -1;
}

QString CashAdvancesModel::filter() const
{
    // Until the user chooses, the key is derived from the counts on every read, so it can move
    // from one filter to another once the counts load.
    return m_chosenFilter.value_or(filterKey(initialFilter(counts())));
}

void CashAdvancesModel::setFilter(const QString& filter)
{
    // Unknown keys are ignored, and repeating the chosen key does nothing; picking the key the
    // counts currently imply still pins it as chosen and rebuilds.
    if (!filterFromKey(filter) || (m_chosenFilter && *m_chosenFilter == filter))
        return;
    m_chosenFilter = filter;
    rebuild();
}

QVariantList CashAdvancesModel::filterOptions() const
{
    QVariantList options;
    const int pending = pendingCount();
    for (Filter f : staffFilters()) {
        QVariantMap option{{QStringLiteral("value"), filterKey(f)}, {QStringLiteral("label"), filterLabel(f)}};
        if (f == Filter::Pending && pending >= 0)
            option.insert(QStringLiteral("count"), pending);
        options.append(option);
    }
    return options;
}

void CashAdvancesModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    rebuild();
}

QString CashAdvancesModel::emptyText() const
{
    if (!staffView())
        return emptyOwnListText();
    return emptyListText(m_search, filterFromKey(filter()).value_or(Filter::All));
}

void CashAdvancesModel::rebuild()
{
    QList<RowListModel::Row> rows;
    std::optional<RecordFault> fault;
    if (m_query.hasData()) {
        RecordReader list(answer());
        // The total is read here only to collect its fault, so a bad outstandingTotal fails the
        // whole screen before any row is built.
        list.amount("outstandingTotal");
        fault = list.fault();
    }
    const CurrentUser u = user();
    const bool staff = staffView();
    const Filter f = filterFromKey(filter()).value_or(Filter::All);
    // With no data the answer is empty and the loop sees no advances, leaving the rows empty.
    for (const QJsonObject& advance : sortedAdvances(answer().value(QLatin1String("advances")).toArray())) {
        if (fault)
            break;
        // Filter and search apply only in the staff view; the own view lists every advance it
        // receives.
        if (staff && (!filterMatches(f, advance.value(QLatin1String("status")).toString())
                      || !searchMatches(advance, m_search)))
            continue;
        const AdvanceRowRead read = readAdvanceRow(advance, u, staff);
        // The first unreadable row stops the loop, and its fault clears any rows already
        // collected.
        if (!read.row) {
            fault = read.fault;
            break;
        }
        rows.append(read.row->listRow());
    }
    if (fault)
        rows.clear();
    m_rows.setRows(rows);

    setDataFault(fault.has_value());

    // The filter switch and the empty text are rebuilt on every announcement;
    // a refetch that changes neither announces nothing.
    const QVariantList state{filter(), filterOptions(), emptyText(), m_search};
    if (state != m_listState) {
        m_listState = state;
        emit listChanged();
    }
}

} // namespace lumora::cash_advances
