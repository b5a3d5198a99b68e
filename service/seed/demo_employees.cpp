/*
 * Completes the demo workshop's staff. It first adds a wash-bay helper with no login, then walks a
 * fixed staff table in order: it fills each employee's profile, adds a pay scheme starting on the
 * hire date, and gives some logins an avatar. A final scheme for the cashier starts thirty days
 * back, after her hire-date scheme. Employees with logins are found through ctx by e-mail, and the
 * helper by the id returned when he was added.
 */
#include "service/seed/demo_employees.h"

#include "service/account/avatars.h"
#include "service/employees/compensations.h"
#include "service/employees/employees.h"
#include "service/organization/catalog.h"
#include "service/organization/organizations.h"
#include "service/seed/demo_selfies.h"
#include "service/seed/seed.h"
#include "service/store/calendar.h"

namespace lumora::service {

namespace {

using employees::JobRate;
using employees::Scheme;

struct DemoStaff
{
    const char* email; // "" for the helper without a login
    const char* phone;
    const char* code;
    int hiredDaysAgo;
    std::optional<std::int64_t> mealAllowance;
    Scheme scheme; // effectiveFrom filled from hiredDaysAgo
};

// A fixed-type scheme carrying only a salary; its start date stays empty until the loop sets it
// from the hire date.
Scheme fixed(std::int64_t salary)
{
    return {"", "fixed", salary, 0, "", std::nullopt, {}};
}

// Stores the complement of each given percentage: an employeeShare of 40 becomes 60, and a rate
// given as Overhaul 60 becomes 40.
Scheme shares(const char* type, std::int64_t salary, int employeeShare,
              std::vector<std::pair<const char*, int>> rates)
{
    Scheme s{"", type, salary, 100 - employeeShare, "", std::nullopt, {}};
    for (const auto& [name, employeePercent] : rates)
        s.jobRates.push_back(JobRate{"", name, 100 - employeePercent});
    return s;
}

} // namespace

void seedDemoEmployees(SeedContext& ctx)
{
    const std::string org = ctx.organizationId();
    const TenantScope scope = ctx.demoScope();
    const std::string today = localDate(kDemoTimezone, ctx.now);

    // The helper at the wash bay has no login: the owner records his days.
    organizations::NewEmployee helper;
    helper.branchId = ctx.branchId(kDemoMainBranch);
    helper.displayName = "Rudi Hartono";
    const std::string helperId = organizations::addEmployee(ctx.db, org, helper, ctx.now);

    const std::vector<DemoStaff> staff = {
        // The owner draws no wage: his pay is left unset.
        {"owner@bengkel-maju.test", "0811-2000-100", "BM-01", 900, std::nullopt, {}},
        {"supervisor@bengkel-maju.test", "0812-3456-7001", "BM-02", 700, 20000, fixed(150000)},
        {"kasir@bengkel-maju.test", "0812-3456-7002", "BM-03", 420, std::nullopt, fixed(100000)},
        {"budi@bengkel-maju.test", "0812-3456-7003", "BM-04", 540, std::nullopt,
         shares("hybrid", 80000, 40, {{"Servis", 50}, {"Overhaul", 60}})},
        {"sari@bengkel-maju.test", "0812-3456-7004", "BM-05", 300, std::nullopt,
         shares("percentage", 0, 50, {{"Bodi & cat", 45}, {"Spooring", 55}})},
        {"agus@bengkel-maju.test", "0812-3456-7005", "BM-06", 200, std::nullopt,
         shares("hybrid", 70000, 35, {{"Ganti oli", 30}})},
        {"nonaktif@bengkel-maju.test", "0812-3456-7006", "BM-07", 380, std::nullopt, fixed(90000)},
        {"", "0813-1111-2222", "BM-08", 60, std::nullopt,
         shares("percentage", 0, 40, {{"Cuci", 50}})},
    };
    const std::string mechanicRole =
        organizations::roleId(ctx.db, org, std::string(catalog::kEmployeeSlug));
    int person = 0;
    for (const auto& s : staff) {
        // An empty e-mail (its first character is the terminator) selects the helper added above.
        const std::string id = *s.email ? ctx.employeeId(s.email) : helperId;
        // The lookup is dereferenced, so every id resolved here must already have an employee
        // record in this tenant.
        auto employee = *employees::find(ctx.db, scope, id);
        employees::Profile profile = employees::profileOf(employee);
        profile.phone = s.phone;
        profile.employeeCode = s.code;
        profile.hiredOn = addDays(today, -s.hiredDaysAgo);
        profile.mealAllowanceAmount = s.mealAllowance;
        // A role already on the profile is kept; only employees without one get the role found by
        // catalog::kEmployeeSlug.
        if (!profile.roleId)
            profile.roleId = mechanicRole;
        employees::saveProfile(ctx.db, scope, id, profile);

        // The owner's default Scheme has an empty type, so he gets no scheme.
        if (!s.scheme.type.empty()) {
            Scheme scheme = s.scheme;
            scheme.effectiveFrom = *profile.hiredOn;
            employees::addScheme(ctx.db, scope, id, scheme, ctx.now);
        }
        // Odd table positions with a login get an avatar: the supervisor (1), Budi (3) and Agus
        // (5). Position 7 is the helper, added without a userId, so he is skipped.
        if (employee.userId && person % 2 == 1)
            avatars::save(ctx.db, *employee.userId, "image/jpeg",
                          demoSelfie(person, 7000 + static_cast<std::uint32_t>(person)), ctx.now);
        ++person;
    }

    // The cashier got a raise a month ago: her history shows the earlier pay
    // ending the day before.
    employees::addScheme(ctx.db, scope, ctx.employeeId("kasir@bengkel-maju.test"),
                         {"", "fixed", 120000, 0, addDays(today, -30),
                          std::nullopt, {}},
                         ctx.now);
}

} // namespace lumora::service
