#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::account {

// The assistant screen's prefetch. The profile, privacy and assistant routes
// and the settings entry are the shell's own.
void registerAccount(shell::FeatureRegistry& registry);

} // namespace lumora::account
