#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The roles editor's decisions over plain values: which keys a list may hold,
// the name a role may have, and what a custom role starts with.
namespace lumora::service::roles {

// A whole list of keys as sent: text only, each a known key; duplicates are
// dropped and the catalogue's display order is kept. A refusal names the key.
struct KeyListCheck
{
    std::optional<std::vector<std::string>> keys;
    std::string message; // set when refused
};
KeyListCheck checkPermissionList(const nlohmann::json& value);
KeyListCheck checkModuleList(const nlohmann::json& value);

// A role name: 2 to 60 characters once trimmed.
struct NameCheck
{
    std::optional<std::string> name;
    std::string message;
};
NameCheck checkName(const std::string& typed);

// A custom role starts able to see the home screen and its own profile and
// allowed nothing; its reset goes back there.
std::vector<std::string> customStartModules();

// The organization stays manageable while one active member can still reach
// the roles editor and change roles there.
inline constexpr const char* kManagePermission = "role.manage";
inline constexpr const char* kRolesModule = "roles";
bool keepsManagement(const std::vector<std::string>& permissions,
                     const std::vector<std::string>& modules);

} // namespace lumora::service::roles
