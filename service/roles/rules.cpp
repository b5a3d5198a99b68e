/*
 * Checks the role names and key lists sent to the roles editor, and holds the starting modules and
 * the management test. Both list checks share one template. It refuses at the first bad item, then
 * rebuilds the accepted list by walking the catalogue's order.
 */
#include "service/roles/rules.h"

#include "service/http/json_body.h"
#include "service/organization/catalog.h"

#include <algorithm>

namespace lumora::service::roles {

namespace {

template <class Known, class Ordered>
KeyListCheck checkKeys(const nlohmann::json& value, Known isKnown, const Ordered& order,
                       const char* what)
{
    if (!value.is_array())
        return {std::nullopt, std::string(what) + " harus berupa daftar."};
    std::vector<std::string> sent;
    for (const auto& item : value) {
        if (!item.is_string())
            return {std::nullopt, std::string(what) + " harus berupa daftar teks."};
        const std::string key = item.get<std::string>();
        if (!isKnown(key))
            return {std::nullopt, std::string(what) + " tidak dikenal: " + key.substr(0, 60)};
        sent.push_back(key);
    }
    std::vector<std::string> ordered;
    // Walking the catalogue instead of the sent list both sorts the keys and drops duplicates. For
    // example, sent [b, a, a] with order [a, b, c] gives [a, b]. An empty array passes as an empty
    // list.
    for (const auto& key : order) {
        if (std::find(sent.begin(), sent.end(), key) != sent.end())
            ordered.push_back(key);
    }
    return {ordered, {}};
}

} // namespace

KeyListCheck checkPermissionList(const nlohmann::json& value)
{
    std::vector<std::string> order;
    for (const auto& p : catalog::permissions())
        order.push_back(p.key);
    return checkKeys(
        value, [](const std::string& k) { return catalog::isPermission(k); }, order, "Izin");
}

KeyListCheck checkModuleList(const nlohmann::json& value)
{
    return checkKeys(
        value, [](const std::string& k) { return catalog::isModule(k); }, catalog::modules(),
        "Menu");
}

NameCheck checkName(const std::string& typed)
{
    const std::string name = trimmed(typed);
    const std::size_t length = characterCount(name);
    // Lengths 0 and 1 are refused, and so is 61; 2 and 60 pass. The trimmed name is what gets
    // kept.
    if (length < 2)
        return {std::nullopt, "Nama peran minimal 2 huruf."};
    if (length > 60)
        return {std::nullopt, "Nama peran maksimal 60 huruf."};
    return {name, {}};
}

std::vector<std::string> customStartModules()
{
    return {"home", "profile"};
}

bool keepsManagement(const std::vector<std::string>& permissions,
                     const std::vector<std::string>& modules)
{
    // Both are needed. The permission without the roles module, or the module without the
    // permission, gives false.
    return std::find(permissions.begin(), permissions.end(), kManagePermission) !=
               permissions.end() &&
           std::find(modules.begin(), modules.end(), kRolesModule) != modules.end();
}

} // namespace lumora::service::roles
