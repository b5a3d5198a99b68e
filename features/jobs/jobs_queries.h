#pragma once

#include "core/query_key.h"

// The cache keys of jobs, what each fetches, and the addresses of the
// screens. Every screen, prefetch and invalidation reads through these, so
// they always name the same entry.
namespace lumora::jobs {

inline const QString kRoot = QStringLiteral("jobs");
inline constexpr int kListLimit = 50;

// "/jobs", "/jobs/new" and "/jobs/<id>".
inline const QString kListAddress = QStringLiteral("/jobs");
inline const QString kNewAddress = QStringLiteral("/jobs/new");
QString jobAddress(const QString& id);

// "/api/jobs/{id}" + sub: the id is one encoded path segment, so an id taken
// from an address cannot reach another endpoint.
QString jobPath(const QString& id, const QString& sub = {});
QString listPath();

// ["jobs", "list", filter]: a chip's list (limit 50); status is left out
// for "all".
QuerySpec listQuery(const QString& filter);
// ["jobs", "today", date]: the home screen's few jobs of the day (limit 5).
QuerySpec todayQuery(const QString& date);
// ["jobs", id]: one job.
QuerySpec jobQuery(const QString& id);
// ["jobs", id, "receipt", updatedAt]: the receipt photo of that version of
// the job; never stale and not retried, a new version fetches it anew.
QuerySpec receiptQuery(const QString& id, const QString& updatedAt);
// ["employees", "job-assignees"]: who may be given a share, and the
// branches; fresh for five minutes.
QuerySpec assigneesQuery();
// ["employees", id]: the user's own employee record (his job rates).
QuerySpec ownEmployeeQuery(const QString& employeeId);

// After recording: every job entry, then the payroll family.
QList<QueryKey> keysAfterCreate();
// After any change to a job: the job, every job entry, then the payroll
// family (an accepted or changed job changes pay).
QList<QueryKey> keysAfterChange(const QString& jobId);

} // namespace lumora::jobs
