#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/http/api_error.h"
#include "service/http/rate_limiter.h"
#include "service/http/reply.h"

namespace lumora::service {

class RequestContext;

namespace auth_limits {

// Failed sign-ins per account from one client address: one guesser is
// stopped early...
inline constexpr RatePolicy kSignInPerAccountAndAddress{5, 15 * 60 * 1000};
// ...while failures from everywhere together need far more before the account
// itself is held, so a stranger's guesses do not lock its owner out.
inline constexpr RatePolicy kSignInPerAccount{50, 15 * 60 * 1000};
// Failed auth attempts of any kind per client address: guessing across accounts.
inline constexpr RatePolicy kFailuresPerAddress{20, 15 * 60 * 1000};
// Accounts created per client address: each costs a password hash and rows.
inline constexpr RatePolicy kSignUpsPerAddress{10, 60 * 60 * 1000};
// Reset mails per e-mail address and per client address: no mail flooding.
inline constexpr RatePolicy kResetPerEmail{3, 60 * 60 * 1000};
inline constexpr RatePolicy kResetPerAddress{10, 60 * 60 * 1000};

using Counter = RateCounter;

Counter signInByAccountAndAddress(const RequestContext& ctx, const std::string& normalizedEmail);
Counter signInByAccount(const std::string& normalizedEmail);
Counter failuresByAddress(const RequestContext& ctx);
Counter signUpsByAddress(const RequestContext& ctx);
Counter resetByEmail(const std::string& normalizedEmail);
Counter resetByAddress(const RequestContext& ctx);

// Takes one event from every counter at once, or answers 429 (RATE_LIMITED
// with Retry-After) when any is full.
std::optional<Reply> take(RequestContext& ctx, const std::vector<Counter>& counters);
void giveBack(RequestContext& ctx, const std::vector<Counter>& counters);

// Runs an attempt whose events are reserved before it starts, so parallel
// attempts cannot overrun a limit while their slow part runs: `onFailure`
// keeps its event when the attempt is refused (ApiError), `onSuccess` when it
// succeeds; every other event is given back.
template <typename Attempt>
Reply reservedAttempt(RequestContext& ctx, const std::vector<Counter>& onFailure,
                      const std::vector<Counter>& onSuccess, Attempt attempt)
{
    std::vector<Counter> all = onFailure;
    all.insert(all.end(), onSuccess.begin(), onSuccess.end());
    if (auto refusal = take(ctx, all))
        return *refusal;
    try {
        Reply reply = attempt();
        giveBack(ctx, onFailure);
        return reply;
    } catch (const ApiError&) {
        giveBack(ctx, onSuccess);
        throw;
    } catch (...) {
        giveBack(ctx, all);
        throw;
    }
}

} // namespace auth_limits
} // namespace lumora::service
