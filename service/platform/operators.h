#pragma once

#include "service/platform/console_log.h"
#include "service/platform/operator_gate.h"
#include "service/store/database.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// Who may open the console. Operators are accounts of their own, never
// members of an organization, and the console always keeps at least one.
namespace lumora::service::platform {

// The caller first, then the others in the order they joined.
nlohmann::json operatorsJson(Connection& db, const Operator& op);

// Grants console access to the registered account with this e-mail.
ConsoleAction addOperator(Connection& db, const PlatformScope& scope, const std::string& email);

// Takes console access from another operator; the account stays.
ConsoleAction removeOperator(Connection& db, const Operator& op, const std::string& userId);

int operatorCount(Connection& db, const PlatformScope& scope);

// Whether the account is a member (active or not) of any organization.
bool belongsToAnOrganization(Connection& db, const PlatformScope& scope, const std::string& userId);

// Marks the account as an operator (or not).
void setOperator(Connection& db, const PlatformScope& scope, const std::string& userId, bool on);

} // namespace lumora::service::platform
