#pragma once

#include "service/employees/compensation_rules.h"
#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Stored pay schemes of employees, limited to one organization.
namespace lumora::service::employees {

// Every scheme of the employee, newest start first, with its job rates.
std::vector<Scheme> schemes(Connection& db, const TenantScope& scope,
                            const std::string& employeeId);

// The scheme each employee has in force on `day`, with its job rates, read
// for the whole organization at once so a staff list costs two queries.
std::map<std::string, Scheme> schemesInForce(Connection& db, const TenantScope& scope,
                                             const std::string& day);

// Adds a scheme starting on scheme.effectiveFrom and makes room for it as
// placeScheme says. Runs inside the caller's transaction.
void addScheme(Connection& db, const TenantScope& scope, const std::string& employeeId,
               const Scheme& scheme, std::int64_t now);

} // namespace lumora::service::employees
