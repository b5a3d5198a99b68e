#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "service/store/database.h"

namespace lumora::service {

class Member;

namespace audit {

// One sensitive change, as the organization's history shows it. `action` is
// "<entity group>.<verb>" in lower case with underscores ("cash_advance.approve",
// "role.update"); `before` is null for something new, `after` null for
// something removed.
struct Entry
{
    std::string action;
    std::string entityType; // "cash_advance", "role", "employee", ...
    std::string entityId;
    std::optional<std::string> reason;
    nlohmann::json before; // null: nothing before
    nlohmann::json after;  // null: nothing after
    nlohmann::json metadata; // null: none
};

// Writes the entry for the member's organization with the member as the actor,
// his current name and the organization's day of `now`. Call it inside the
// transaction that makes the change, after the change succeeded, so a refused
// or rolled-back change leaves no entry and a committed one always has one.
// Returns the entry's id.
std::string record(Connection& db, const Member& actor, std::int64_t now, const Entry& entry);

} // namespace audit
} // namespace lumora::service
