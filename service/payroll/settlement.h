#pragma once

#include "service/payroll/store.h"

#include <cstdint>
#include <string>
#include <vector>

// Paying a period: its lines are computed one last time, the kasbon
// deductions are booked on the advances and the lines are frozen, all inside
// the caller's transaction, so either everything happens or nothing does.
namespace lumora::service::payroll {

struct Settled
{
    struct Paid
    {
        std::string employeeId;
        Amount net = 0;
        Amount kasbon = 0;
    };
    std::vector<Paid> lines; // everyone with a line
    Amount netTotal = 0;
    Amount kasbonTotal = 0;
};

// Moves the period from its current status to paid. Throws ApiError 409 when
// another request moved the period or an advance meanwhile (the caller's
// transaction then rolls back).
Settled settle(Connection& db, const TenantScope& scope, store::Period& period,
               const std::string& today, const std::string& byUserId, std::int64_t now);

} // namespace lumora::service::payroll
