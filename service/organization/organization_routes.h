#pragma once

namespace lumora::service {

class Router;
struct Services;

// POST /api/organizations (onboarding) and GET /api/organizations/current.
void registerOrganizationRoutes(Router& router, Services& services);

} // namespace lumora::service
