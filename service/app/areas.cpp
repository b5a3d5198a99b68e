#include "service/app/areas.h"

#include "service/account/account_routes.h"
#include "service/app/downloads.h"
#include "service/attendance/attendance_routes.h"
#include "service/auth/auth_routes.h"
#include "service/branches/branch_routes.h"
#include "service/cash_advances/cash_advance_routes.h"
#include "service/employees/employee_routes.h"
#include "service/organization/organization_routes.h"
#include "service/platform/platform_routes.h"
#include "service/transactions/transaction_routes.h"

namespace lumora::service {

void registerAreas(Router& router, Services& services)
{
    registerAuthRoutes(router, services);
    registerAccountRoutes(router, services);
    registerOrganizationRoutes(router, services);
    registerDownloadRoutes(router, services);
    registerEmployeeRoutes(router, services);
    registerCashAdvanceRoutes(router, services);
    registerBranchRoutes(router, services);
    registerAttendanceRoutes(router, services);
    registerTransactionRoutes(router, services);
    registerPlatformRoutes(router, services);
}

} // namespace lumora::service
