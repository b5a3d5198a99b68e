#pragma once

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <optional>
#include <string>
#include <vector>

// Employee records as other areas read them. Every query is limited to one
// organization.
namespace lumora::service::employees {

struct Named
{
    std::string id;
    std::string name;
};

struct Employee
{
    std::string id;
    std::string displayName;
    std::string status; // "active" or "disabled"
    std::optional<std::string> employeeCode;
    std::optional<Named> role;   // through the login's membership; none without a login
    std::optional<Named> branch; // home branch
    bool attendanceRequired = true;
    bool countsAsStaff = true;
    bool hasLogin = false;
};

std::optional<Employee> find(Connection& db, const TenantScope& scope,
                             const std::string& employeeId);

// Every employee of the organization, disabled ones included, by name.
std::vector<Employee> list(Connection& db, const TenantScope& scope);

struct RoleSummary
{
    std::string id;
    std::string name;
    std::string slug;
    bool assignable = true;
};

std::vector<RoleSummary> roles(Connection& db, const TenantScope& scope);

} // namespace lumora::service::employees
