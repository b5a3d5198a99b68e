#pragma once

#include "core/query_key.h"

namespace lumora {
class QueryCache;
}

// The cache keys of till transactions and what each fetches. Screens, the
// shell's prefetches and the home screen all read through these, so a
// prefetch, a screen and an invalidation always name the same entry.
namespace lumora::transactions {

inline const QString kRoot = QStringLiteral("transactions");

// "/transaksi", "/transaksi/new" and "/transaksi/<id>".
inline const QString kListAddress = QStringLiteral("/transaksi");
inline const QString kNewAddress = QStringLiteral("/transaksi/new");
QString transactionAddress(const QString& id);

// "/api/transactions/{id}" + sub: the id is one encoded path segment, so an
// id taken from an address cannot reach another endpoint.
QString transactionPath(const QString& id, const QString& sub = {});
QString listPath();

// ["transactions", "range", from, to]: the list screen (limit 50).
QuerySpec rangeQuery(const QString& from, const QString& to);
// ["transactions", "today", date]: a cashier's home screen (limit 20).
QuerySpec todayQuery(const QString& date);
// ["transactions", "day", date] and ["transactions", "month", date]: only the
// summary is read (limit 1); the month runs from its first day to date.
QuerySpec dayQuery(const QString& date);
QuerySpec monthQuery(const QString& date);
// ["transactions", id]: one transaction.
QuerySpec transactionQuery(const QString& id);

// After recording: every transaction entry, then the reports.
QList<QueryKey> keysAfterCreate();
// After an edit or a void: the transaction, every transaction entry, then
// the reports, in that order.
QList<QueryKey> keysAfterChange(const QString& id);
void invalidateAfterCreate(QueryCache& cache);
void invalidateAfterChange(QueryCache& cache, const QString& id);

} // namespace lumora::transactions
