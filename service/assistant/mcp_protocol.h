#pragma once

#include "service/assistant/tool_registry.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The assistant protocol over JSON-RPC 2.0, without HTTP: one POST body in,
// the answer out. Stateless: every request stands on its own, so nothing
// needs to be remembered between an assistant's calls.
namespace lumora::service::assistant {

// Protocol revisions this endpoint speaks, newest first.
const std::vector<std::string>& supportedProtocolVersions();

namespace rpc {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
} // namespace rpc

struct RpcOutcome
{
    // 200 with a body for requests; 202 without one when the POST held only
    // notifications or responses; 400 when it was not JSON-RPC at all.
    int httpStatus = 200;
    std::optional<nlohmann::json> body;
};

// Runs a tool that passed its argument check: the caller takes the database
// and supplies the organization's scope.
using ToolRunner = std::function<nlohmann::json(const Tool&, const nlohmann::json& arguments)>;

struct ServerInfo
{
    std::string name;
    std::string version;
    std::string organizationName;
};

RpcOutcome answerRpc(std::string_view body, const ToolRegistry& tools, const ServerInfo& info,
                     const ToolRunner& run);

} // namespace lumora::service::assistant
