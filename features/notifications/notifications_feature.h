#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::notifications {

// The inbox's prefetch and the phones' new-message alerts beside the shell.
void registerNotifications(shell::FeatureRegistry& registry);

} // namespace lumora::notifications
