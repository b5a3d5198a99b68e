#pragma once

#include "service/notifications/notify.h"
#include "service/platform/console_log.h"
#include "service/platform/operator_gate.h"
#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Operators' announcements into the inboxes of organization members: who
// would receive one, sending it, the history with how many read each one,
// and taking one back out of every inbox.
namespace lumora::service::platform {

inline constexpr std::size_t kMaxPickedOrganizations = 50;
inline constexpr std::size_t kAnnouncementTitleMax = 80;
inline constexpr std::size_t kAnnouncementBodyMax = 500;
inline constexpr std::size_t kAnnouncementTextMin = 3;
inline constexpr int kAnnouncementHistory = 50;

struct AnnouncementTarget
{
    std::string audience; // "all": every member who may sign in; "owners": the admin role only
    std::optional<std::vector<std::string>> organizationIds; // none: every active organization
};

// Every inbox the target reaches now: active members of active
// organizations (an organization picked but suspended reaches nobody).
std::vector<notifications::Inbox> announcementInboxes(Connection& db, const PlatformScope& scope,
                                                      const AnnouncementTarget& target);

struct RecipientCount
{
    int members = 0;       // inboxes
    int organizations = 0; // organizations with at least one of them
};
RecipientCount countInboxes(const std::vector<notifications::Inbox>& inboxes);

struct NewAnnouncement
{
    AnnouncementTarget target;
    std::string title;
    std::string body;
};

// Puts the announcement into every inbox of its target and answers the log
// entry; `recipients` receives the number of inboxes reached. Refuses (409)
// a target that reaches nobody.
ConsoleAction sendAnnouncement(Connection& db, const PlatformScope& scope, const Actor& sender,
                               const NewAnnouncement& announcement, std::int64_t now,
                               int& recipients);

// The latest announcements, newest first, with their read counts.
nlohmann::json announcementsJson(Connection& db, const PlatformScope& scope, int limit);

// Removes the announcement and every inbox message it became, read or not
// (404 for an unknown one).
ConsoleAction withdrawAnnouncement(Connection& db, const PlatformScope& scope, const std::string& id);

} // namespace lumora::service::platform
