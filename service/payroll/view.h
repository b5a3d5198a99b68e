#pragma once

#include "service/payroll/engine.h"
#include "service/payroll/store.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace lumora::service::payroll {

// A line's id: the same for an employee in a period whether the line is
// computed or frozen, so a client keeps its place across the freeze.
std::string lineId(const std::string& periodId, const std::string& employeeId);

// The wire form of a line; `full` adds days, jobs, attendance and kasbon.
nlohmann::json lineJson(const Line& line, const std::string& periodId, bool full);
// A full wire line without its day-by-day arrays.
nlohmann::json shortLine(const nlohmann::json& fullLine);

// id, year, month, status, from, to, period, paidAt; `payrolls` when given.
nlohmann::json periodJson(const store::Period& period);
nlohmann::json periodJson(const store::Period& period, std::vector<nlohmann::json> lines);

nlohmann::json bonusRuleJson(const BonusRule& rule);

} // namespace lumora::service::payroll
