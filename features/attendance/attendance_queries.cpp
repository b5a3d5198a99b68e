/*
 * Builds the attendance QuerySpecs and the key lists to invalidate after changes, all on a handful
 * of roots. Every records endpoint hangs off one base path, and each id is passed through
 * pathSegment before it is joined.
 */
#include "features/attendance/attendance_queries.h"

#include "core/api_url.h"
#include "core/query_cache.h"
#include "core/shared_queries.h"

namespace lumora::attendance {

namespace {

const QString kRecordsPath = QStringLiteral("/api/attendance/records");

} // namespace

QString recordPath(const QString& id, const QString& sub)
{
    // Only the id is encoded; sub is appended as given, so it has to be a fixed segment such as
    // "selfie".
    QString path = kRecordsPath + u'/' + pathSegment(id);
    if (!sub.isEmpty())
        path += u'/' + sub;
    return path;
}

QString recordAddress(const QString& id)
{
    return QStringLiteral("/attendance/") + pathSegment(id);
}

QuerySpec reviewQuery()
{
    return QuerySpec::get(
        {kReviewRoot}, kRecordsPath,
        {{QStringLiteral("needsReview"), QStringLiteral("1")}, {QStringLiteral("limit"), 200}});
}

QuerySpec reviewCountQuery()
{
    // A limit of 1 keeps the reply small, since only the total count is read.
    return QuerySpec::get(
        {kReviewRoot, QStringLiteral("count")}, kRecordsPath,
        {{QStringLiteral("needsReview"), QStringLiteral("1")}, {QStringLiteral("limit"), 1}});
}

QuerySpec todayRecordsQuery(const QString& date)
{
    // The date is part of the key, so each day is cached separately.
    return QuerySpec::get({kRecordsRoot, QStringLiteral("today"), date}, kRecordsPath,
                          {{QStringLiteral("from"), date},
                           {QStringLiteral("to"), date},
                           {QStringLiteral("limit"), 200}});
}

QuerySpec historyQuery(const QString& employeeId)
{
    return QuerySpec::get(
        {kRecordsRoot, employeeId}, kRecordsPath,
        {{QStringLiteral("employeeId"), employeeId}, {QStringLiteral("limit"), 30}});
}

QuerySpec recordQuery(const QString& id)
{
    return QuerySpec::get({kRecordsRoot, id}, recordPath(id));
}

QuerySpec selfieQuery(const QString& id, const QString& kind)
{
    // Selfies are fetched as raw bytes, accepting any image type, with the kind sent as a query
    // parameter.
    QuerySpec query{
        {kSelfieRoot, id, kind},
        QueryFetch::bytes(recordPath(id, QStringLiteral("selfie")), QByteArrayLiteral("image/*")),
        defaultQueryOptions({kSelfieRoot})};
    query.fetch.params = {{QStringLiteral("kind"), kind}};
    query.options.staleMs = QueryOptions::Never;
    query.options.retries = 0;
    return query;
}

QuerySpec todayQuery()
{
    return QuerySpec::get({kTodayRoot}, QStringLiteral("/api/attendance/today"));
}

QuerySpec branchQuery(const QString& id)
{
    return QuerySpec::get({QStringLiteral("branches"), id},
                          QStringLiteral("/api/branches/") + pathSegment(id));
}

QList<QueryKey> keysAfterCorrection(const QString& recordId)
{
    // The payroll family keys are appended after the attendance keys.
    return QList<QueryKey>{{kRecordsRoot, recordId}, {kRecordsRoot}, {kReviewRoot}, {kTodayRoot}} +
           queries::payrollFamily();
}

QList<QueryKey> keysAfterClockEvent()
{
    // Here the queue root comes first, and the payroll roots are written out instead of taken from
    // the shared family.
    return QList<QueryKey>{{kQueueRoot}, {kTodayRoot}, {kRecordsRoot}, {kReviewRoot},
                           {QStringLiteral("payroll-me")}, {QStringLiteral("payroll-periods")},
                           {QStringLiteral("payroll")}};
}

QList<QueryKey> keysAfterReviewed(const QString& recordId)
{
    return {{kRecordsRoot, recordId}, {kRecordsRoot}, {kReviewRoot}};
}

} // namespace lumora::attendance
