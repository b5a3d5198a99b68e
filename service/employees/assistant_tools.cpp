/*
 * Registers a read-only assistant tool that lists the organization's employees. The handler reads
 * every employee through list() under the context's scope, drops inactive ones unless asked, and
 * returns a count with one row per employee holding only work-related fields.
 */
#include "service/employees/assistant_tools.h"

#include "service/assistant/tool_registry.h"
#include "service/employees/employees.h"

namespace lumora::service::employees {

namespace {

nlohmann::json optionalText(const std::optional<std::string>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json optionalName(const std::optional<Named>& value)
{
    return value ? nlohmann::json(value->name) : nlohmann::json(nullptr);
}

// Contact details and notes stay in the app: an assistant needs to know who
// works where, not how to reach them.
nlohmann::json listEmployees(const assistant::ToolContext& ctx, const nlohmann::json& arguments)
{
    // A missing argument counts as false, so by default only employees whose status is exactly
    // "active" are listed.
    const bool includeInactive = arguments.value("includeInactive", false);
    auto rows = nlohmann::json::array();
    for (const Employee& e : list(ctx.db, ctx.scope)) {
        if (!includeInactive && e.status != "active")
            continue;
        rows.push_back({{"id", e.id},
                        {"name", e.displayName},
                        {"status", e.status},
                        {"employeeCode", optionalText(e.employeeCode)},
                        {"role", optionalName(e.role)},
                        {"branch", optionalName(e.branch)},
                        {"hiredOn", optionalText(e.hiredOn)},
                        {"attendanceRequired", e.attendanceRequired},
                        {"hasLogin", e.hasLogin}});
    }
    // The count is the number of rows after filtering, not of all employees.
    return {{"count", rows.size()}, {"employees", rows}};
}

} // namespace

void registerAssistantTools(assistant::ToolRegistry& tools)
{
    // The entry gives the tool's name, a title, the description the assistant reads, a JSON schema
    // for its arguments that allows only includeInactive, and the handler above.
    tools.add({"list_employees",
               "Employees",
               "Lists the business's employees by name with their status, role, branch, staff "
               "code and hiring day. Only active employees unless includeInactive is true.",
               {{"type", "object"},
                {"properties",
                 {{"includeInactive",
                   {{"type", "boolean"},
                    {"description", "Also list employees who were switched off."}}}}},
                {"additionalProperties", false}},
               listEmployees});
}

} // namespace lumora::service::employees
