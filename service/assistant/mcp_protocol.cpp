/*
 * Answers the JSON-RPC 2.0 messages of the /mcp endpoint. answerRpc parses the HTTP body and
 * handles either one message or a batch. answerOne checks each envelope and drops notifications
 * and responses. dispatch picks initialize, ping, tools/list or tools/call. Problems inside
 * dispatch are thrown as RpcError and become the answer's error member. Tool failures become a
 * normal result flagged isError, and the HTTP status depends on whether anything usable comes
 * back.
 */
#include "service/assistant/mcp_protocol.h"

#include "service/http/reply.h"

#include <algorithm>
#include <iostream>

namespace lumora::service::assistant {

const std::vector<std::string>& supportedProtocolVersions()
{
    // Newest first: initialize falls back to front() when the client asks for a revision that is
    // not listed.
    static const std::vector<std::string> versions = {"2025-06-18", "2025-03-26", "2024-11-05"};
    return versions;
}

namespace {

// A JSON-RPC error the dispatch raises; it becomes the answer's "error".
struct RpcError
{
    int code;
    std::string message;
};

nlohmann::json errorAnswer(const nlohmann::json& id, int code, const std::string& message)
{
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

nlohmann::json paramsObject(const nlohmann::json& request)
{
    // Missing or null params mean an empty object; arrays and scalars are refused with invalid
    // params.
    if (!request.contains("params") || request["params"].is_null())
        return nlohmann::json::object();
    if (!request["params"].is_object())
        throw RpcError{rpc::kInvalidParams, "params must be an object."};
    return request["params"];
}

nlohmann::json initialize(const nlohmann::json& params, const ServerInfo& info)
{
    if (!params.contains("protocolVersion") || !params["protocolVersion"].is_string())
        throw RpcError{rpc::kInvalidParams, "protocolVersion is required."};
    const auto& versions = supportedProtocolVersions();
    const std::string asked = params["protocolVersion"].get<std::string>();
    // The client's revision when this endpoint speaks it, else the newest one
    // here; the client then decides whether it can go on.
    const std::string agreed =
        std::find(versions.begin(), versions.end(), asked) != versions.end() ? asked
                                                                             : versions.front();
    // Only the tools capability is declared, with listChanged false, because the registry is fixed
    // once built.
    return {{"protocolVersion", agreed},
            {"capabilities", {{"tools", {{"listChanged", false}}}}},
            {"serverInfo", {{"name", info.name}, {"version", info.version}}},
            {"instructions",
             "Read-only access to the data of the business \"" + info.organizationName +
                 "\": employees, attendance, cash advances and till transactions. Amounts "
                 "are whole rupiah. Dates are YYYY-MM-DD in the business's time zone; "
                 "instants are UTC ISO-8601."}};
}

nlohmann::json listTools(const ToolRegistry& tools)
{
    auto list = nlohmann::json::array();
    // Every tool is advertised as read-only and closed-world, and its input schema is passed
    // through as stored.
    for (const Tool& tool : tools.tools())
        list.push_back({{"name", tool.name},
                        {"title", tool.title},
                        {"description", tool.description},
                        {"inputSchema", tool.inputSchema},
                        {"annotations", {{"readOnlyHint", true}, {"openWorldHint", false}}}});
    return {{"tools", list}};
}

nlohmann::json callTool(const nlohmann::json& params, const ToolRegistry& tools,
                        const ToolRunner& run)
{
    if (!params.contains("name") || !params["name"].is_string())
        throw RpcError{rpc::kInvalidParams, "name is required."};
    const std::string name = params["name"].get<std::string>();
    const Tool* tool = tools.find(name);
    if (!tool)
        throw RpcError{rpc::kInvalidParams, "Unknown tool: " + name};
    // Missing or null arguments become an empty object, which is then checked against the tool's
    // input schema before the tool runs.
    const nlohmann::json arguments =
        params.contains("arguments") && !params["arguments"].is_null() ? params["arguments"]
                                                                       : nlohmann::json::object();
    if (std::string problem = argumentProblem(tool->inputSchema, arguments); !problem.empty())
        throw RpcError{rpc::kInvalidParams, problem};
    // The data is sent twice: as text made by jsonText and as structuredContent. A ToolFailure is
    // a tool-level error, so the call still succeeds at the RPC level, with isError true and the
    // failure text. Any other exception goes on to answerOne.
    try {
        const nlohmann::json data = run(*tool, arguments);
        return {{"content", {{{"type", "text"}, {"text", jsonText(data)}}}},
                {"structuredContent", data},
                {"isError", false}};
    } catch (const ToolFailure& failure) {
        return {{"content", {{{"type", "text"}, {"text", failure.what()}}}}, {"isError", true}};
    }
}

nlohmann::json dispatch(const std::string& method, const nlohmann::json& params,
                        const ToolRegistry& tools, const ServerInfo& info, const ToolRunner& run)
{
    if (method == "initialize")
        return initialize(params, info);
    if (method == "ping")
        return nlohmann::json::object();
    if (method == "tools/list")
        return listTools(tools);
    if (method == "tools/call")
        return callTool(params, tools, run);
    throw RpcError{rpc::kMethodNotFound, "Method not found: " + method};
}

bool validId(const nlohmann::json& id)
{
    // Strings, integers and null are accepted; fractional numbers, booleans, objects and arrays
    // are not.
    return id.is_string() || id.is_number_integer() || id.is_null();
}

// The answer to one message, or nothing for a notification or a response.
std::optional<nlohmann::json> answerOne(const nlohmann::json& message, const ToolRegistry& tools,
                                        const ServerInfo& info, const ToolRunner& run)
{
    // Envelope errors carry a null id, because no valid id has been read at this point.
    if (!message.is_object() || message.value("jsonrpc", "") != "2.0")
        return errorAnswer(nullptr, rpc::kInvalidRequest, "Invalid Request: not JSON-RPC 2.0.");
    const bool hasId = message.contains("id");
    const nlohmann::json id = hasId ? message["id"] : nlohmann::json();
    if (hasId && !validId(id))
        return errorAnswer(nullptr, rpc::kInvalidRequest, "Invalid Request: bad id.");
    if (!message.contains("method")) {
        // A response to a request of ours: none are ever sent, so there is
        // nothing to match it to; it is accepted and dropped.
        if (message.contains("result") || message.contains("error"))
            return std::nullopt;
        return errorAnswer(id, rpc::kInvalidRequest, "Invalid Request: method is missing.");
    }
    // The method type is checked before the notification test. A notification with a non-string
    // method therefore still gets an error answer, carrying a null id.
    if (!message["method"].is_string())
        return errorAnswer(id, rpc::kInvalidRequest, "Invalid Request: method must be a string.");
    const std::string method = message["method"].get<std::string>();
    // A notification naming an unknown method is dropped silently too, because dispatch is never
    // reached.
    if (!hasId)
        return std::nullopt; // notifications (initialized, cancelled) need nothing from us
    try {
        const nlohmann::json params = paramsObject(message);
        return nlohmann::json{{"jsonrpc", "2.0"},
                              {"id", id},
                              {"result", dispatch(method, params, tools, info, run)}};
    } catch (const RpcError& e) {
        return errorAnswer(id, e.code, e.message);
    } catch (const std::exception& e) {
        std::cerr << "lumora-service: assistant call " << method << " failed: " << e.what()
                  << std::endl;
        return errorAnswer(id, rpc::kInternalError, "Internal error.");
    }
}

} // namespace

RpcOutcome answerRpc(std::string_view body, const ToolRegistry& tools, const ServerInfo& info,
                     const ToolRunner& run)
{
    nlohmann::json message;
    try {
        message = nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception&) {
        return {400, errorAnswer(nullptr, rpc::kParseError, "Parse error.")};
    }
    // Each batch member is answered on its own, in order. Notifications and responses add nothing,
    // so an all-notification batch gets 202 with no body.
    if (message.is_array()) {
        if (message.empty())
            return {400, errorAnswer(nullptr, rpc::kInvalidRequest, "Invalid Request: empty batch.")};
        auto answers = nlohmann::json::array();
        for (const auto& one : message)
            if (auto answer = answerOne(one, tools, info, run))
                answers.push_back(std::move(*answer));
        if (answers.empty())
            return {202, std::nullopt};
        return {200, answers};
    }
    auto answer = answerOne(message, tools, info, run);
    if (!answer)
        return {202, std::nullopt};
    // A single answer that is an invalid-request error with a null id maps to 400. Examples are
    // {"jsonrpc":"1.0"} or a message whose id is an object. Other errors keep 200 and travel in
    // the JSON-RPC body.
    const bool unusable = answer->contains("error") && (*answer)["id"].is_null() &&
                          (*answer)["error"]["code"] == rpc::kInvalidRequest;
    return {unusable ? 400 : 200, std::move(*answer)};
}

} // namespace lumora::service::assistant
