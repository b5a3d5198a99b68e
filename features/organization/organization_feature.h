#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::organization {

// What the staff and branch screens add to the shell: route prefetches,
// cache lifetimes of their roots and the addresses others link to.
void registerOrganization(shell::FeatureRegistry& registry);

} // namespace lumora::organization
