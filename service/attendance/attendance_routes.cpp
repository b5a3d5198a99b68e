#include "service/attendance/attendance_routes.h"

#include "service/attendance/record_routes.h"

namespace lumora::service {

void registerAttendanceRoutes(Router& router, Services& services)
{
    (void)services;
    attendance::registerRecordRoutes(router);
}

} // namespace lumora::service
