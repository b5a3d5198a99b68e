#pragma once

namespace lumora::service {

class Router;

// /api/platform/users/{id}..., /api/platform/owners and
// /api/platform/bootstrap: what operators do to login accounts, who is an
// operator, and how the first one comes to be.
void registerAccountConsoleRoutes(Router& router);

} // namespace lumora::service
