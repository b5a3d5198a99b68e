/*
 * Maps the build's platform name to the enum and back, and derives capability flags from the
 * platform plus whether the client runs inside a native host. compiledFor reads the name fixed at
 * build time through the LUMORA_PLATFORM_NAME macro. Self-update and device services both need the
 * native host flag.
 */
#include "platform.h"

namespace lumora {

Platform::Platform(BuildPlatform platform, bool insideNativeHost)
    : m_platform(platform), m_insideNativeHost(insideNativeHost)
{
}

BuildPlatform Platform::compiledFor()
{
    // Linux is the result when the build name is not in the table, because fromName leaves the
    // output untouched on failure.
    BuildPlatform p = BuildPlatform::Linux;
    fromName(QStringLiteral(LUMORA_PLATFORM_NAME), &p);
    return p;
}

bool Platform::fromName(const QString& name, BuildPlatform* out)
{
    static const struct {
        const char* name;
        BuildPlatform platform;
    } table[] = {{"darwin", BuildPlatform::Darwin},
                 {"windows", BuildPlatform::Windows},
                 {"linux", BuildPlatform::Linux},
                 {"android", BuildPlatform::Android},
                 {"ios", BuildPlatform::Ios}};
    for (const auto& row : table) {
        // Matching is exact and case-sensitive, so "Darwin" finds nothing and returns false.
        if (name == QLatin1String(row.name)) {
            *out = row.platform;
            return true;
        }
    }
    return false;
}

QString Platform::name() const
{
    switch (m_platform) {
    case BuildPlatform::Darwin: return QStringLiteral("darwin");
    case BuildPlatform::Windows: return QStringLiteral("windows");
    case BuildPlatform::Linux: return QStringLiteral("linux");
    case BuildPlatform::Android: return QStringLiteral("android");
    case BuildPlatform::Ios: return QStringLiteral("ios");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("linux");
}

bool Platform::isDesktop() const
{
    return m_platform == BuildPlatform::Darwin || m_platform == BuildPlatform::Windows ||
           m_platform == BuildPlatform::Linux;
}

bool Platform::supportsSelfUpdate() const
{
    // Linux desktop builds never report self-update, even inside the native host.
    return m_insideNativeHost &&
           (m_platform == BuildPlatform::Darwin || m_platform == BuildPlatform::Windows);
}

bool Platform::supportsDeviceServices() const
{
    // Phone means Android or iOS here, since isPhone is the negation of isDesktop.
    return m_insideNativeHost && isPhone();
}

} // namespace lumora
