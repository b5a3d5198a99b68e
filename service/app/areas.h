#pragma once

namespace lumora::service {

class Router;
struct Services;

// Registers the routes of every business area (app/areas.cpp): the one list a
// new area adds its registerXRoutes call to.
void registerAreas(Router& router, Services& services);

} // namespace lumora::service
