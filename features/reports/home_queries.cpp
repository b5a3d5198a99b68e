/*
 * Builds the home screen's query for in-progress jobs, under the "jobs" key root.
 */
#include "features/reports/home_queries.h"

namespace lumora::home {

namespace {
const QString kJobs = QStringLiteral("jobs");
const QString kJobsPath = QStringLiteral("/api/jobs");
}

QuerySpec jobsInProgressQuery()
{
    // The limit of 50 caps how many jobs one answer can hold.
    return QuerySpec::get({kJobs, QStringLiteral("in_progress")}, kJobsPath,
                          {{QStringLiteral("status"), QStringLiteral("in_progress")},
                           {QStringLiteral("limit"), 50}});
}

} // namespace lumora::home
