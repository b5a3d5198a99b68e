/*
 * Registers the three groups of payroll endpoints on the router: periods, then adjustments, then
 * bonuses.
 */
#include "service/payroll/payroll_routes.h"

namespace lumora::service {

void registerPayrollRoutes(Router& router, Services& services)
{
    (void)services;
    payroll::registerPeriodRoutes(router);
    payroll::registerAdjustmentRoutes(router);
    payroll::registerBonusRoutes(router);
}

} // namespace lumora::service
