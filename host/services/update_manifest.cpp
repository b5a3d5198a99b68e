/*
 * Reads the update manifest and decides whether it offers a newer release for this platform.
 * Versions are parsed into numeric parts plus pre-release identifiers and ordered in the
 * semantic-versioning manner, package addresses must be https or plain http to the local machine,
 * and a signed comment must start with the word lumora followed by a parseable version.
 */
#include "host/services/update_manifest.h"

#include "core/platform.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

namespace lumora {

namespace {

struct ParsedVersion
{
    QList<qulonglong> numbers;
    QStringList preRelease;
};

// Accepts an optional leading v and drops build metadata after '+'; any number too large for
// qulonglong makes the whole version invalid.
std::optional<ParsedVersion> parseVersion(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('v')))
        text.remove(0, 1);
    // Build metadata never takes part in ordering.
    text = text.section(QLatin1Char('+'), 0, 0);
    static const QRegularExpression shape(QStringLiteral("^(\\d+(?:\\.\\d+)*)(?:-([0-9A-Za-z.-]+))?$"));
    const auto m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    ParsedVersion v;
    for (const QString& part : m.captured(1).split(QLatin1Char('.'))) {
        bool ok = false;
        v.numbers.append(part.toULongLong(&ok));
        if (!ok)
            return std::nullopt;
    }
    // Padding to three numbers makes 1.2 and 1.2.0 compare equal.
    while (v.numbers.size() < 3)
        v.numbers.append(0);
    if (m.hasCaptured(2))
        v.preRelease = m.captured(2).split(QLatin1Char('.'));
    return v;
}

// Returns -1, 0 or 1. Per identifier, numbers compare numerically, a number sorts before text, and
// text compares by character; when one list is a prefix of the other, the shorter sorts first, so
// rc.1 comes before rc.1.1.
int comparePreRelease(const QStringList& a, const QStringList& b)
{
    // A release sorts after any of its pre-releases.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() == b.isEmpty() ? 0 : (a.isEmpty() ? 1 : -1);
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        bool aNum = false, bNum = false;
        const qulonglong an = a[i].toULongLong(&aNum);
        const qulonglong bn = b[i].toULongLong(&bNum);
        if (aNum && bNum) {
            if (an != bn)
                return an < bn ? -1 : 1;
        } else if (aNum != bNum) {
            return aNum ? -1 : 1;
        } else if (const int c = a[i].compare(b[i]); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Qt's arm64 and i386 names become aarch64 and i686; other names pass through unchanged.
QString architecture()
{
    const QString arch = QSysInfo::buildCpuArchitecture();
    if (arch == QLatin1String("arm64"))
        return QStringLiteral("aarch64");
    if (arch == QLatin1String("i386"))
        return QStringLiteral("i686");
    return arch;
}

} // namespace

QString updateTarget(const Platform& platform)
{
    return platform.name() + QLatin1Char('-') + architecture();
}

std::optional<int> compareVersions(const QString& a, const QString& b)
{
    const auto va = parseVersion(a);
    const auto vb = parseVersion(b);
    if (!va || !vb)
        return std::nullopt;
    // Missing numbers count as 0, so lists of unequal length still compare; ties fall to the
    // pre-release part, so 1.0.0-rc.1 sorts before 1.0.0.
    const qsizetype n = std::max(va->numbers.size(), vb->numbers.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qulonglong x = va->numbers.value(i, 0);
        const qulonglong y = vb->numbers.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return comparePreRelease(va->preRelease, vb->preRelease);
}

bool isAllowedUpdateUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Plain http is allowed only for the name localhost or a literal loopback address; any other
    // host name yields a null QHostAddress and is refused.
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

std::optional<QString> signedVersion(const QByteArray& trustedComment)
{
    const QStringList words =
        QString::fromUtf8(trustedComment).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Comparing the word with itself only tests that it parses as a version.
    if (words.size() < 2 || words.at(0) != QLatin1String("lumora") || !compareVersions(words.at(1), words.at(1)))
        return std::nullopt;
    return words.at(1);
}

std::optional<ReleaseEntry> newerRelease(const QByteArray& manifest, const QUrl& manifestUrl,
                                         const QString& target, const QString& currentVersion,
                                         QString* error)
{
    // error must not be null. An empty error with no result means nothing newer for this target; a
    // filled one means the manifest was refused.
    error->clear();
    auto fail = [error](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    if (manifest.size() > kMaxManifestBytes)
        return fail(QStringLiteral("manifest is too large"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(manifest, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("manifest is not a JSON object"));
    const QJsonObject root = doc.object();

    const QString version = root.value(QLatin1String("version")).toString();
    const auto order = compareVersions(version, currentVersion);
    if (!order)
        return fail(QStringLiteral("manifest version is not a version: ") + version);
    // An equal or older release is never offered, whatever else it says.
    if (*order <= 0)
        return std::nullopt;

    const QJsonObject entry =
        root.value(QLatin1String("platforms")).toObject().value(target).toObject();
    // A manifest with no entry for this target offers nothing rather than failing.
    if (entry.isEmpty())
        return std::nullopt;
    const QString urlText = entry.value(QLatin1String("url")).toString();
    const QString signature = entry.value(QLatin1String("signature")).toString();
    if (urlText.isEmpty() || signature.isEmpty())
        return fail(QStringLiteral("manifest entry lacks url or signature"));
    // A relative url is taken against the manifest's own address before the scheme check, so the
    // check sees the final address.
    const QUrl url = manifestUrl.resolved(QUrl(urlText));
    if (!isAllowedUpdateUrl(url))
        return fail(QStringLiteral("package address is not allowed: ") + url.toString());

    ReleaseEntry release;
    release.version = version;
    release.notes = root.value(QLatin1String("notes")).toString();
    release.pubDate = root.value(QLatin1String("pub_date")).toString();
    release.url = url;
    release.signature = signature.toUtf8();
    // The whole root object is kept along with the chosen fields.
    release.raw = root;
    return release;
}

} // namespace lumora
