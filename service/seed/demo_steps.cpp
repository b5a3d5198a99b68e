/*
 * Lists the demo seed steps in the order runDemoSeed applies them. A step whose records a later
 * step looks up by natural key must come before that step. Once a step has run, its name is stored
 * in seed_steps.
 */
#include "service/seed/demo_attendance.h"
#include "service/seed/demo_cash_advances.h"
#include "service/seed/demo_employees.h"
#include "service/seed/demo_jobs.h"
#include "service/seed/demo_organization.h"
#include "service/seed/demo_payroll.h"
#include "service/seed/demo_platform.h"
#include "service/seed/demo_transactions.h"
#include "service/seed/seed.h"

namespace lumora::service {

const std::vector<SeedStep>& demoSeedSteps()
{
    // Append only; a step's name is its record in seed_steps, never rename one.
    static const std::vector<SeedStep> steps = {
        {"organization", seedDemoOrganization},
        {"cash_advances", seedDemoCashAdvances},
        {"attendance", seedDemoAttendance},
        {"transactions", seedDemoTransactions},
        {"employee_profiles", seedDemoEmployees},
        {"platform", seedDemoPlatform},
        {"jobs", seedDemoJobs},
        {"payroll", seedDemoPayroll},
    };
    return steps;
}

} // namespace lumora::service
