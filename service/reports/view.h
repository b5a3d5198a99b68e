#pragma once

#include "service/reports/report.h"

#include <nlohmann/json.hpp>

namespace lumora::service::reports {

// The wire form: `kind`, `from`, `to`, `today`, `totals`, `employees`, and
// `series` for the transactions kind.
nlohmann::json reportJson(const Report& report);

// laporan-kasbon-2026-01-01-2026-01-31.pdf
std::string exportFileName(const Report& report);

} // namespace lumora::service::reports
