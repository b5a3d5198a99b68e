#include "features/cash-advances/cash_advances_model.h"

#include "core/client_core.h"
#include "core/permissions.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/cash-advances/cash_advance_rules.h"
#include "ui/common/dates.h"

namespace lumora::cash_advances {

CashAdvancesModel::CashAdvancesModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_query, &QueryObserver::changed, this, [this] {
        emit dataChanged();
        rebuild();
    });
    setCore(ClientCore::instance());
}

void CashAdvancesModel::onUserChanged()
{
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

QString CashAdvancesModel::errorText() const
{
    return QStringLiteral("Gagal memuat kasbon. Coba lagi.");
}

QJsonObject CashAdvancesModel::answer() const
{
    return m_query.json().toObject();
}

QJsonValue CashAdvancesModel::counts() const
{
    return m_query.hasData() ? answer().value(QLatin1String("counts")) : QJsonValue(QJsonValue::Undefined);
}

double CashAdvancesModel::outstandingTotal() const
{
    return answer().value(QLatin1String("outstandingTotal")).toDouble();
}

int CashAdvancesModel::activeCount() const
{
    return cash_advances::activeCount(counts().toObject());
}

int CashAdvancesModel::pendingCount() const
{
    const QJsonValue c = counts();
    return c.isObject() ? c.toObject().value(QLatin1String("pending")).toInt() : -1;
}

QString CashAdvancesModel::filter() const
{
    return m_chosenFilter.value_or(filterKey(initialFilter(counts())));
}

void CashAdvancesModel::setFilter(const QString& filter)
{
    if (!filterFromKey(filter) || (m_chosenFilter && *m_chosenFilter == filter))
        return;
    m_chosenFilter = filter;
    m_rowsDirty = true; // the switch follows `filter` even when the rows stay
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
    m_rowsDirty = true;
    rebuild();
}

QString CashAdvancesModel::emptyText() const
{
    if (!staffView())
        return emptyOwnListText();
    return emptyListText(m_search, filterFromKey(filter()).value_or(Filter::All));
}

void CashAdvancesModel::refetch()
{
    m_query.refetch();
}

QVariantMap CashAdvancesModel::rowFor(const QJsonObject& advance) const
{
    const CurrentUser u = user();
    const QString id = advance.value(QLatin1String("id")).toString();
    const QString status = advance.value(QLatin1String("status")).toString();
    const bool own = isOwnAdvance(advance, u);
    const AllowedActions allowed = allowedActions(advance, u);
    const std::optional<Amount> remaining = remainingShown(advance);

    QVariantMap row = advance.toVariantMap();
    row.insert(QStringLiteral("address"), QStringLiteral("/kasbon/") + id);
    row.insert(QStringLiteral("dateText"),
               dates::formatDayMonth(advance.value(QLatin1String("localDate")).toString()));
    row.insert(QStringLiteral("own"), own);
    row.insert(QStringLiteral("statusLabel"), statusLabel(status));
    row.insert(QStringLiteral("statusTone"), statusTone(status, own || !staffView()));
    row.insert(QStringLiteral("amountShown"), double(staffRowAmount(advance)));
    row.insert(QStringLiteral("remainingShown"), remaining ? QVariant(double(*remaining)) : QVariant());
    row.insert(QStringLiteral("subtitle"), ownRowSubtitle(advance));
    row.insert(QStringLiteral("confirmText"), confirmText(advance));
    row.insert(QStringLiteral("canApprove"), allowed.approve);
    row.insert(QStringLiteral("canReject"), allowed.reject);
    row.insert(QStringLiteral("canDisburse"), allowed.disburse);
    return row;
}

void CashAdvancesModel::rebuild()
{
    QVariantList rows;
    const bool staff = staffView();
    const Filter f = filterFromKey(filter()).value_or(Filter::All);
    for (const QJsonObject& advance : sortedAdvances(answer().value(QLatin1String("advances")).toArray())) {
        if (staff && (!filterMatches(f, advance.value(QLatin1String("status")).toString())
                      || !searchMatches(advance, m_search)))
            continue;
        rows.append(rowFor(advance));
    }
    // The table rebuilds its rows on every announcement; a refetch that
    // brings the same rows (or only a fetching flag) changes nothing.
    if (rows == m_rows && !m_rowsDirty)
        return;
    m_rowsDirty = false;
    m_rows = rows;
    emit rowsChanged();
}

} // namespace lumora::cash_advances
