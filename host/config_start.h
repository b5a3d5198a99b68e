#pragma once

#include "host/app_config.h"
#include "host/stack_thread.h"

#include <functional>

namespace lumora {

// Console messages of a start-up that cannot go on.
inline constexpr char kThreadFailureMessage[] = "unable to create thread with 8MiB stack";
inline constexpr char kConfigFailureMessage[] =
    "generated application configuration failed during creation: ";
inline constexpr char kRunFailureMessage[] = "error while running application";

struct ConfigStart
{
    bool ok = false;
    AppConfig config;
    // The console message when !ok: one of the messages above, then the
    // reason on its own line when there is one.
    QString failure;
};

// Builds the configuration on its own thread with a large stack and waits for
// it, so that its construction cannot exhaust the main thread's stack.
ConfigStart createConfiguration(const std::function<AppConfig()>& build,
                                std::size_t stackBytes = kConfigStackBytes);

} // namespace lumora
