#pragma once

#include "service/http/query_params.h"
#include "service/platform/directory.h"
#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One organization seen from the console: its figures, members, own change
// log and file sizes, and what operators do to it. Counts and dates only.
namespace lumora::service::platform {

std::optional<OrganizationRecord> findOrganization(Connection& db, const PlatformScope& scope,
                                                   const std::string& organizationId);

// lastActive, last30 and the 30-day series ending `today`, members per role,
// record totals since creation and the branches.
nlohmann::json insightsJson(Connection& db, const PlatformScope& scope, const OrganizationRecord& org,
                            const std::string& today);

// Everyone with a membership: name, e-mail, role slug, membership status and
// the last time one of his sessions was used.
nlohmann::json membersJson(Connection& db, const PlatformScope& scope, const std::string& organizationId);

struct OrgActivityPage
{
    nlohmann::json entries = nlohmann::json::array();
    std::optional<Cursor> next;
};
// The organization's own change log (its audit trail), newest first: who did
// which kind of change to which kind of record, never the record itself.
OrgActivityPage organizationActivity(Connection& db, const PlatformScope& scope,
                                     const std::string& organizationId, const std::optional<Cursor>& before,
                                     int limit);

// Bytes and objects of the organization's stored files per category.
nlohmann::json storageJson(Connection& db, const PlatformScope& scope, const std::string& organizationId);

void activate(Connection& db, const PlatformScope& scope, const std::string& organizationId, std::int64_t now);

// Everything of the organization, and the logins of members who belong
// nowhere else (their e-mail can register again); operators keep theirs.
// Answers how many logins went with it.
int deleteOrganization(Connection& db, const PlatformScope& scope, const std::string& organizationId);

} // namespace lumora::service::platform
