#pragma once

namespace lumora::service {

class Router;
struct Services;

// GET /api/employees: the organization's employees with its roles and branches.
void registerEmployeeRoutes(Router& router, Services& services);

} // namespace lumora::service
