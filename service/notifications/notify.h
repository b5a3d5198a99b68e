#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "service/platform/platform_scope.h"
#include "service/store/database.h"
#include "service/store/tenant_scope.h"

namespace lumora::service::notifications {

// What the recipient reads: a title line, a body line and an in-app path
// ("/kasbon/<id>") the client opens when the message is selected ("" for none).
struct Message
{
    std::string title;
    std::string body;
    std::string link;
};

// Puts the message into each user's inbox in the organization (duplicates and
// empty ids are skipped). Call it inside the transaction of the change it
// reports, so a rolled-back change sends nothing.
void notify(Connection& db, const TenantScope& scope, const std::vector<std::string>& userIds,
            const Message& message, std::int64_t now);

// The active members whose role holds `permission` (a catalogue key), without
// `exceptUserId` (the person who caused the event needs no message about it).
std::vector<std::string> usersHolding(Connection& db, const TenantScope& scope,
                                      std::string_view permission,
                                      std::string_view exceptUserId = {});

// The login of an employee record, or "" when the employee has none.
std::string userOfEmployee(Connection& db, const TenantScope& scope,
                           const std::string& employeeId);

// One inbox in one organization.
struct Inbox
{
    std::string organizationId;
    std::string userId;
};

// An operator's message to members of many organizations at once: one row in
// each inbox, answering the new messages' ids (in the order of `inboxes`) so
// the sender can count their reading and take them back. Call it inside the
// transaction that records the sending.
std::vector<std::string> notifyAcross(Connection& db, const platform::PlatformScope& scope,
                                      const std::vector<Inbox>& inboxes, const Message& message,
                                      std::int64_t now);

} // namespace lumora::service::notifications
