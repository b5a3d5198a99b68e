#pragma once

namespace lumora::service {
class Router;
}

namespace lumora::service::attendance {

// POST clock-in and clock-out; GET today and preview.
void registerClockRoutes(Router& router);

} // namespace lumora::service::attendance
