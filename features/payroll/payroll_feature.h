#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::payroll {

// The "Gaji" navigation entry and what entering each pay screen prefetches.
void registerPayroll(shell::FeatureRegistry& registry);

} // namespace lumora::payroll
