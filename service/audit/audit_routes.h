#pragma once

namespace lumora::service {

class Router;
struct Services;

// GET /api/audit-logs and GET /api/audit-logs/{id}: the organization's history,
// read-only.
void registerAuditRoutes(Router& router, Services& services);

} // namespace lumora::service
