#pragma once

namespace lumora::service {

class Router;

// GET/PATCH /api/jobs/settings and GET /api/jobs/assignees.
void registerJobSettingRoutes(Router& router);

} // namespace lumora::service
