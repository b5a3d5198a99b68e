#pragma once

#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Every organization as the console sees it: plan, limits, usage and dates.
// Counts and dates only; nothing of the organizations' records.
namespace lumora::service::platform {

struct Usage
{
    int employees = 0; // active employee records
    int branches = 0;  // active branches
    int members = 0;   // active memberships
};

struct OrganizationRecord
{
    std::string id;
    std::string name;
    bool active = true;
    std::string plan;
    std::string segment;
    std::string subscriptionStatus;
    int employeeLimit = 0;
    int branchLimit = 0;
    Usage usage;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
    std::optional<std::int64_t> suspendedAt;
    std::optional<std::string> suspendedReason;
    std::string timezone;
    std::string locale;
    std::optional<std::string> lastActive; // none: never active
};

// Newest first.
std::vector<OrganizationRecord> listOrganizations(Connection& db, const PlatformScope& scope);

nlohmann::json organizationJson(const OrganizationRecord& org);

struct UserRecord
{
    std::string id;
    std::string displayName;
    std::string email;
    std::string kind; // "owner", "member", "orphan"
    std::optional<std::string> organizationId;
    std::optional<std::string> organizationName;
    std::optional<std::string> role;
    std::optional<std::string> membershipStatus;
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> lastSeenAt;
    int activeSessions = 0;
};

// Accounts whose name or e-mail holds the text (ignoring case), newest
// first, at most `limit`; every account without a text.
std::vector<UserRecord> searchUsers(Connection& db, const PlatformScope& scope,
                                    const std::optional<std::string>& text, int limit,
                                    std::int64_t now);

// One account as the list describes it; none when there is no such account.
std::optional<UserRecord> findUser(Connection& db, const PlatformScope& scope,
                                   const std::string& userId, std::int64_t now);

nlohmann::json userJson(const UserRecord& user);

} // namespace lumora::service::platform
