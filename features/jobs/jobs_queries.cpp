/*
 * Builds the query specs, cache keys and invalidation lists for jobs. Every jobs key starts with
 * kRoot, so the {kRoot} entry in the invalidation lists covers list, today, single-job and receipt
 * entries alike, while the assignee and own-employee entries sit under "employees". Every jobs
 * path is composed from listPath, so the list, a job and its sub-resources share one base.
 */
#include "features/jobs/jobs_queries.h"

#include "core/shared_queries.h"
#include "features/jobs/jobs_rules.h"

namespace lumora::jobs {

namespace {

// 5 × 60 × 1000 ms, the freshness window given to the assignee list.
constexpr qint64 kFiveMinutes = 300'000;

// Takes the spec by value and returns the changed copy, so a builder's result can be wrapped in
// one expression.
QuerySpec freshFor(QuerySpec query, qint64 ms)
{
    query.options.staleMs = ms;
    return query;
}

} // namespace

QString jobAddress(const QString& id)
{
    return kListAddress + u'/' + id;
}

QString listPath()
{
    return QStringLiteral("/api/jobs");
}

QString jobPath(const QString& id, const QString& sub)
{
    // For an id that needs no encoding, jobPath("42", "receipt") gives "/api/jobs/42/receipt";
    // with an empty sub the path ends at the id.
    QString path = listPath() + u'/' + pathSegment(id);
    if (!sub.isEmpty())
        path += u'/' + sub;
    return path;
}

QuerySpec listQuery(const QString& filter)
{
    QueryParams params{{QStringLiteral("limit"), kListLimit}};
    // An unknown key falls back to the "all" chip: no status parameter and "all" in the key, so
    // "bogus" shares the entry ["jobs", "list", "all"] instead of making one of its own.
    const std::optional<Filter> chosen = filterFromKey(filter);
    const QString status = chosen ? filterStatus(*chosen) : QString();
    if (!status.isEmpty())
        params.append({QStringLiteral("status"), status});
    return QuerySpec::get({kRoot, QStringLiteral("list"), chosen ? filter : filterKey(Filter::All)},
                          listPath(), params);
}

QuerySpec todayQuery(const QString& date)
{
    // The date is both the key's last part and the from/to bounds, so each day has its own entry.
    return QuerySpec::get({kRoot, QStringLiteral("today"), date}, listPath(),
                          {{QStringLiteral("from"), date}, {QStringLiteral("to"), date},
                           {QStringLiteral("limit"), 5}});
}

QuerySpec jobQuery(const QString& id)
{
    return QuerySpec::get({kRoot, id}, jobPath(id));
}

QuerySpec receiptQuery(const QString& id, const QString& updatedAt)
{
    // The key is built once so the default options are derived from the same key the spec carries.
    const QueryKey key{kRoot, id, QStringLiteral("receipt"), updatedAt};
    QuerySpec query{key, QueryFetch::bytes(jobPath(id, QStringLiteral("receipt")), QByteArrayLiteral("image/*")),
                    defaultQueryOptions(key)};
    // The updatedAt in the key makes each version of the job a separate entry, so marking it never
    // stale does not keep an old photo after the job changes.
    query.options.staleMs = QueryOptions::Never;
    query.options.retries = 0;
    return query;
}

QuerySpec assigneesQuery()
{
    return freshFor(QuerySpec::get({QStringLiteral("employees"), QStringLiteral("job-assignees")},
                                   QStringLiteral("/api/jobs/assignees")),
                    kFiveMinutes);
}

QuerySpec ownEmployeeQuery(const QString& employeeId)
{
    return QuerySpec::get({QStringLiteral("employees"), employeeId},
                          QStringLiteral("/api/employees/") + pathSegment(employeeId));
}

QList<QueryKey> keysAfterCreate()
{
    // Payroll keys follow the job keys because a new job can change pay.
    return QList<QueryKey>{{kRoot}} + queries::payrollFamily();
}

QList<QueryKey> keysAfterChange(const QString& jobId)
{
    // The single job comes first, then every job entry, then payroll.
    return QList<QueryKey>{{kRoot, jobId}, {kRoot}} + queries::payrollFamily();
}

} // namespace lumora::jobs
