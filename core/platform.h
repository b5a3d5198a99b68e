#pragma once

#include <QString>

namespace lumora {

enum class BuildPlatform { Darwin, Windows, Linux, Android, Ios };

// Which behaviours are active depends on the platform the client was built
// for. Code asks this object instead of testing the compile-time constant, so
// tests can construct a phone build on the desktop.
class Platform
{
public:
    explicit Platform(BuildPlatform platform = compiledFor(), bool insideNativeHost = true);

    static BuildPlatform compiledFor();
    static bool fromName(const QString& name, BuildPlatform* out);

    BuildPlatform platform() const { return m_platform; }
    QString name() const;
    bool isDesktop() const;
    bool isPhone() const { return !isDesktop(); }
    bool insideNativeHost() const { return m_insideNativeHost; }
    // Self-update exists for the desktop builds that ship installers.
    bool supportsSelfUpdate() const;
    // Local alerts and position readings exist only on phone builds.
    bool supportsDeviceServices() const;

private:
    BuildPlatform m_platform;
    bool m_insideNativeHost;
};

} // namespace lumora
