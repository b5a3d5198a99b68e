#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/store/database.h"

namespace lumora::service {

struct EmployeeRef
{
    std::string id;
    std::string branchId; // empty: no branch
    int attendanceRequired = 1;
};

// The caller's membership in the active organization: role, permissions,
// zone and employee record. Handlers see it through a gate's Member, whose
// TenantScope (not this organizationId) is what store functions take.
struct Tenant
{
    std::string userId;
    std::string organizationId;
    std::string organizationName;
    std::string timezone;
    std::string membershipId;
    std::string membershipStatus; // "active" or "disabled"
    bool organizationSuspended = false; // by the service's operators
    std::string roleId;
    std::string roleName;
    std::string roleSlug;
    std::vector<std::string> permissions; // sorted
    std::vector<std::string> modules;     // sorted
    std::optional<EmployeeRef> employee;

    bool disabled() const { return membershipStatus == "disabled"; }
    bool holds(std::string_view permission) const;
};

// The membership in preferredOrganizationId, or, when the user does not (or no
// longer) belong there, the user's oldest membership; nothing without any.
std::optional<Tenant> loadTenant(Connection& db, const std::string& userId,
                                 const std::string& preferredOrganizationId);

} // namespace lumora::service
