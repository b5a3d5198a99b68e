#pragma once

namespace lumora::service::jobs {

// Jobs with their assignments, receipt photos and the per-organization jobs
// setting: one schema step. Payroll reads jobs and job_assignments.
extern const char* const kSchemaSql;

} // namespace lumora::service::jobs
