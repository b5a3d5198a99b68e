#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::console {

// The organization pages' cache rules and prefetches.
void registerOrganizationScreens(shell::FeatureRegistry& registry);

} // namespace lumora::console
