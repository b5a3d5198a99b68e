#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumora::service::catalog {

// Permission keys ("group.action") and module keys, in the display order the
// roles editor shows. Every key a handler checks must be listed here.
struct PermissionEntry
{
    std::string key;
    std::string group;
};

const std::vector<PermissionEntry>& permissions();
const std::vector<std::string>& modules();

bool isPermission(std::string_view key);
bool isModule(std::string_view key);

// The built-in roles every organization starts with. The client derives a
// person's role kind from the keys (organization.manage: owner/admin;
// attendance.review: supervisor; transactions + transaction.create: cashier;
// otherwise employee), so each template is chosen to land on its kind.
struct RoleTemplate
{
    std::string slug; // "admin" marks the owner role
    std::string name;
    bool assignable;  // may be given to employees
    std::vector<std::string> permissions;
    std::vector<std::string> modules;
};

const std::vector<RoleTemplate>& roleTemplates();
const RoleTemplate* roleTemplate(std::string_view slug);

inline constexpr std::string_view kOwnerSlug = "admin";
inline constexpr std::string_view kSupervisorSlug = "supervisor";
inline constexpr std::string_view kCashierSlug = "cashier";
inline constexpr std::string_view kEmployeeSlug = "mechanic";

} // namespace lumora::service::catalog
