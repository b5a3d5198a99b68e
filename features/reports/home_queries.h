#pragma once

#include "core/query_key.h"

// The home screen's own reads of areas whose screens live elsewhere: jobs
// waiting for a cashier, today's jobs, the pay periods and the viewer's own
// pay. Keys and requests as those areas name them, so their changes reach
// the home screen through their invalidations.
namespace lumora::home {

// ["jobs", "in_progress"]: GET /api/jobs, status in_progress, limit 50; the
// number of jobs is read.
QuerySpec jobsInProgressQuery();
// ["jobs", "today", date]: GET /api/jobs from = to = date, limit 5.
QuerySpec todayJobsQuery(const QString& date);
// ["payroll-periods"]: GET /api/payroll/periods.
QuerySpec payPeriodsQuery();
// ["payroll-me"]: GET /api/payroll/me, the viewer's own lines.
QuerySpec ownPayQuery();

} // namespace lumora::home
