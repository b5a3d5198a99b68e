/*
 * Builds the rate-limit counters for sign-in, sign-up and password reset, each a key together with
 * its policy, and turns a full counter into a 429 reply. Each key starts with its own prefix, so
 * counters for different purposes never share a slot.
 */
#include "service/auth/auth_limits.h"

#include "service/http/request_context.h"

namespace lumora::service::auth_limits {

Counter signInByAccountAndAddress(const RequestContext& ctx, const std::string& normalizedEmail)
{
    // The key joins email and client address, so one address guessing at one account has a count
    // of its own.
    return {"sign-in:" + normalizedEmail + "|" + ctx.clientAddress(), kSignInPerAccountAndAddress};
}

Counter signInByAccount(const std::string& normalizedEmail)
{
    return {"sign-in:" + normalizedEmail, kSignInPerAccount};
}

Counter failuresByAddress(const RequestContext& ctx)
{
    return {"auth-failures:" + ctx.clientAddress(), kFailuresPerAddress};
}

Counter signUpsByAddress(const RequestContext& ctx)
{
    return {"sign-ups:" + ctx.clientAddress(), kSignUpsPerAddress};
}

Counter resetByEmail(const std::string& normalizedEmail)
{
    return {"reset:" + normalizedEmail, kResetPerEmail};
}

Counter resetByAddress(const RequestContext& ctx)
{
    return {"reset-address:" + ctx.clientAddress(), kResetPerAddress};
}

std::optional<Reply> take(RequestContext& ctx, const std::vector<Counter>& counters)
{
    const std::int64_t waitMs = ctx.services().rateLimiter.take(counters, ctx.now());
    // A wait of zero means every counter took its event.
    if (waitMs == 0)
        return std::nullopt;
    Reply reply = Reply::json(
        errorBody("RATE_LIMITED", "Terlalu banyak percobaan. Tunggu sebentar, lalu coba lagi."),
        429);
    // Retry-After is in whole seconds, rounded up: a wait of 1 ms gives 1, 1000 ms gives 1 and
    // 1001 ms gives 2.
    reply.header("Retry-After", std::to_string((waitMs + 999) / 1000));
    return reply;
}

void giveBack(RequestContext& ctx, const std::vector<Counter>& counters)
{
    ctx.services().rateLimiter.giveBack(counters, ctx.now());
}

} // namespace lumora::service::auth_limits
