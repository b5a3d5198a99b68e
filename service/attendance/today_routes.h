#pragma once

namespace lumora::service {
class Router;
}

namespace lumora::service::attendance {

// GET today (the caller's own state) and preview (what a clock-in would get).
void registerTodayRoutes(Router& router);

} // namespace lumora::service::attendance
