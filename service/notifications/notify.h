#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

} // namespace lumora::service::notifications
