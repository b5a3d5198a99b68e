#pragma once

namespace lumora::service {

class Router;
struct Services;

// Switching employees off and on, and their login accounts.
void registerLoginRoutes(Router& router, Services& services);

} // namespace lumora::service
