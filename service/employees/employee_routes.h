#pragma once

namespace lumora::service {

class Router;
struct Services;

// The staff list and detail, creating and changing employees with their pay
// schemes, photos, switching employees off and on, and their logins.
void registerEmployeeRoutes(Router& router, Services& services);

} // namespace lumora::service
