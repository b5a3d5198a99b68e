#pragma once

#include <string>

// How full an organization is against its plan's limits.
namespace lumora::service::platform {

enum class LoadLevel { Ok, Near, Full };

// The larger of employees/employeeLimit and branches/branchLimit; a limit of
// 0 or less counts as a ratio of 1 (nothing more fits).
double loadRatio(int employees, int employeeLimit, int branches, int branchLimit);

// Full at 1 or more, near at 0.8 or more.
LoadLevel loadLevel(double ratio);

} // namespace lumora::service::platform
