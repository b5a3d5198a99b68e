#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::attendance {

// What attendance adds to the shell: the route prefetches and the record
// address other screens link to.
void registerAttendance(shell::FeatureRegistry& registry);

} // namespace lumora::attendance
