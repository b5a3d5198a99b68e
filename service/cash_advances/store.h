#pragma once

#include "service/cash_advances/rules.h"
#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Reading and writing advances and their ledger. Every query is limited to the
// organization of the scope; callers run the writes inside their own transaction.
namespace lumora::service::cash_advances::store {

struct Advance
{
    std::string id;
    std::string employeeId;
    std::string employeeDisplayName;
    std::optional<std::string> branchName;
    std::string localDate;
    std::string status;
    Amount requestedAmount = 0;
    Amount remainingAmount = 0;
    std::string reason;
    std::optional<std::string> rejectionReason;
    std::optional<std::string> cancellationReason;
    std::int64_t createdAt = 0;
};

struct LedgerEntry
{
    std::string id;
    std::string type;
    Amount amount = 0;
    std::optional<std::string> note;
    std::int64_t createdAt = 0;
};

// Whose advances a caller sees within the organization: all of them, or one
// employee's (none at all for a caller without an employee record).
struct Visibility
{
    bool wholeOrganization = false;
    std::string ownEmployeeId;
};

struct Filter
{
    std::optional<std::string> from; // local dates, inclusive
    std::optional<std::string> to;
    std::optional<std::string> employeeId;
    std::optional<std::string> status;
    int limit = 200;
};

struct Summary
{
    std::map<std::string, std::int64_t> counts; // per status, every status present
    Amount outstandingTotal = 0;
};

std::optional<Advance> find(Connection& db, const TenantScope& scope, const std::string& id);

// Newest first (local date, then creation); status and limit narrow the list only.
std::vector<Advance> list(Connection& db, const TenantScope& scope, const Visibility& visibility,
                          const Filter& filter);

// Counts and outstanding total over what is visible and the filter's employee and dates.
Summary summarize(Connection& db, const TenantScope& scope, const Visibility& visibility,
                  const Filter& filter);

// Oldest first.
std::vector<LedgerEntry> ledger(Connection& db, const TenantScope& scope,
                                const std::string& advanceId);

// The employee's advances that still owe something, oldest first.
std::vector<Advance> owingOf(Connection& db, const TenantScope& scope,
                             const std::string& employeeId);

struct NewAdvance
{
    std::string employeeId;
    std::string localDate;
    Amount amount = 0;
    std::string reason;
    std::string createdBy;
    std::int64_t createdAt = 0;
};

std::string insert(Connection& db, const TenantScope& scope, const NewAdvance& advance);

// A status move made by a decision (approve, reject, cancel). The row changes
// only while it still has `from`; returns false when another request moved it first.
struct Move
{
    std::string from;
    std::string to;
    std::string byUserId;
    std::int64_t at = 0;
    std::optional<std::string> rejectionReason;
    std::optional<std::string> cancellationReason;
};
bool moveStatus(Connection& db, const TenantScope& scope, const std::string& advanceId,
                const Move& move);

// approved -> disbursed with the full amount owed; false when no longer approved.
bool markDisbursed(Connection& db, const TenantScope& scope, const std::string& advanceId,
                   const std::string& byUserId, std::int64_t at);

// Sets the balance (and the status that follows from it) after a payment;
// false when the balance changed since it was read.
bool setBalance(Connection& db, const TenantScope& scope, const std::string& advanceId,
                Amount expectedRemaining, const Balance& balance, std::int64_t at);

struct NewLedgerEntry
{
    std::string advanceId;
    std::string type;
    Amount amount = 0;
    std::optional<std::string> note;
    std::string createdBy;
    std::int64_t createdAt = 0;
};
// Returns the new entry's id.
std::string addLedgerEntry(Connection& db, const TenantScope& scope,
                           const NewLedgerEntry& entry);

} // namespace lumora::service::cash_advances::store
