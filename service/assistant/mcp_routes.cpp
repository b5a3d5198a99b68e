#include "service/assistant/mcp_routes.h"

#include "service/assistant/assistant_caller.h"
#include "service/assistant/mcp_protocol.h"
#include "service/assistant/token_routes.h"
#include "service/http/api_error.h"
#include "service/http/router.h"
#include "service/http/suspension.h"
#include "service/platform/system_status.h"

#include <algorithm>
#include <memory>

namespace lumora::service::assistant {

namespace {

Reply refused(int status, const std::string& code, const std::string& message)
{
    Reply reply = Reply::json(errorBody(code, message), status);
    if (status == 401)
        reply.header("WWW-Authenticate", "Bearer");
    return reply;
}

Reply answerAssistant(RequestContext& ctx, const ToolRegistry& tools)
{
    // Only assistant tokens open this door: a signed-in person's session
    // token is not looked at, and the caller's organization comes from the
    // token alone.
    std::optional<AssistantCaller> caller;
    {
        auto db = ctx.db();
        caller = AssistantCaller::resolve(*db, ctx.bearerToken());
        if (!caller)
            return refused(401, "UNAUTHORIZED", "Token asisten AI tidak dikenal atau sudah dicabut.");
        // A suspended organization's data is closed to its assistants as it
        // is to its members.
        if (caller->holder().organizationSuspended) {
            const ApiError suspended = organizationSuspended();
            return refused(suspended.status(), suspended.code(), suspended.what());
        }
        tokens::noteUse(*db, caller->holder(), ctx.now());
    }

    const std::string asked = ctx.http().get_header_value("MCP-Protocol-Version");
    const auto& versions = supportedProtocolVersions();
    if (!asked.empty() && std::find(versions.begin(), versions.end(), asked) == versions.end())
        return refused(400, "BAD_REQUEST", "Unsupported MCP-Protocol-Version: " + asked);

    const ServerInfo info{"lumora", platform::serviceVersion(), caller->holder().organizationName};
    const ToolRunner run = [&](const Tool& tool, const nlohmann::json& arguments) {
        auto db = ctx.db();
        const ToolContext toolContext{*db, caller->scope(), caller->holder().timezone, ctx.now()};
        return tool.run(toolContext, arguments);
    };
    RpcOutcome outcome = answerRpc(ctx.http().body, tools, info, run);
    if (!outcome.body) {
        Reply accepted;
        accepted.status = 202;
        accepted.contentType = "text/plain";
        return accepted;
    }
    return Reply::json(*outcome.body, outcome.httpStatus);
}

// No server-initiated stream and no sessions to end: both are refused the
// way the protocol expects, so clients fall back to plain POSTs.
Reply methodNotAllowed(RequestContext&)
{
    return refused(405, "METHOD_NOT_ALLOWED", "Use POST.").header("Allow", "POST");
}

} // namespace

void registerAssistantRoutes(Router& router, ToolRegistry tools)
{
    auto shared = std::make_shared<const ToolRegistry>(std::move(tools));
    router.post(
        "/mcp", [shared](RequestContext& ctx) { return answerAssistant(ctx, *shared); },
        Access::Public);
    router.get("/mcp", methodNotAllowed, Access::Public);
    router.del("/mcp", methodNotAllowed, Access::Public);
    registerTokenRoutes(router);
}

} // namespace lumora::service::assistant
