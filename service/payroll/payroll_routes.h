#pragma once

namespace lumora::service {

class Router;
struct Services;

void registerPayrollRoutes(Router& router, Services& services);

namespace payroll {
// The three groups of payroll endpoints, each in its own file.
void registerPeriodRoutes(Router& router);
void registerAdjustmentRoutes(Router& router);
void registerBonusRoutes(Router& router);
} // namespace payroll

} // namespace lumora::service
