#pragma once

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading and writing attendance records, their selfies, corrections and the
// answers kept for repeated clock events. Every query is limited to one
// organization; callers run writes inside their own transaction.
namespace lumora::service::attendance::store {

// What a clock event leaves on a record.
struct Event
{
    std::int64_t at = 0;
    std::optional<std::int64_t> deviceAt;
    double latitude = 0;
    double longitude = 0;
    double accuracyM = 0;
    std::optional<double> distanceM;
    bool geofenceOk = false;
    bool accuracyOk = false;
    bool hasSelfie = false;
    std::vector<std::string> flags;
};

struct Record
{
    std::string id;
    std::string employeeId;
    std::string employeeDisplayName;
    std::string branchId;
    std::string branchName;
    std::string branchTimezone;
    std::string localDate;
    std::string status;
    int score = 0;
    bool mealEligible = false;
    std::int64_t mealAllowanceAmount = 0;
    // A generated absence has no clock-in; its position is 0, 0 with accuracy 0.
    std::optional<std::int64_t> clockInAt;
    Event clockIn;
    std::optional<Event> clockOut;
    bool needsReview = false;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;

    bool open() const { return clockInAt && !clockOut; }
};

struct Filter
{
    std::optional<std::string> onlyEmployeeId; // a caller who sees only his own records
    std::optional<std::string> from;           // local dates, inclusive
    std::optional<std::string> to;
    std::optional<std::string> employeeId;
    std::optional<std::string> branchId;
    std::optional<std::string> status;
    std::optional<bool> needsReview;
    int limit = 200;
};

struct Counts
{
    std::int64_t total = 0;
    std::int64_t present = 0;
    std::int64_t late = 0;
    std::int64_t halfDay = 0;
    std::int64_t absent = 0;
    std::int64_t needsReview = 0;
};

std::optional<Record> find(Connection& db, const TenantScope& scope,
                           const std::string& id);

// Moves on with every change to the organization's record lists (0 before any).
std::int64_t listVersion(Connection& db, const TenantScope& scope);

// The organization and filter as text: equal lists give equal keys.
std::string listKey(const TenantScope& scope, const Filter& filter);

// Newest day first, then latest clock-in; at most filter.limit.
std::vector<Record> list(Connection& db, const TenantScope& scope, const Filter& filter);

// Over every record the filter matches, regardless of its limit.
Counts count(Connection& db, const TenantScope& scope, const Filter& filter);

std::optional<Record> forDay(Connection& db, const TenantScope& scope,
                             const std::string& employeeId, const std::string& localDate);

// The employee's latest record still waiting for a clock-out.
std::optional<Record> latestOpen(Connection& db, const TenantScope& scope,
                                 const std::string& employeeId);

struct NewRecord
{
    std::string employeeId;
    std::string branchId;
    std::string localDate;
    std::string status;
    int score = 0;
    bool mealEligible = false;
    std::int64_t mealAllowanceAmount = 0;
    std::optional<Event> clockIn; // none: an absence
    bool needsReview = false;
    std::int64_t now = 0;
};
std::string insert(Connection& db, const TenantScope& scope, const NewRecord& record);

// Only while the record is still open; false when it was closed meanwhile.
bool setClockOut(Connection& db, const TenantScope& scope, const std::string& recordId,
                 const Event& clockOut, bool needsReview, std::int64_t now);

void setFlagsAndReview(Connection& db, const TenantScope& scope, const std::string& recordId,
                       const std::vector<std::string>& clockInFlags,
                       const std::vector<std::string>& clockOutFlags, bool needsReview,
                       std::int64_t now);

// The fields a correction may change, as they stand before and after it.
struct Snapshot
{
    std::string status;
    std::optional<std::int64_t> clockInAt;
    std::optional<std::int64_t> clockOutAt;
    bool mealEligible = false;
    int score = 0;
    bool clockInGeofenceOk = false;
    bool clockInAccuracyOk = false;
    std::optional<bool> clockOutGeofenceOk;
    std::optional<bool> clockOutAccuracyOk;
};
Snapshot snapshotOf(const Record& record);
// Stored and sent in the same form (instants as UTC text).
nlohmann::json snapshotJson(const Snapshot& snapshot);

// Writes the corrected fields; a removed clock-out clears the whole clock-out
// side, selfie included.
void applyCorrection(Connection& db, const TenantScope& scope, const Record& record,
                     const Snapshot& next,
                     const std::vector<std::string>& clockInFlags,
                     const std::vector<std::string>& clockOutFlags, std::int64_t now);

struct Adjustment
{
    std::string id;
    Snapshot previous;
    Snapshot next;
    std::string actorUserId;
    std::optional<std::string> actorDisplayName;
    std::string reason;
    std::int64_t createdAt = 0;
};
void addAdjustment(Connection& db, const TenantScope& scope, const std::string& recordId,
                   const Adjustment& adjustment);
// Oldest first.
std::vector<Adjustment> adjustments(Connection& db, const TenantScope& scope,
                                    const std::string& recordId);

void saveSelfie(Connection& db, const TenantScope& scope, const std::string& employeeId,
                const std::string& recordId, const std::string& kind, const std::string& checksum,
                const std::string& bytes, std::int64_t now);
void removeSelfie(Connection& db, const TenantScope& scope, const std::string& recordId,
                  const std::string& kind);
std::optional<std::string> selfie(Connection& db, const TenantScope& scope,
                                  const std::string& recordId, const std::string& kind);
// Whether the employee already sent these photo bytes for an event.
bool selfieSeen(Connection& db, const TenantScope& scope, const std::string& employeeId,
                const std::string& checksum);

struct KeptAnswer
{
    std::string action;
    int status = 0;
    std::string answer;
};
std::optional<KeptAnswer> keptAnswer(Connection& db, const TenantScope& scope,
                                     const std::string& employeeId,
                                     const std::string& idempotencyKey);
void keepAnswer(Connection& db, const TenantScope& scope, const std::string& employeeId,
                const std::string& idempotencyKey, const std::string& recordId,
                const KeptAnswer& answer, std::int64_t now);

// Open records of earlier days at least 16 hours after their clock-in go to a
// supervisor: REVIEW_REQUIRED on the clock-in and needsReview. Returns how many.
int escalateStaleOpen(Connection& db, const TenantScope& scope, std::int64_t now);

// Flag lists as stored (a JSON array of codes).
std::string flagsText(const std::vector<std::string>& flags);
std::vector<std::string> flagsFrom(const std::string& text);

} // namespace lumora::service::attendance::store
