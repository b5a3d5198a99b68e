#include "features/cash-advances/cash_advance_queries.h"

#include "core/query_cache.h"

#include <QUrl>

namespace lumora::cash_advances {

namespace {

const QString kPath = QStringLiteral("/api/cash-advances");

QString segment(const QString& id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace

QString advancePath(const QString& id, const QString& sub)
{
    QString path = kPath + u'/' + segment(id);
    if (!sub.isEmpty())
        path += u'/' + sub;
    return path;
}

QString employeePaymentsPath(const QString& employeeId)
{
    return kPath + QStringLiteral("/employees/") + segment(employeeId) + QStringLiteral("/payments");
}

QuerySpec listQuery()
{
    return QuerySpec::get({kRoot}, kPath, {{QStringLiteral("limit"), 200}});
}

QuerySpec pendingQuery()
{
    return QuerySpec::get({kRoot, QStringLiteral("pending")}, kPath, {{QStringLiteral("limit"), 1}});
}

QuerySpec outstandingQuery(const QString& employeeId)
{
    return QuerySpec::get({kRoot, QStringLiteral("outstanding"), employeeId}, kPath,
                          {{QStringLiteral("limit"), 1}, {QStringLiteral("employeeId"), employeeId}});
}

QuerySpec advanceQuery(const QString& id)
{
    return QuerySpec::get({kRoot, id}, advancePath(id));
}

QuerySpec employeesQuery()
{
    return QuerySpec::get({QStringLiteral("employees")}, QStringLiteral("/api/employees"));
}

QList<QueryKey> keysAfterCreate()
{
    return {{kRoot}};
}

QList<QueryKey> keysAfterChange(const QString& advanceId)
{
    return {{kRoot, advanceId}, {kRoot}};
}

void invalidateAfterCreate(QueryCache& cache)
{
    cache.invalidateAll(keysAfterCreate());
}

void invalidateAfterChange(QueryCache& cache, const QString& advanceId)
{
    cache.invalidateAll(keysAfterChange(advanceId));
    invalidatePayrollFamily(cache);
}

} // namespace lumora::cash_advances
