#pragma once

#include "service/http/gates.h"
#include "service/http/request_context.h"

#include <string>

// Who sees which pay, and the organization's today.
namespace lumora::service::payroll {

inline constexpr const char* kPeriodNotFound = "Gaji tidak ditemukan.";
inline constexpr const char* kEmployeeNotFound = "Karyawan tidak ditemukan.";

// A caller who may open pay at all: a payroll manager (payroll.view_all or
// payroll.calculate) sees every line, anyone else with payroll.view_own only
// his own.
struct Viewer
{
    Member member;
    bool manager = false;
    std::string employeeId; // "" without an employee record
};
Viewer payrollViewer(const RequestContext& ctx);

// The day in the organization's zone (Asia/Jakarta when it names none).
std::string organizationToday(const Member& member, std::int64_t now);

} // namespace lumora::service::payroll
