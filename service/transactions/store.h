#pragma once

#include "service/store/database.h"
#include "service/store/tenant_scope.h"
#include "service/transactions/rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading and writing till transactions. Every function is limited to one
// organization; callers run the writes inside their own transaction.
namespace lumora::service::transactions::store {

struct Transaction
{
    std::string id;
    std::string number;
    std::string status;
    std::string paymentType;
    Amount amount = 0;
    std::optional<std::string> note;
    std::int64_t createdAt = 0;
    std::string localDate;
    std::string employeeId;
    std::string employeeDisplayName;
    std::optional<std::string> branchId;
    std::optional<std::string> branchName;
    std::optional<std::string> voidReason;
    std::optional<std::int64_t> voidedAt;
};

struct Filter
{
    std::optional<std::string> from; // business days, inclusive
    std::optional<std::string> to;
    std::optional<std::string> branchId;
    std::optional<std::string> paymentType;
    std::optional<std::string> status;
    int limit = 50;
};

std::optional<Transaction> find(Connection& db, const TenantScope& scope, const std::string& id);

// Latest first: business day, then the day's receipt sequence.
std::vector<Transaction> list(Connection& db, const TenantScope& scope, const Filter& filter);

// The period's figures over the filter (the limit aside); voided
// transactions count for nothing.
Summary summarize(Connection& db, const TenantScope& scope, const Filter& filter);

// The branch a transaction recorded by this employee belongs to: his own, or
// for someone without one the organization's oldest active branch.
std::optional<std::string> branchFor(Connection& db, const TenantScope& scope,
                                     const std::string& employeeId);

struct NewTransaction
{
    std::string employeeId;
    std::optional<std::string> branchId;
    std::string localDate;
    std::string paymentType;
    Amount amount = 0;
    std::optional<std::string> note;
    std::string createdBy; // "" for seeded rows
    std::int64_t createdAt = 0;
};

// Gives the transaction the next receipt number of its business day. Must
// run inside an IMMEDIATE transaction, so no other recording reads the same
// last number in between.
std::string insert(Connection& db, const TenantScope& scope, const NewTransaction& transaction);

struct Changes
{
    std::optional<std::string> paymentType;
    std::optional<Amount> amount;
    std::optional<std::string> note; // "" clears
    std::string byUserId;
    std::int64_t at = 0;
};
// Changes a posted transaction; false when it is voided (or gone).
bool update(Connection& db, const TenantScope& scope, const std::string& id, const Changes& changes);

// posted -> voided; false when it was voided already (or is gone).
bool markVoided(Connection& db, const TenantScope& scope, const std::string& id,
                const std::string& reason, const std::string& byUserId, std::int64_t at);

} // namespace lumora::service::transactions::store
