#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

// Reading the organization's history. Entries are only ever added (by
// audit::record); nothing here changes one.
namespace lumora::service::audit::store {

struct StoredEntry
{
    std::string id;
    std::string actorUserId;
    std::optional<std::string> actorDisplayName;
    std::string action;
    std::string entityType;
    std::string entityId;
    std::optional<std::string> reason;
    nlohmann::json before;
    nlohmann::json after;
    nlohmann::json metadata;
    std::string localDate;
    std::int64_t createdAt = 0;
};

struct Filter
{
    std::string from; // YYYY-MM-DD, inclusive
    std::string to;   // YYYY-MM-DD, inclusive
    std::optional<std::string> action;
    std::optional<std::string> entityType;
    std::optional<std::string> entityId;
    int limit = 50;
};

// Newest first.
std::vector<StoredEntry> list(Connection& db, const TenantScope& scope, const Filter& filter);
std::optional<StoredEntry> find(Connection& db, const TenantScope& scope, const std::string& id);

} // namespace lumora::service::audit::store
