/*
 * Builds the fixed permission catalogue, the module catalogue and the built-in role templates.
 * Each is built once, on first use, into a function-local static, so callers get references that
 * stay valid for the program's life. Permission keys come from expanding group and action pairs
 * into "group.action", and the templates draw on those keys; the owner template takes every
 * permission and every module. isPermission and isModule scan those lists linearly, and
 * roleTemplate returns a pointer into the static template list, or null.
 */
#include "service/organization/catalog.h"

#include <algorithm>

namespace lumora::service::catalog {

namespace {

std::vector<PermissionEntry> buildPermissions()
{
    // The order of groups and actions here is the display order, and the expansion below keeps it.
    // For example, {"branch", {"view", ...}} yields "branch.view" with group "branch", ahead of
    // the other branch keys.
    const std::vector<std::pair<std::string, std::vector<std::string>>> groups = {
        {"organization", {"manage"}},
        {"branch", {"view", "create", "update", "archive"}},
        {"employee", {"view_all", "create", "update", "disable", "invite"}},
        {"attendance",
         {"clock_in", "clock_out", "view_own", "view_all", "review", "correct", "override"}},
        {"job",
         {"create_own", "create_for_others", "update_own", "update_all", "view_all", "accept",
          "approve", "cancel"}},
        {"cash_advance",
         {"request", "create_for_employee", "view_own", "view_all", "approve", "reject",
          "disburse", "record_payment"}},
        {"payroll",
         {"view_own", "view_all", "calculate", "recalculate", "lock", "unlock", "mark_paid"}},
        {"transaction", {"create", "update", "void"}},
        {"report", {"view", "export"}},
        {"role", {"manage"}},
        {"settings", {"manage"}},
        {"audit", {"view"}},
    };
    std::vector<PermissionEntry> out;
    for (const auto& [group, actions] : groups) {
        for (const auto& action : actions)
            out.push_back({group + "." + action, group});
    }
    return out;
}

// Calls permissions(), which builds its static on the first call; buildTemplates relies on this
// when it is invoked from roleTemplates.
std::vector<std::string> allPermissionKeys()
{
    std::vector<std::string> keys;
    for (const auto& p : permissions())
        keys.push_back(p.key);
    return keys;
}

std::vector<RoleTemplate> buildTemplates()
{
    const std::vector<std::string> ownWork = {
        "attendance.clock_in", "attendance.clock_out", "attendance.view_own",
        "cash_advance.request", "cash_advance.view_own", "payroll.view_own",
    };
    // with(extra) returns ownWork followed by extra, so the supervisor, cashier and mechanic
    // templates all carry the six own-work keys.
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> keys = ownWork;
        keys.insert(keys.end(), extra.begin(), extra.end());
        return keys;
    };

    return {
        {std::string(kOwnerSlug), "Owner", false, allPermissionKeys(), modules()},
        {std::string(kSupervisorSlug), "Supervisor", true,
         with({"attendance.view_all", "attendance.review", "attendance.correct", "branch.view",
               "employee.view_all", "job.create_own", "job.create_for_others", "job.update_all",
               "job.view_all", "job.accept", "job.approve", "job.cancel",
               "cash_advance.create_for_employee", "cash_advance.view_all", "cash_advance.approve",
               "cash_advance.reject"}),
         {"home", "attendance", "attendance_review", "employees", "jobs", "cash_advance",
          "payroll", "profile"}},
        {std::string(kCashierSlug), "Kasir", true,
         with({"transaction.create", "transaction.update", "transaction.void", "job.accept"}),
         {"home", "attendance", "jobs", "cash_advance", "payroll", "transactions", "profile"}},
        {std::string(kEmployeeSlug), "Mekanik", true, with({"job.create_own", "job.update_own"}),
         {"home", "attendance", "jobs", "cash_advance", "payroll", "profile"}},
    };
}

} // namespace

const std::vector<PermissionEntry>& permissions()
{
    static const std::vector<PermissionEntry> list = buildPermissions();
    return list;
}

const std::vector<std::string>& modules()
{
    // Module keys in display order; isModule and the owner template both read this list.
    static const std::vector<std::string> list = {
        "home",     "attendance",   "attendance_review", "employees", "jobs",
        "cash_advance", "payroll",  "transactions",      "reports",   "roles",
        "branches", "settings",     "audit",             "profile",
    };
    return list;
}

bool isPermission(std::string_view key)
{
    const auto& list = permissions();
    return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.key == key; });
}

bool isModule(std::string_view key)
{
    const auto& list = modules();
    return std::find(list.begin(), list.end(), key) != list.end();
}

const std::vector<RoleTemplate>& roleTemplates()
{
    static const std::vector<RoleTemplate> list = buildTemplates();
    return list;
}

const RoleTemplate* roleTemplate(std::string_view slug)
{
    // Linear search by slug; the returned pointer refers into the static list, so it stays valid.
    for (const auto& t : roleTemplates()) {
        if (t.slug == slug)
            return &t;
    }
    return nullptr;
}

} // namespace lumora::service::catalog
