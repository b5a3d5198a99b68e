#pragma once

#include "service/reports/store.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The pay lines a payroll report sums: those of every period (not cancelled)
// whose month shares a day with the range, as the payroll area itself sends
// them: frozen lines as stored, an open period's lines computed from the
// source data without moving the period on.
namespace lumora::service::reports {

struct PayLines
{
    int periodCount = 0;
    std::vector<nlohmann::json> lines; // short lines: employeeId, employeeDisplayName, figures
};

PayLines payLinesOf(Connection& db, const TenantScope& scope, const store::Filter& filter,
                    const std::string& today);

} // namespace lumora::service::reports
