#pragma once

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <string>

// The link between an employee and his login, limited to one organization.
namespace lumora::service::employees {

void attachLogin(Connection& db, const TenantScope& scope,
                 const std::string& employeeId, const std::string& userId,
                 const std::string& email);

// The employee stays on record without a login, switched off.
void detachLogin(Connection& db, const TenantScope& scope,
                 const std::string& employeeId);

} // namespace lumora::service::employees
