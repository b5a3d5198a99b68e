#pragma once

#include "service/employees/compensation_rules.h"
#include "service/employees/employees.h"

#include <nlohmann/json.hpp>

#include <vector>

// The wire form of employees and their pay schemes.
namespace lumora::service::employees {

nlohmann::json schemeJson(const Scheme& scheme);

// `compensation` is the scheme in force today (null without one); the first
// form leaves it out, for viewers who may not see pay schemes.
nlohmann::json employeeJson(const Employee& employee);
nlohmann::json employeeJson(const Employee& employee, const Scheme* compensation);

nlohmann::json rolesJson(const std::vector<RoleSummary>& roles);

} // namespace lumora::service::employees
