#include "service/employees/employee_routes.h"

#include "service/employees/employees.h"
#include "service/http/gates.h"
#include "service/http/router.h"
#include "service/organization/organizations.h"

namespace lumora::service {

namespace {

nlohmann::json namedJson(const std::optional<employees::Named>& value)
{
    if (!value)
        return nullptr;
    return {{"id", value->id}, {"name", value->name}};
}

nlohmann::json employeeJson(const employees::Employee& e)
{
    return {{"id", e.id},
            {"displayName", e.displayName},
            {"employeeCode", e.employeeCode ? nlohmann::json(*e.employeeCode) : nullptr},
            {"role", namedJson(e.role)},
            {"branch", namedJson(e.branch)},
            {"status", e.status},
            {"attendanceRequired", e.attendanceRequired},
            {"countsAsStaff", e.countsAsStaff},
            {"hasLogin", e.hasLogin}};
}

Reply listEmployees(RequestContext& ctx)
{
    // The staff list serves the team screen and the pickers of the areas that
    // act for other people; holding any of these is enough.
    const Member member = requireAnyPermission(
        ctx, {"employee.view_all", "cash_advance.create_for_employee", "job.create_for_others"});
    auto list = nlohmann::json::array();
    auto roles = nlohmann::json::array();
    auto branches = nlohmann::json::array();
    {
        auto db = ctx.db();
        for (const auto& e : employees::list(*db, member.scope()))
            list.push_back(employeeJson(e));
        for (const auto& r : employees::roles(*db, member.scope()))
            roles.push_back(
                {{"id", r.id}, {"name", r.name}, {"slug", r.slug}, {"assignable", r.assignable}});
        for (const auto& b : organizations::branches(*db, member.scope()))
            branches.push_back({{"id", b.id}, {"name", b.name}, {"isActive", b.active}});
    }
    return Reply::json({{"employees", list}, {"roles", roles}, {"branches", branches}});
}

} // namespace

void registerEmployeeRoutes(Router& router, Services& services)
{
    (void)services;
    router.get("/api/employees", listEmployees);
}

} // namespace lumora::service
