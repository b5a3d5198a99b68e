/*
 * Builds the transaction cache keys, API paths and screen addresses. Every key starts with kRoot,
 * so the {kRoot} key in the invalidation lists names the list entries and the single transactions
 * together.
 */
#include "features/transactions/transaction_queries.h"

#include "core/query_cache.h"
#include "features/transactions/transaction_rules.h"

#include <QUrl>

namespace lumora::transactions {

namespace {

const QString kReports = QStringLiteral("reports");

// All list queries share the list path. They differ only in key, date bounds and limit.
QuerySpec list(const QueryKey& key, const QString& from, const QString& to, int limit)
{
    return QuerySpec::get(key, listPath(),
                          {{QStringLiteral("from"), from},
                           {QStringLiteral("to"), to},
                           {QStringLiteral("limit"), limit}});
}

} // namespace

QString transactionAddress(const QString& id)
{
    return kListAddress + u'/' + id;
}

QString listPath()
{
    return QStringLiteral("/api/transactions");
}

QString transactionPath(const QString& id, const QString& sub)
{
    // pathSegment encodes the id, so it stays one segment of the path.
    QString path = listPath() + u'/' + pathSegment(id);
    if (!sub.isEmpty())
        path += u'/' + sub;
    return path;
}

QuerySpec rangeQuery(const QString& from, const QString& to)
{
    return list({kRoot, QStringLiteral("range"), from, to}, from, to, kListLimit);
}

QuerySpec todayQuery(const QString& date)
{
    // The home screen's today list caps at 20 rows.
    return list({kRoot, QStringLiteral("today"), date}, date, date, 20);
}

QuerySpec dayQuery(const QString& date)
{
    // A limit of 1 keeps the answer small when only its summary is read.
    return list({kRoot, QStringLiteral("day"), date}, date, date, 1);
}

QuerySpec monthQuery(const QString& date)
{
    // Takes the first eight characters of the date and adds 01. For example, "2026-12-16" becomes
    // from "2026-12-01" to "2026-12-16".
    return list({kRoot, QStringLiteral("month"), date}, date.left(8) + QStringLiteral("01"), date, 1);
}

QuerySpec transactionQuery(const QString& id)
{
    return QuerySpec::get({kRoot, id}, transactionPath(id));
}

QList<QueryKey> keysAfterCreate()
{
    return {{kRoot}, {kReports}};
}

QList<QueryKey> keysAfterChange(const QString& id)
{
    // The single entry comes first, then the whole root, then the reports.
    return {{kRoot, id}, {kRoot}, {kReports}};
}

void invalidateAfterCreate(QueryCache& cache)
{
    cache.invalidateAll(keysAfterCreate());
}

void invalidateAfterChange(QueryCache& cache, const QString& id)
{
    cache.invalidateAll(keysAfterChange(id));
}

} // namespace lumora::transactions
