#pragma once

#include "core/query_key.h"

namespace lumora {
class QueryCache;
}

// The cache keys of attendance and what each fetches. Screens, the shell's
// route prefetches and tests all use these, so they always name one entry.
namespace lumora::attendance {

inline const QString kRecordsRoot = QStringLiteral("attendance-records");
inline const QString kReviewRoot = QStringLiteral("attendance-review");
inline const QString kTodayRoot = QStringLiteral("attendance-today");
inline const QString kSelfieRoot = QStringLiteral("attendance-selfie");

// "/api/attendance/records/{id}" + sub: the id is one encoded path segment,
// so an id taken from an address cannot reach another endpoint.
QString recordPath(const QString& id, const QString& sub = {});

// "/attendance/{id}": the record screen.
QString recordAddress(const QString& id);

// ["attendance-review"]: the records needing review (limit 200).
QuerySpec reviewQuery();
// ["attendance-review", "count"]: only counts.total is read.
QuerySpec reviewCountQuery();
// ["attendance-records", "today", date]: the organization's records of one day.
QuerySpec todayRecordsQuery(const QString& date);
// ["attendance-records", employeeId]: one employee's latest 30 records.
QuerySpec historyQuery(const QString& employeeId);
// ["attendance-records", id]: one record with its adjustments and zone.
QuerySpec recordQuery(const QString& id);
// ["attendance-selfie", id, kind]: the photo of "clock_in" or "clock_out".
// A photo never changes, and one that failed stays failed until the screen
// is opened again.
QuerySpec selfieQuery(const QString& id, const QString& kind);
// ["attendance-today"]: the signed-in employee's day.
QuerySpec todayQuery();
// ["branches", id]: the branch's zone and rule windows.
QuerySpec branchQuery(const QString& id);

// After a correction: the record, every record list, the review lists,
// today's state, then the payroll family (corrected days change pay).
QList<QueryKey> keysAfterCorrection(const QString& recordId);
inline const QString kQueueRoot = QStringLiteral("attendance-queue");
// After a clock event reached the service, or a queue sync tried one: the
// queue, today, every record list, the review lists, then pay.
QList<QueryKey> keysAfterClockEvent();
// After marking reviewed: the record, every record list, the review lists.
QList<QueryKey> keysAfterReviewed(const QString& recordId);

} // namespace lumora::attendance
