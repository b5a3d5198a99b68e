#pragma once

#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <cstdint>
#include <string>

// What an operator sets on an organization: its plan, the operators' tag,
// the subscription and the limits, and whether it may be used at all.
namespace lumora::service::platform {

struct Terms
{
    std::string plan = "free";               // free, starter, business
    std::string segment = "customer";        // customer, tester, internal
    std::string subscriptionStatus = "trial"; // trial, active, past_due, cancelled
    int employeeLimit = 10;
    int branchLimit = 3;
};

void setTerms(Connection& db, const PlatformScope& scope, const std::string& organizationId,
              const Terms& terms, std::int64_t now);

void suspend(Connection& db, const PlatformScope& scope, const std::string& organizationId,
             const std::string& reason, std::int64_t now);

} // namespace lumora::service::platform
