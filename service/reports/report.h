#pragma once

#include "service/reports/rules.h"
#include "service/reports/store.h"

#include <cstdint>
#include <string>
#include <vector>

// One report as figures: what the JSON answer and the PDF are both made of.
namespace lumora::service::reports {

struct Figure
{
    std::string key;
    std::int64_t value = 0;
};
using Figures = std::vector<Figure>;

struct EmployeeFigures
{
    std::string employeeId;
    std::string displayName;
    Figures figures;
};

struct Report
{
    Kind kind = Kind::Operational;
    std::string from;
    std::string to;
    std::string today;
    Figures totals;
    std::vector<EmployeeFigures> employees; // by display name
    std::vector<WeekTotal> series;          // transactions only
};

// The value of `key` among the figures, 0 when absent.
std::int64_t valueOf(const Figures& figures, std::string_view key);

// Reads the figures of one kind; the caller holds the database lock. `today`
// is the organization's day (an open pay period counts no later day as missed).
Report buildReport(Connection& db, const TenantScope& scope, Kind kind, const store::Filter& filter,
                   const std::string& today);

} // namespace lumora::service::reports
