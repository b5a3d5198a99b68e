#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::console {

// The console's cache options and the data its pages warm before they open.
void registerConsole(shell::FeatureRegistry& registry);

} // namespace lumora::console
