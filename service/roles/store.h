#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

// Every statement over the organization's roles. Permission and module rows
// are reached only through a role of the scope's organization.
namespace lumora::service::roles::store {

struct Role
{
    std::string id;
    std::string name;
    std::string slug;
    bool isSystem = false;
    bool assignable = true;
    int memberCount = 0; // logins holding it and employees without a login meant for it
    std::vector<std::string> permissions;
    std::vector<std::string> modules;
};

// Built-in roles first, in their template order, then custom ones by age.
std::vector<Role> list(Connection& db, const TenantScope& scope);
std::optional<Role> find(Connection& db, const TenantScope& scope, const std::string& id);

std::string insertCustom(Connection& db, const TenantScope& scope, const std::string& name,
                         const std::vector<std::string>& modules, std::int64_t now);
void rename(Connection& db, const TenantScope& scope, const std::string& id,
            const std::string& name);
void replaceLists(Connection& db, const TenantScope& scope, const std::string& id,
                  const std::vector<std::string>& permissions,
                  const std::vector<std::string>& modules);
void remove(Connection& db, const TenantScope& scope, const std::string& id);

// Active members whose role holds `permission` and shows `module`.
int activeMembersWith(Connection& db, const TenantScope& scope, const std::string& permission,
                      const std::string& module);

} // namespace lumora::service::roles::store
