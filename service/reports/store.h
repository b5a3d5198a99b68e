#pragma once

#include "service/store/database.h"
#include "service/store/money.h"
#include "service/store/tenant_scope.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The sums reports are made of, read straight from each area's tables. Every
// query is limited to the scope's organization; the filters narrow it further.
namespace lumora::service::reports::store {

struct Filter
{
    std::string from; // local days, inclusive
    std::string to;
    std::int64_t fromMs = 0;  // the first instant of `from` in the organization's zone
    std::int64_t untilMs = 0; // the first instant after `to`
    std::optional<std::string> employeeId;
    std::optional<std::string> roleId;
    std::optional<std::string> branchId;
    std::optional<std::string> jobStatus;
    std::optional<std::string> attendanceStatus;
    std::optional<std::string> paymentType;
};

bool employeeExists(Connection& db, const TenantScope& scope, const std::string& id);
bool branchExists(Connection& db, const TenantScope& scope, const std::string& id);
bool roleExists(Connection& db, const TenantScope& scope, const std::string& id);

// The employees the filters on people select (one employee, a role, the
// employee's branch); every employee of the organization without them.
std::set<std::string> coveredEmployees(Connection& db, const TenantScope& scope, const Filter& filter);

// The net pay of the lines of periods marked paid within the range.
Amount netSalaryPaid(Connection& db, const TenantScope& scope, const Filter& filter);

struct AttendanceRow
{
    std::string employeeId;
    std::string displayName;
    std::int64_t present = 0, late = 0, halfDay = 0, absent = 0, total = 0;
    std::int64_t scoreSum = 0, mealEligible = 0, workingMinutes = 0, missingCheckouts = 0;
};
std::vector<AttendanceRow> attendanceByEmployee(Connection& db, const TenantScope& scope,
                                                const Filter& filter);

struct JobsRow
{
    std::string employeeId;
    std::string displayName;
    std::int64_t jobCount = 0;
    Amount allocated = 0, employeeShare = 0, companyShare = 0;
};
std::vector<JobsRow> jobsByEmployee(Connection& db, const TenantScope& scope, const Filter& filter);
// The same assignments taken together: jobCount counts each job once.
JobsRow jobsTogether(Connection& db, const TenantScope& scope, const Filter& filter);

struct KasbonRow
{
    std::string employeeId;
    std::string displayName;
    Amount disbursements = 0, manualPayments = 0, payrollDeductions = 0;
    Amount outstanding = 0; // owed at the end of the range
};
std::vector<KasbonRow> kasbonByEmployee(Connection& db, const TenantScope& scope,
                                        const Filter& filter);

struct TillRow
{
    std::string employeeId;
    std::string displayName;
    std::int64_t count = 0;
    Amount cash = 0, nonCash = 0, deposit = 0;
};
std::vector<TillRow> tillByCashier(Connection& db, const TenantScope& scope, const Filter& filter);
// Day -> takings (cash + non-cash + deposit) of the posted transactions.
std::map<std::string, Amount> tillByDay(Connection& db, const TenantScope& scope,
                                        const Filter& filter);

} // namespace lumora::service::reports::store
