/*
 * Maps raw account fields to Indonesian labels and tone keys for the console screens: kind, role
 * slug, login state, employee status, last-seen time and user agent. The agent is lowercased once,
 * and then substrings are tested in a fixed order. deviceLabel and deviceKind both build on the
 * same system and program detectors. Online status uses a five-minute window on either side of the
 * supplied now.
 */
#include "features/console/user_labels.h"

#include "features/console/console_rules.h"
#include "ui/common/dates.h"

#include <cmath>

namespace lumora::console {

namespace {

// 5 × 60 000 ms = 300 000 ms, which is five minutes.
constexpr qint64 kOnlineWindowMs = 5 * 60'000;

} // namespace

// Any kind other than "owner" or "orphan", including an empty one, reads as a member.
QString kindLabel(const QString& kind)
{
    if (kind == u"owner")
        return QStringLiteral("Pengelola layanan");
    if (kind == u"orphan")
        return QStringLiteral("Tanpa usaha");
    return QStringLiteral("Anggota usaha");
}

QString kindTone(const QString& kind)
{
    if (kind == u"owner")
        return QStringLiteral("primary");
    if (kind == u"orphan")
        return QStringLiteral("warning");
    return QStringLiteral("neutral");
}

QString roleLabel(const QString& slug)
{
    if (slug.trimmed().isEmpty())
        return QStringLiteral("—");
    if (slug == u"admin")
        return QStringLiteral("Owner");
    if (slug == u"supervisor")
        return QStringLiteral("Supervisor");
    if (slug == u"cashier")
        return QStringLiteral("Kasir");
    if (slug == u"mechanic")
        return QStringLiteral("Mekanik");
    // The slug is non-empty after trimming, as checked above, so words[0] exists. The known slugs
    // are matched before trimming, so " admin " falls through to this path and becomes "Admin".
    // Example: "parts_manager" gives "Parts manager"; only the first letter is raised.
    QString words = slug.trimmed();
    words.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    words[0] = words.at(0).toUpper();
    return words;
}

bool loginActive(const QString& membershipStatus)
{
    // Any status other than exactly "disabled", including empty or unknown ones, counts as able to
    // sign in.
    return membershipStatus != u"disabled";
}

QString loginLabel(const QString& membershipStatus)
{
    return loginActive(membershipStatus) ? QStringLiteral("Masuk aktif")
                                         : QStringLiteral("Masuk dimatikan");
}

QString employeeStatusLabel(const QString& status)
{
    if (status == u"active")
        return QStringLiteral("Karyawan aktif");
    if (status == u"disabled")
        return QStringLiteral("Karyawan nonaktif");
    return QStringLiteral("Bukan karyawan");
}

bool isOnline(const QString& lastSeenAt, const QDateTime& now)
{
    const std::optional<QDateTime> seen = dates::parseInstant(lastSeenAt);
    // msecsTo is negative when the seen time is after now. llabs makes the window two-sided, so a
    // stamp up to five minutes in the future also counts as online. An unparseable stamp is never
    // online.
    return seen && std::llabs(seen->msecsTo(now)) <= kOnlineWindowMs;
}

QString lastSeenText(const QString& lastSeenAt, const QDateTime& now)
{
    if (isOnline(lastSeenAt, now))
        return QStringLiteral("Sedang aktif");
    return relativeTime(lastSeenAt, now);
}

namespace {

// The client names itself in every request it sends (core/http_transport);
// the phone builds' embedded web views end their agent with "wv)".
constexpr QLatin1StringView kOwnAgentMarker("lumora/");

// The order matters: Android agents also contain "linux", and iPhone or iPad agents also contain
// "mac os", so the more specific tokens are tested first.
QString systemOf(const QString& agent)
{
    if (agent.contains(u"android"))
        return QStringLiteral("Android");
    if (agent.contains(u"iphone") || agent.contains(u"ipad"))
        return QStringLiteral("iOS");
    if (agent.contains(u"mac os"))
        return QStringLiteral("macOS");
    if (agent.contains(u"windows"))
        return QStringLiteral("Windows");
    if (agent.contains(u"linux"))
        return QStringLiteral("Linux");
    return {};
}

QString programOf(const QString& agent)
{
    // The app's own marker and "wv)" beat every browser. Edge agents also carry "chrome/" and
    // "safari/", and Chrome agents carry "safari/", so the more specific token is tested first.
    if (agent.contains(kOwnAgentMarker) || agent.contains(u"wv)"))
        return QStringLiteral("Aplikasi Lumora");
    if (agent.contains(u"edg/"))
        return QStringLiteral("Edge");
    if (agent.contains(u"chrome/"))
        return QStringLiteral("Chrome");
    if (agent.contains(u"firefox/"))
        return QStringLiteral("Firefox");
    if (agent.contains(u"safari/"))
        return QStringLiteral("Safari");
    return {};
}

} // namespace

QString deviceLabel(const QString& userAgent)
{
    const QString agent = userAgent.toLower();
    const QString system = systemOf(agent);
    const QString program = programOf(agent);
    // Example: a Windows Chrome agent gives "Chrome · Windows".
    if (!program.isEmpty() && !system.isEmpty())
        return program + QStringLiteral(" · ") + system;
    if (!program.isEmpty())
        return program;
    if (!system.isEmpty())
        return system;
    return QStringLiteral("Perangkat tidak dikenal");
}

QString deviceKind(const QString& userAgent)
{
    const QString agent = userAgent.toLower();
    // Phones are detected directly. Any other agent in which either detector recognises something
    // counts as a computer.
    if (agent.contains(u"android") || agent.contains(u"iphone") || agent.contains(u"ipad"))
        return QStringLiteral("phone");
    if (!systemOf(agent).isEmpty() || !programOf(agent).isEmpty())
        return QStringLiteral("computer");
    return QStringLiteral("device");
}

} // namespace lumora::console
