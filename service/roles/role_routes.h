#pragma once

namespace lumora::service {

class Router;
struct Services;

// The roles editor's endpoints: list with the catalogue, create, change,
// reset to the template, delete.
void registerRoleRoutes(Router& router, Services& services);

} // namespace lumora::service
