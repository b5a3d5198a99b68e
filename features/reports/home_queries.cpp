#include "features/reports/home_queries.h"

namespace lumora::home {

namespace {
const QString kJobs = QStringLiteral("jobs");
const QString kJobsPath = QStringLiteral("/api/jobs");
}

QuerySpec jobsInProgressQuery()
{
    return QuerySpec::get({kJobs, QStringLiteral("in_progress")}, kJobsPath,
                          {{QStringLiteral("status"), QStringLiteral("in_progress")},
                           {QStringLiteral("limit"), 50}});
}

QuerySpec todayJobsQuery(const QString& date)
{
    return QuerySpec::get({kJobs, QStringLiteral("today"), date}, kJobsPath,
                          {{QStringLiteral("from"), date}, {QStringLiteral("to"), date}, {QStringLiteral("limit"), 5}});
}

QuerySpec payPeriodsQuery()
{
    return QuerySpec::get({QStringLiteral("payroll-periods")}, QStringLiteral("/api/payroll/periods"));
}

QuerySpec ownPayQuery()
{
    return QuerySpec::get({QStringLiteral("payroll-me")}, QStringLiteral("/api/payroll/me"));
}

} // namespace lumora::home
