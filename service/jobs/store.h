#pragma once

#include "service/jobs/shares.h"
#include "service/store/database.h"
#include "service/store/money.h"
#include "service/store/tenant_scope.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading and writing jobs, their assignments, receipt photos and the jobs
// setting. Every query is limited to the organization of the scope; callers
// run the writes inside their own transaction.
namespace lumora::service::jobs::store {

struct Assignment
{
    std::string id;
    std::string employeeId;
    std::string employeeDisplayName;
    int allocationPercent = 0;
    Amount allocatedAmount = 0;
    Amount employeeShareAmount = 0;
    ShareTerms terms;
};

struct Job
{
    std::string id;
    std::optional<std::string> branchId;
    std::optional<std::string> branchName;
    std::string localDate;
    std::string status;
    std::string description;
    Amount grossLaborAmount = 0;
    Amount employeeShareAmount = 0;
    Amount companyShareAmount = 0;
    std::optional<std::string> receiptNumber;
    std::optional<std::string> receiptDate;
    bool hasReceipt = false;
    std::optional<std::string> cancellationReason;
    std::optional<std::string> rejectionReason;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
    std::vector<Assignment> assignments; // in the order they were recorded
};

// Whose jobs a caller sees: all of the organization's, or those he is
// assigned to (none for a caller without an employee record).
struct Visibility
{
    bool wholeOrganization = false;
    std::string ownEmployeeId;
};

struct Filter
{
    std::optional<std::string> from; // local dates, inclusive
    std::optional<std::string> to;
    std::optional<std::string> employeeId; // jobs this employee shares in
    std::optional<std::string> status;
    int limit = 100;
};

std::optional<Job> find(Connection& db, const TenantScope& scope, const std::string& id);

// Newest working day first, then newest recorded first.
std::vector<Job> list(Connection& db, const TenantScope& scope, const Visibility& visibility,
                      const Filter& filter);

struct NewJob
{
    std::optional<std::string> branchId;
    std::string localDate;
    std::string status;
    std::string description;
    Amount grossLaborAmount = 0;
    std::optional<std::string> receiptNumber;
    std::optional<std::string> receiptDate;
    bool recordedForSelf = false;
    std::string createdBy; // "" for seeded jobs
    std::int64_t createdAt = 0;
    // Allocated and share amounts are computed here with divideLabor.
    std::vector<std::pair<std::string, ShareInput>> assignments; // employee id, terms
};

std::string insert(Connection& db, const TenantScope& scope, const NewJob& job);

// A job's version after a change made at `now`: strictly later than the one
// it replaces, so two changes in the same millisecond still differ.
std::int64_t nextVersion(std::int64_t previous, std::int64_t now);

// Writes description and receipt fields and the labour charge with the
// assignments' amounts divided anew. False when the job's version is no
// longer `expectedVersion`.
struct Details
{
    std::string description;
    std::optional<std::string> receiptNumber;
    std::optional<std::string> receiptDate;
    Amount grossLaborAmount = 0;
};
bool saveEdit(Connection& db, const TenantScope& scope, const Job& job, const Details& details,
              std::int64_t newVersion);

// A status move made by a decision. The row changes only while it still has
// `from`; returns false when another request moved it first.
struct Move
{
    std::string from;
    std::string to;
    std::string byUserId;
    std::int64_t at = 0;
    std::optional<std::string> reason; // rejection or cancellation
};
bool moveStatus(Connection& db, const TenantScope& scope, const Job& job, const Move& move);

// Stores (or replaces) the receipt photo and moves the job's version.
void saveReceipt(Connection& db, const TenantScope& scope, const Job& job,
                 const std::string& jpegBytes, const std::string& byUserId, std::int64_t at);
std::optional<std::string> receipt(Connection& db, const TenantScope& scope,
                                   const std::string& jobId);

bool autoAcceptOwn(Connection& db, const TenantScope& scope);
void setAutoAcceptOwn(Connection& db, const TenantScope& scope, bool on, std::int64_t at);

} // namespace lumora::service::jobs::store
