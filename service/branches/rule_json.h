#pragma once

#include "service/attendance/evaluation.h"

#include <nlohmann/json.hpp>

// The wire and stored form of an attendance rule: times as "HH:MM", working
// days as 0 (Sunday) .. 6.
namespace lumora::service::branches {

nlohmann::json windowsJson(const std::vector<attendance::RuleWindow>& windows);
nlohmann::json ruleJson(const attendance::Rule& rule);

// Reads what windowsJson wrote; throws std::runtime_error on anything else
// (stored rules are written only by this service).
std::vector<attendance::RuleWindow> windowsFrom(const nlohmann::json& windows);

} // namespace lumora::service::branches
