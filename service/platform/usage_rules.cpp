/*
 * Turns an organization's usage against its limits into one fill ratio and a three-step level,
 * which stats uses for the at_limit and near_limit attention kinds.
 */
#include "service/platform/usage_rules.h"

#include <algorithm>

namespace lumora::service::platform {

namespace {

double ratio(int used, int limit)
{
    return limit <= 0 ? 1.0 : static_cast<double>(used) / limit;
}

} // namespace

double loadRatio(int employees, int employeeLimit, int branches, int branchLimit)
{
    // For example, 9 of 10 employees and 1 of 3 branches give max(0.9, 0.33) = 0.9, which is Near.
    return std::max(ratio(employees, employeeLimit), ratio(branches, branchLimit));
}

LoadLevel loadLevel(double ratio)
{
    if (ratio >= 1.0)
        return LoadLevel::Full;
    if (ratio >= 0.8)
        return LoadLevel::Near;
    return LoadLevel::Ok;
}

} // namespace lumora::service::platform
