#pragma once

#include "core/query_key.h"

// The cache keys of cash advances, what each fetches, and the addresses of
// the screens. Every screen and prefetch reads through these, so a prefetch,
// a screen and an invalidation always name the same entry.
namespace lumora::cash_advances {

inline const QString kRoot = QStringLiteral("cash-advances");

// "/kasbon", "/kasbon/new" and "/kasbon/<id>".
inline const QString kListAddress = QStringLiteral("/kasbon");
inline const QString kNewAddress = QStringLiteral("/kasbon/new");
QString advanceAddress(const QString& id);

// "/api/cash-advances/{id}" + sub: the id is one encoded path segment, so an
// id taken from an address cannot reach another endpoint.
QString advancePath(const QString& id, const QString& sub = {});
QString employeePaymentsPath(const QString& employeeId);
QString createPath();

// ["cash-advances"]: the list with its counts and total (limit 200).
QuerySpec listQuery();
// ["cash-advances", "pending"]: only counts and outstandingTotal are read
// (the home screen).
QuerySpec pendingQuery();
// ["cash-advances", "outstanding", employeeId]: that employee's outstandingTotal.
QuerySpec outstandingQuery(const QString& employeeId);
// ["cash-advances", id]: one advance with its ledger.
QuerySpec advanceQuery(const QString& id);

// After creating: every cash-advance entry.
QList<QueryKey> keysAfterCreate();
// After any other change: the advance, every cash-advance entry, then the
// payroll family (a disbursed or repaid advance changes pay).
QList<QueryKey> keysAfterChange(const QString& advanceId);

} // namespace lumora::cash_advances
