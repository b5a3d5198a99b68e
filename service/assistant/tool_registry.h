#pragma once

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// The tools an outside assistant may call over /mcp. Each business area adds
// its own (service/<area>/assistant_tools.cpp) from the list in
// app/areas.cpp. Tools only read: they get a connection and the scope of the
// token's organization, never the request.
namespace lumora::service::assistant {

struct ToolContext
{
    Connection& db;
    const TenantScope& scope;
    const std::string& timezone; // the organization's zone, for "today"
    std::int64_t now;
};

// A tool's answer is a JSON object; it reaches the assistant both as data and
// as its text.
using ToolHandler = std::function<nlohmann::json(const ToolContext&, const nlohmann::json& arguments)>;

struct Tool
{
    std::string name;        // snake_case, unique
    std::string title;       // a short human name
    std::string description; // what the assistant reads to choose the tool
    // A JSON Schema object with "properties" of type string, integer or
    // boolean (optionally "enum", "format": "date", "minimum", "maximum") and
    // "required". Arguments are checked against it before the tool runs, so a
    // handler may read them without checking their types again.
    nlohmann::json inputSchema;
    ToolHandler run;
};

// Thrown by a tool for a request it cannot answer (a day range too long, an
// unknown record): the assistant gets the message as a failed tool result.
class ToolFailure : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

class ToolRegistry
{
  public:
    // Throws std::logic_error for a duplicate name or a schema without
    // "type": "object": both are mistakes of the area adding the tool.
    void add(Tool tool);

    const std::vector<Tool>& tools() const { return m_tools; }
    const Tool* find(const std::string& name) const;

  private:
    std::vector<Tool> m_tools;
};

// Why the arguments do not fit the tool's schema, or "" when they do.
std::string argumentProblem(const nlohmann::json& schema, const nlohmann::json& arguments);

// An empty schema for tools without arguments.
nlohmann::json noArguments();

} // namespace lumora::service::assistant
