#pragma once

#include "service/employees/compensation_rules.h"

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reading the create and change bodies of an employee into checked values.
// No storage here: every refusal (400 VALIDATION, Indonesian text) comes
// before the database is touched.
namespace lumora::service::employees {

// A field of a change: not sent (nullopt), cleared (a nullopt inside), or a value.
template <class T>
using Sent = std::optional<std::optional<T>>;

struct EmployeeInput
{
    std::optional<std::string> displayName; // trimmed, 2-100 characters
    Sent<std::string> email;                // lower-cased
    Sent<std::string> phone;
    Sent<std::string> employeeCode;
    Sent<std::string> notes;
    Sent<std::string> hiredOn;              // YYYY-MM-DD
    Sent<std::string> roleId;
    Sent<std::string> branchId;
    std::optional<bool> attendanceRequired;
    std::optional<bool> countsAsStaff;
    Sent<std::int64_t> mealAllowanceAmount;
    std::optional<Scheme> compensation; // normalized; no date on create: see below
};

// The create body: displayName is required, the scheme's date may be left out
// (it then starts on the hiring day, else today).
EmployeeInput readCreateBody(const nlohmann::json& body);

// The change body: only what is sent changes; a scheme needs its date.
EmployeeInput readChangeBody(const nlohmann::json& body);

} // namespace lumora::service::employees
