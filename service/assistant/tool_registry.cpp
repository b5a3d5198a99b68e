/*
 * Holds the registered assistant tools and checks call arguments against each tool's small JSON
 * Schema subset. add refuses duplicates and non-object schemas when tools are registered.
 * argumentProblem runs per call: it checks each given argument against its property rule, then the
 * required list, and returns the first problem found.
 */
#include "service/assistant/tool_registry.h"

#include "service/store/calendar.h"

namespace lumora::service::assistant {

void ToolRegistry::add(Tool tool)
{
    // Checking with find before the push keeps names unique, so find's linear scan has at most one
    // match to return.
    if (find(tool.name))
        throw std::logic_error("assistant tool registered twice: " + tool.name);
    if (tool.inputSchema.value("type", "") != "object")
        throw std::logic_error("assistant tool schema is not an object: " + tool.name);
    m_tools.push_back(std::move(tool));
}

const Tool* ToolRegistry::find(const std::string& name) const
{
    for (const Tool& tool : m_tools)
        if (tool.name == name)
            return &tool;
    return nullptr;
}

namespace {

std::string valueProblem(const std::string& name, const nlohmann::json& rule,
                         const nlohmann::json& value)
{
    const std::string type = rule.value("type", "");
    // A rule with no type, or an unlisted type, skips the type checks but still reaches the enum
    // check below.
    if (type == "string") {
        if (!value.is_string())
            return "Argument '" + name + "' must be a string.";
        if (rule.value("format", "") == "date" && !isIsoDate(value.get<std::string>()))
            return "Argument '" + name + "' must be a date written YYYY-MM-DD.";
    } else if (type == "integer") {
        if (!value.is_number_integer())
            return "Argument '" + name + "' must be an integer.";
        const auto n = value.get<std::int64_t>();
        // Both bounds are inclusive: with minimum 1 and maximum 31, 31 passes and 32 is out of
        // range.
        if ((rule.contains("minimum") && n < rule["minimum"].get<std::int64_t>()) ||
            (rule.contains("maximum") && n > rule["maximum"].get<std::int64_t>()))
            return "Argument '" + name + "' is out of range.";
    } else if (type == "boolean") {
        if (!value.is_boolean())
            return "Argument '" + name + "' must be true or false.";
    }
    if (rule.contains("enum")) {
        bool listed = false;
        for (const auto& allowed : rule["enum"])
            listed = listed || allowed == value;
        if (!listed)
            return "Argument '" + name + "' must be one of " + rule["enum"].dump() + ".";
    }
    return {};
}

} // namespace

std::string argumentProblem(const nlohmann::json& schema, const nlohmann::json& arguments)
{
    if (!arguments.is_object())
        return "Arguments must be an object.";
    const nlohmann::json properties = schema.value("properties", nlohmann::json::object());
    // An unknown or ill-typed argument is reported before a missing required one. A schema without
    // properties makes any given argument unknown.
    for (const auto& [name, value] : arguments.items()) {
        if (!properties.contains(name))
            return "Unknown argument '" + name + "'.";
        if (std::string problem = valueProblem(name, properties[name], value); !problem.empty())
            return problem;
    }
    for (const auto& name : schema.value("required", nlohmann::json::array()))
        if (!arguments.contains(name.get<std::string>()))
            return "Missing argument '" + name.get<std::string>() + "'.";
    return {};
}

nlohmann::json noArguments()
{
    return {{"type", "object"}, {"properties", nlohmann::json::object()},
            {"additionalProperties", false}};
}

} // namespace lumora::service::assistant
