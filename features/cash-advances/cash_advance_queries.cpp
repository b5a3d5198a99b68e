/*
 * Builds the API paths, screen addresses, cache query specs and invalidation key lists for cash
 * advances. Every query key starts with kRoot, and that is the key that keysAfterCreate and
 * keysAfterChange list.
 */
#include "features/cash-advances/cash_advance_queries.h"

#include "core/api_url.h"
#include "core/shared_queries.h"

namespace lumora::cash_advances {

namespace {

const QString kPath = QStringLiteral("/api/cash-advances");

} // namespace

QString advanceAddress(const QString& id)
{
    // The screen address puts the id in as it is; only the API paths pass it through pathSegment.
    return kListAddress + u'/' + id;
}

QString advancePath(const QString& id, const QString& sub)
{
    QString path = kPath + u'/' + pathSegment(id);
    // With an empty sub the path ends at the encoded id; any sub is appended unencoded after a
    // slash.
    if (!sub.isEmpty())
        path += u'/' + sub;
    return path;
}

QString employeePaymentsPath(const QString& employeeId)
{
    return kPath + QStringLiteral("/employees/") + pathSegment(employeeId) + QStringLiteral("/payments");
}

QString createPath()
{
    return kPath;
}

QuerySpec listQuery()
{
    return QuerySpec::get({kRoot}, kPath, {{QStringLiteral("limit"), 200}});
}

QuerySpec pendingQuery()
{
    // Limit 1 is used because this entry's counts and totals are read, not its rows.
    return QuerySpec::get({kRoot, QStringLiteral("pending")}, kPath, {{QStringLiteral("limit"), 1}});
}

QuerySpec outstandingQuery(const QString& employeeId)
{
    // The employeeId goes into both the key and the parameters, so each employee gets a separate
    // cache entry.
    return QuerySpec::get({kRoot, QStringLiteral("outstanding"), employeeId}, kPath,
                          {{QStringLiteral("limit"), 1}, {QStringLiteral("employeeId"), employeeId}});
}

QuerySpec advanceQuery(const QString& id)
{
    return QuerySpec::get({kRoot, id}, advancePath(id));
}

QList<QueryKey> keysAfterCreate()
{
    return {{kRoot}};
}

QList<QueryKey> keysAfterChange(const QString& advanceId)
{
    // The list is ordered as the single advance, then every cash-advance entry, then the payroll
    // family.
    return QList<QueryKey>{{kRoot, advanceId}, {kRoot}} + queries::payrollFamily();
}

} // namespace lumora::cash_advances
