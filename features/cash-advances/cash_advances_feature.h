#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::cash_advances {

// What cash advances add to the shell: the "Kasbon" navigation and
// quick-create entries, the route prefetches and the advance address.
void registerCashAdvances(shell::FeatureRegistry& registry);

} // namespace lumora::cash_advances
