#pragma once

namespace lumora::service {

class Router;
struct Services;

// /api/platform: the operators' console. Overview figures (stats), the
// console activity log, the system status, and the organization and user
// lists the console's frame searches. Operators only.
void registerPlatformRoutes(Router& router, Services& services);

} // namespace lumora::service
