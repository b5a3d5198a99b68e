#pragma once

namespace lumora::service {

class Router;
struct Services;

// GET /api/notifications and POST /api/notifications/read: the caller's own
// inbox in the active organization.
void registerNotificationRoutes(Router& router, Services& services);

} // namespace lumora::service
