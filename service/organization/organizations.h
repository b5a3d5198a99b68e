#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

namespace lumora::service::organizations {

// The zones an organization may be in (WIB, WITA, WIT).
bool isSupportedTimezone(const std::string& zone);

// Creates the organization with its built-in roles (one per template).
// Returns the organization id. Runs inside the caller's transaction.
std::string create(Connection& db, const std::string& name, const std::string& timezone,
                   std::int64_t now);

// The id of the organization's role with that slug ("" when none).
std::string roleId(Connection& db, const std::string& organizationId,
                   const std::string& slug);

std::string addMember(Connection& db, const std::string& organizationId,
                      const std::string& userId, const std::string& roleId,
                      const std::string& status, std::int64_t now);

// Ends the user's membership in the organization.
void removeMember(Connection& db, const TenantScope& scope, const std::string& userId);

// How many organizations besides this one the user belongs to.
int otherMembershipCount(Connection& db, const TenantScope& scope, const std::string& userId);

void rename(Connection& db, const TenantScope& scope, const std::string& name);

struct NewEmployee
{
    std::string userId;   // "" for staff without a login
    std::string branchId; // "" for none
    std::string displayName;
    int attendanceRequired = 1;
    std::string status = "active";
};

std::string addEmployee(Connection& db, const std::string& organizationId,
                        const NewEmployee& employee, std::int64_t now);

std::string addBranch(Connection& db, const std::string& organizationId,
                      const std::string& name, const std::string& timezone, std::int64_t now);

// Creates an organization whose owner is the user: built-in roles, the owner
// membership, an employee record for the owner (exempt from attendance), and
// makes it the user's active organization. One transaction.
std::string createWithOwner(Connection& db, const std::string& name,
                            const std::string& timezone, const std::string& userId,
                            const std::string& ownerDisplayName, std::int64_t now);

struct Branch
{
    std::string id;
    std::string name;
    std::string timezone;
    bool active = true;
};

std::vector<Branch> branches(Connection& db, const TenantScope& scope);

} // namespace lumora::service::organizations
