#pragma once

#include "service/auth/users.h"
#include "service/store/database.h"

#include <cstdint>
#include <string>

// The one way to the first operator: an account without organization that
// knows the secret the service was started with, while no operator exists.
namespace lumora::service::platform {

// Whether the typed text is the configured secret. Both are digested first
// and the digests compared in constant time, so neither the position of the
// first difference nor the secret's length shows in the answer time. An
// empty configured secret matches nothing.
bool bootstrapSecretMatches(const std::string& configured, const std::string& typed);

class BootstrapClaim
{
  public:
    // Makes the caller the first operator and logs it, in one transaction,
    // so two claims at once cannot both succeed. Refuses (ApiError) an
    // account with an organization and any claim once an operator exists.
    static void claim(Connection& db, const users::User& caller, std::int64_t now);
};

} // namespace lumora::service::platform
