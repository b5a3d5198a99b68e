/*
 * Wires up the attendance HTTP routes by passing the router to the record, clock and today
 * registration functions, in that order.
 */
#include "service/attendance/attendance_routes.h"

#include "service/attendance/clock_routes.h"
#include "service/attendance/record_routes.h"
#include "service/attendance/today_routes.h"

namespace lumora::service {

void registerAttendanceRoutes(Router& router, Services& services)
{
    (void)services;
    attendance::registerRecordRoutes(router);
    attendance::registerClockRoutes(router);
    attendance::registerTodayRoutes(router);
}

} // namespace lumora::service
