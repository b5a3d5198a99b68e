#pragma once

#include "service/platform/console_log.h"
#include "service/platform/directory.h"
#include "service/platform/operator_gate.h"
#include "service/store/database.h"

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// What an operator may do to one login account. Each change checks its own
// rule, throws an ApiError with the Indonesian reason when it does not hold,
// and returns the console entry that applyLogged writes with it.
namespace lumora::service::platform {

// The account an operator acts on: it exists (404 otherwise) and is not his
// own, which the console never changes.
UserRecord accountToChange(Connection& db, const Operator& op, const std::string& userId,
                           std::int64_t now);

// "active" or "disabled" for the employee record in the account's
// organization; none when the account has none there.
std::optional<std::string> employeeStatus(Connection& db, const PlatformScope& scope,
                                          const UserRecord& user);

// Live sessions without their tokens; `current` marks the caller's own.
nlohmann::json sessionsJson(Connection& db, const PlatformScope& scope, const std::string& userId,
                            const std::string& currentSessionId, std::int64_t now);

ConsoleAction endAllSessions(Connection& db, const PlatformScope& scope, const UserRecord& user,
                             std::int64_t now);
ConsoleAction endSession(Connection& db, const PlatformScope& scope, const UserRecord& user,
                         const std::string& sessionId, std::int64_t now);

// Stores a reset code for the account and hands it out through `code`; the
// caller mails it once the transaction is kept.
ConsoleAction issuePasswordReset(Connection& db, const PlatformScope& scope,
                                 const UserRecord& user, std::int64_t now, std::string& code);

// A member's login in every organization he belongs to. Switching it off
// ends his sessions; his organizations' data stays.
ConsoleAction disableLogin(Connection& db, const PlatformScope& scope, const UserRecord& user,
                           std::int64_t now);
ConsoleAction enableLogin(Connection& db, const PlatformScope& scope, const UserRecord& user);

// Only an account without any organization and without console access.
ConsoleAction deleteAccount(Connection& db, const PlatformScope& scope, const UserRecord& user,
                            std::int64_t now);

} // namespace lumora::service::platform
