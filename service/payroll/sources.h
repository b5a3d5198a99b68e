#pragma once

#include "service/payroll/engine.h"
#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// What pay is computed from, read for a whole month of an organization at
// once (a handful of queries whatever the number of employees): staff,
// schemes, attendance, jobs and advances still owed. Read only; every query
// is limited to the organization of the scope.
namespace lumora::service::payroll::sources {

struct StaffMember
{
    std::string id;
    std::string displayName;
    bool attendanceRequired = true;
    std::optional<std::string> hiredOn;
    Amount mealRate = 0;              // his own amount, else his home branch rule's
    std::vector<int> workingWeekdays; // of his home branch rule; none without one
};

// Active employees who count as staff, by name; only `onlyEmployee` when given.
std::vector<StaffMember> activeStaff(Connection& db, const TenantScope& scope,
                                     const std::optional<std::string>& onlyEmployee);

// Every scheme, by employee (job rates left out: pay reads only type and rate).
std::map<std::string, std::vector<employees::Scheme>>
schemes(Connection& db, const TenantScope& scope, const std::optional<std::string>& onlyEmployee);

// Records of the days [from, to], by employee, each with the meal rate of its
// day: the employee's own amount, else the rule of the branch clocked in at.
std::map<std::string, std::vector<AttendanceDay>>
attendance(Connection& db, const TenantScope& scope, const std::string& from,
           const std::string& to, const std::optional<std::string>& onlyEmployee);

// Each employee's part of the accepted and completed jobs of [from, to].
std::map<std::string, std::vector<JobShare>>
jobShares(Connection& db, const TenantScope& scope, const std::string& from,
          const std::string& to, const std::optional<std::string>& onlyEmployee);

// Disbursed advances still owed, by employee, oldest first.
std::map<std::string, std::vector<OwingAdvance>>
owingAdvances(Connection& db, const TenantScope& scope,
              const std::optional<std::string>& onlyEmployee);

} // namespace lumora::service::payroll::sources
