#include "service/auth/auth_limits.h"

#include <algorithm>

#include "service/http/api_error.h"
#include "service/http/request_context.h"

namespace lumora::service::auth_limits {

Counter signInByEmail(const std::string& normalizedEmail)
{
    return {"sign-in:" + normalizedEmail, kSignInPerEmail};
}

Counter failuresByAddress(const RequestContext& ctx)
{
    return {"auth-failures:" + ctx.clientAddress(), kFailuresPerAddress};
}

Counter resetByEmail(const std::string& normalizedEmail)
{
    return {"reset:" + normalizedEmail, kResetPerEmail};
}

Counter resetByAddress(const RequestContext& ctx)
{
    return {"reset-address:" + ctx.clientAddress(), kResetPerAddress};
}

std::optional<Reply> limited(RequestContext& ctx, const std::vector<Counter>& counters)
{
    std::int64_t waitMs = 0;
    for (const auto& c : counters)
        waitMs = std::max(waitMs, ctx.services().rateLimiter.retryAfterMs(c.key, c.policy, ctx.now()));
    if (waitMs == 0)
        return std::nullopt;
    Reply reply = Reply::json(
        errorBody("RATE_LIMITED", "Terlalu banyak percobaan. Tunggu sebentar, lalu coba lagi."),
        429);
    reply.header("Retry-After", std::to_string((waitMs + 999) / 1000));
    return reply;
}

void count(RequestContext& ctx, const std::vector<Counter>& counters)
{
    for (const auto& c : counters)
        ctx.services().rateLimiter.record(c.key, c.policy, ctx.now());
}

} // namespace lumora::service::auth_limits
