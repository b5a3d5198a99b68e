#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

// One person's inbox in one organization: reading it and marking it read.
namespace lumora::service::notifications::inbox {

struct Notification
{
    std::string id;
    std::string title;
    std::string body;
    std::string link;
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> readAt;
};

// Newest first.
std::vector<Notification> list(Connection& db, const TenantScope& scope,
                               const std::string& userId, int limit);
int unreadCount(Connection& db, const TenantScope& scope, const std::string& userId);

// How many of `ids` are in the user's inbox (read or not).
int countOwn(Connection& db, const TenantScope& scope, const std::string& userId,
             const std::vector<std::string>& ids);
void markRead(Connection& db, const TenantScope& scope, const std::string& userId,
              const std::vector<std::string>& ids, std::int64_t now);
void markAllRead(Connection& db, const TenantScope& scope, const std::string& userId,
                 std::int64_t now);

} // namespace lumora::service::notifications::inbox
