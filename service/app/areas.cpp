/*
 * Wires every business area into one Router. Each area's registerXRoutes call receives the shared
 * Services. The assistant endpoint instead receives a registry of read-only tools gathered from
 * five areas. The calls run in the listed order, which is the order the routes are recorded in.
 */
#include "service/app/areas.h"

#include "service/account/account_routes.h"
#include "service/assistant/mcp_routes.h"
#include "service/attendance/assistant_tools.h"
#include "service/cash_advances/assistant_tools.h"
#include "service/employees/assistant_tools.h"
#include "service/transactions/assistant_tools.h"
#include "service/app/downloads.h"
#include "service/attendance/attendance_routes.h"
#include "service/audit/audit_routes.h"
#include "service/auth/auth_routes.h"
#include "service/branches/branch_routes.h"
#include "service/cash_advances/cash_advance_routes.h"
#include "service/employees/employee_routes.h"
#include "service/jobs/job_routes.h"
#include "service/notifications/notification_routes.h"
#include "service/roles/role_routes.h"
#include "service/organization/organization_routes.h"
#include "service/payroll/assistant_tools.h"
#include "service/payroll/payroll_routes.h"
#include "service/platform/platform_routes.h"
#include "service/reports/report_routes.h"
#include "service/transactions/transaction_routes.h"

namespace lumora::service {

namespace {

// The read-only tools outside assistants may call over /mcp: one line per
// area that offers some (service/<area>/assistant_tools.h).
assistant::ToolRegistry assistantTools()
{
    // A fresh registry is filled and returned by value; each area adds its own tools through its
    // registerAssistantTools.
    assistant::ToolRegistry tools;
    employees::registerAssistantTools(tools);
    attendance::registerAssistantTools(tools);
    cash_advances::registerAssistantTools(tools);
    transactions::registerAssistantTools(tools);
    payroll::registerAssistantTools(tools);
    return tools;
}

} // namespace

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
    registerJobRoutes(router, services);
    // The assistant routes get only the tool registry, not Services; assistantTools() runs once
    // here.
    assistant::registerAssistantRoutes(router, assistantTools());
    registerReportRoutes(router, services);
    registerPayrollRoutes(router, services);
    registerAuditRoutes(router, services);
    registerNotificationRoutes(router, services);
    registerRoleRoutes(router, services);
}

} // namespace lumora::service
