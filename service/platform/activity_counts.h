#pragma once

#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <map>
#include <string>

// What the organizations did, counted across all of them: clock-ins, jobs
// and till transactions per day, and the newcomers. Only counts leave here.
namespace lumora::service::platform {

// The zone of the console's days (the service's working date).
inline constexpr const char* kPlatformZone = "Asia/Jakarta";

struct DayCounts
{
    int attendance = 0;
    int jobs = 0;
    int transactions = 0;
    int newOrganizations = 0;
    int newUsers = 0;
};

// Per day (YYYY-MM-DD) from `from` to `to`, both included; days without any
// count are missing from the map.
std::map<std::string, DayCounts> dailyCounts(Connection& db, const PlatformScope& scope,
                                             const std::string& from, const std::string& to);

// Organizations with a clock-in, job or transaction between the days.
int activeOrganizationCount(Connection& db, const PlatformScope& scope, const std::string& from,
                            const std::string& to);

// The last day with a clock-in, job or transaction, per organization id;
// organizations that never had one are missing.
std::map<std::string, std::string> lastActiveDays(Connection& db, const PlatformScope& scope);

// Whether the schema holds the table (areas still to come add theirs).
bool hasTable(Connection& db, const std::string& table);

} // namespace lumora::service::platform
