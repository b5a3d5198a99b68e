#pragma once

#include <nlohmann/json.hpp>

namespace lumora::service {

class RequestContext;

// The CurrentUser record of GET /api/me for the signed-in caller: login,
// profile, disabled flag, active organization, memberships, role,
// permissions, modules and employee record.
nlohmann::json currentUserJson(const RequestContext& ctx);

} // namespace lumora::service
