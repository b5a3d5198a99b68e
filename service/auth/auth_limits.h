#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/http/rate_limiter.h"
#include "service/http/reply.h"

namespace lumora::service {

class RequestContext;

namespace auth_limits {

// Failed sign-ins per e-mail address: guessing one account's password.
inline constexpr RatePolicy kSignInPerEmail{5, 15 * 60 * 1000};
// Failed auth attempts of any kind per client address: guessing across accounts.
inline constexpr RatePolicy kFailuresPerAddress{20, 15 * 60 * 1000};
// Reset mails per e-mail address and per client address: no mail flooding.
inline constexpr RatePolicy kResetPerEmail{3, 60 * 60 * 1000};
inline constexpr RatePolicy kResetPerAddress{10, 60 * 60 * 1000};

struct Counter
{
    std::string key;
    RatePolicy policy;
};

Counter signInByEmail(const std::string& normalizedEmail);
Counter failuresByAddress(const RequestContext& ctx);
Counter resetByEmail(const std::string& normalizedEmail);
Counter resetByAddress(const RequestContext& ctx);

// The 429 answer (RATE_LIMITED with Retry-After) when any counter is full.
std::optional<Reply> limited(RequestContext& ctx, const std::vector<Counter>& counters);
void count(RequestContext& ctx, const std::vector<Counter>& counters);

} // namespace auth_limits
} // namespace lumora::service
