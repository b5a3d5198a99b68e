#pragma once

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Employee records as every area reads them, and their changes. Every query
// is limited to one organization.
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
    std::optional<Named> role;   // the login's role, else the role meant for him
    std::optional<Named> branch; // home branch
    bool attendanceRequired = true;
    bool countsAsStaff = true;
    bool hasLogin = false;
    std::optional<std::string> email; // the login's address when he has one
    std::optional<std::string> phone;
    std::optional<std::string> hiredOn;
    std::optional<std::string> notes;
    std::optional<std::int64_t> mealAllowanceAmount; // none: the branch's amount
    std::optional<std::string> avatarVersion;
    std::optional<std::string> userId; // the login; never sent to clients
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
std::optional<RoleSummary> role(Connection& db, const TenantScope& scope,
                                const std::string& roleId);

// What the create and edit dialogs change.
struct Profile
{
    std::string displayName;
    std::optional<std::string> email;
    std::optional<std::string> phone;
    std::optional<std::string> employeeCode;
    std::optional<std::string> roleId;
    std::optional<std::string> branchId;
    std::optional<std::string> hiredOn;
    std::optional<std::string> notes;
    bool attendanceRequired = true;
    bool countsAsStaff = true;
    std::optional<std::int64_t> mealAllowanceAmount;

    bool operator==(const Profile&) const = default;
};
Profile profileOf(const Employee& employee);

std::string insert(Connection& db, const TenantScope& scope, const Profile& profile,
                   std::int64_t now);

// Writes the profile; with a login, its role goes to the membership as well.
// The login's e-mail address is changed by the caller (it may be taken).
void saveProfile(Connection& db, const TenantScope& scope,
                 const std::string& employeeId, const Profile& profile);

// Switches the employee and his membership on or off together.
void setStatus(Connection& db, const TenantScope& scope, const std::string& employeeId,
               const std::string& status);

// The photo of the employee's login, if any.
struct Avatar
{
    std::string contentType;
    std::string bytes;
};
std::optional<Avatar> avatar(Connection& db, const TenantScope& scope,
                             const std::string& employeeId);

} // namespace lumora::service::employees
