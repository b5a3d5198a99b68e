#pragma once

#include "service/platform/directory.h"
#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The console's overview figures: key counts of a range against the range
// before it, the daily series, what needs attention, the plan and segment
// mix and the latest console actions.
namespace lumora::service::platform {

// The things an operator may want to act on, in the console's order.
inline constexpr const char* kAttentionKinds[] = {"suspended", "at_limit", "past_due",
                                                  "near_limit", "quiet", "orphans"};

// The attention kinds an organization falls under on `today`; suspended
// excludes the others.
std::vector<std::string> attentionOf(const OrganizationRecord& org, const std::string& today);

nlohmann::json statsJson(Connection& db, const PlatformScope& scope, int rangeDays,
                         const std::string& today);

} // namespace lumora::service::platform
