#pragma once

#include "core/query_key.h"

// The home screen's own read of jobs: those waiting for a cashier, keyed
// under the jobs root so every job change reaches it.
namespace lumora::home {

// ["jobs", "in_progress"]: GET /api/jobs, status in_progress, limit 50; the
// number of jobs is read.
QuerySpec jobsInProgressQuery();

} // namespace lumora::home
