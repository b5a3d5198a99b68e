#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/app/mail_outbox.h"
#include "service/auth/users.h"
#include "service/store/database.h"

namespace lumora::service {

class Router;

namespace password_reset {

// A reset code is good for one hour and for one use.
inline constexpr std::int64_t kLifetimeMs = 60 * 60 * 1000;

// Stores a new reset code for the user (only its digest) and returns the code.
std::string issue(Connection& db, const std::string& userId, std::int64_t now);

// The user a live, unused code belongs to.
std::optional<std::string> userForCode(Connection& db, const std::string& code,
                                       std::int64_t now);

// Spends the code and sets the new password of its user, spends the user's
// other open codes and ends all the user's sessions: whoever held the old
// password is signed out everywhere. False when the code was no longer live
// (spent meanwhile by a concurrent request, or expired).
bool complete(Connection& db, const std::string& code, const std::string& passwordHash,
              std::int64_t now);

// The mail that carries a code to the account's address.
Mail resetMail(const users::User& user, const std::string& code);

} // namespace password_reset

// POST /api/auth/request-password-reset and POST /api/auth/reset-password.
void registerPasswordResetRoutes(Router& router);

} // namespace lumora::service
