#pragma once

namespace lumora::service {

class Router;
struct Services;

// Under /api/auth: sign-in, sign-up, sign-out, password reset.
void registerAuthRoutes(Router& router, Services& services);

} // namespace lumora::service
