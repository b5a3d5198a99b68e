#pragma once

namespace lumora::service {

class Router;
struct Services;

// The signed-in person's own record (GET /api/me), his profile and login, and
// the public privacy pages.
void registerAccountRoutes(Router& router, Services& services);

} // namespace lumora::service
