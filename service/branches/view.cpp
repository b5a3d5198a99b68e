/*
 * Builds the JSON a client sees for a branch. Plain fields are copied directly, unset optional
 * fields become null, and the rule is nested through ruleJson only when present.
 */
#include "service/branches/view.h"

#include "service/branches/rule_json.h"

namespace lumora::service::branches {

namespace {

// Turns an unset value into JSON null rather than dropping the key, so every key except rule
// always appears.
template <typename T>
nlohmann::json optional(const std::optional<T>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

nlohmann::json branchJson(const Branch& b)
{
    nlohmann::json out = {{"id", b.id},
                          {"name", b.name},
                          {"code", optional(b.code)},
                          {"address", optional(b.address)},
                          {"phone", optional(b.phone)},
                          {"timezone", b.timezone},
                          {"latitude", optional(b.latitude)},
                          {"longitude", optional(b.longitude)},
                          {"geofenceRadiusM", b.geofenceRadiusM},
                          {"maxGpsAccuracyM", b.maxGpsAccuracyM},
                          {"isActive", b.isActive}};
    if (b.rule)
        out["rule"] = ruleJson(*b.rule);
    return out;
}

} // namespace lumora::service::branches
