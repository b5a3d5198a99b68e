#pragma once

namespace lumora::service {

class Router;
struct Services;

// Records, review and corrections; clock-in and clock-out; today and preview.
void registerAttendanceRoutes(Router& router, Services& services);

} // namespace lumora::service
