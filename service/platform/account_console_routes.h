#pragma once

#include <string>

namespace lumora::service {

class Router;

// /api/platform/users/{id}... and /api/platform/owners: what operators do to
// login accounts and who is an operator; and how the first one comes to be.
void registerAccountConsoleRoutes(Router& router);

// POST /api/platform/bootstrap, open to any signed-in account, against the
// secret the service was started with (empty: closed). Registered by the
// service itself, which holds that setting.
void registerBootstrapRoute(Router& router, std::string secret);

} // namespace lumora::service
