/*
 * Runs the configuration builder on a thread with the requested stack and waits. It turns the
 * outcome into a ConfigStart: ok with the config, or a console message for a thread that could not
 * start or a builder that threw.
 */
#include "host/config_start.h"

#include <exception>

namespace lumora {

ConfigStart createConfiguration(const std::function<AppConfig()>& build, std::size_t stackBytes)
{
    ConfigStart start;
    QString reason;
    bool built = false;
    const auto task = [&] {
        try {
            start.config = build();
            built = true;
        } catch (const std::exception& e) {
            reason = QString::fromUtf8(e.what());
        } catch (...) {
        }
    };
    if (!runOnThreadWithStack(stackBytes, task)) {
        start.failure = QString::fromLatin1(kThreadFailureMessage);
        return start;
    }
    // A non-std exception leaves reason empty, so the message then has no second line.
    if (!built) {
        start.failure =
            QString::fromLatin1(kConfigFailureMessage) + QString::fromLatin1(kProductName);
        if (!reason.isEmpty())
            start.failure += QLatin1Char('\n') + reason;
        return start;
    }
    start.ok = true;
    return start;
}

} // namespace lumora
