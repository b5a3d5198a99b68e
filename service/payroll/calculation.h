#pragma once

#include "service/payroll/engine.h"
#include "service/payroll/store.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// The lines of one period: computed from the source data while the period is
// open, read back as frozen once it is locked or paid.
namespace lumora::service::payroll {

// An open period's lines, one per active staff employee (only `onlyEmployee`
// when given). `today` is the organization's day: days after it are not yet
// counted as missed.
std::vector<Line> computeLines(Connection& db, const TenantScope& scope,
                               const store::Period& period, const std::string& today,
                               const std::optional<std::string>& onlyEmployee);

// The wire lines of any period, full (with days, jobs, attendance, kasbon) or
// short. An open draft moves to calculated once its lines were computed.
std::vector<nlohmann::json> periodLines(Connection& db, const TenantScope& scope,
                                        store::Period& period, const std::string& today,
                                        const std::optional<std::string>& onlyEmployee,
                                        bool full, std::int64_t now);

} // namespace lumora::service::payroll
