#pragma once

#include "service/http/query_params.h"
#include "service/platform/operator_gate.h"
#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The operators' own audit trail: one entry per console action, newest first.
namespace lumora::service::platform {

struct ConsoleAction
{
    std::string action;     // "organization.suspend", "owner.add", ...
    std::string targetType; // "organization", "user", "owner", "announcement"
    std::string targetId;   // "" for none
    std::string targetLabel; // the target's name at the time; "" for none
    nlohmann::json metadata; // null, or an object of counts, keys and short texts
};

// Writes one entry. Call it inside the transaction of the change it records,
// so the action and its entry are kept together or not at all.
void recordAction(Connection& db, const PlatformScope& scope, const Actor& actor,
                  const ConsoleAction& entry, std::int64_t now);

// Runs an operator's change and writes the entry it returns in one IMMEDIATE
// transaction. A change that throws leaves neither the change nor an entry.
// Handlers pass their Operator's scope() and actor().
void applyLogged(Connection& db, const PlatformScope& scope, const Actor& actor, std::int64_t now,
                 const std::function<ConsoleAction(Connection&)>& change);

struct ActivityFilter
{
    std::optional<std::string> actionPrefix; // "organization.", "user.", ...
    std::optional<std::string> query;        // in actor name or e-mail, target or action
    std::optional<std::string> targetType;
    std::optional<std::string> targetId;
    std::optional<Cursor> before;
    int limit = 50;
};

struct ActivityPage
{
    nlohmann::json entries = nlohmann::json::array();
    std::optional<Cursor> next;
};

ActivityPage listActivity(Connection& db, const PlatformScope& scope, const ActivityFilter& filter);

} // namespace lumora::service::platform
