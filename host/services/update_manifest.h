#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace lumora {

class Platform;

// The release manifest served at "/unduh/latest.json" (format in README.md).
inline constexpr qint64 kMaxManifestBytes = 1024 * 1024;

// One release for one platform target, as taken from the manifest.
struct ReleaseEntry
{
    QString version;
    QString notes;
    QString pubDate;
    QUrl url;
    QByteArray signature; // the .minisig text, as given (base64 or plain)
    QJsonObject raw;      // the whole manifest
};

// "darwin-aarch64", "windows-x86_64", "linux-x86_64", ...: the manifest key for
// the build platform on the processor it was compiled for.
QString updateTarget(const Platform& platform);

// Orders dotted versions with an optional pre-release suffix ("1.2.0-beta.2"):
// negative, zero or positive like strcmp. Unparsable versions yield nullopt.
std::optional<int> compareVersions(const QString& a, const QString& b);

// Only http(s) is fetched, and plain http only from the loopback interface,
// where nobody else can sit between the client and the service.
bool isAllowedUpdateUrl(const QUrl& url);

// Reads the manifest and returns the entry for `target`, or nullopt with an
// empty `error` when there is nothing newer than `currentVersion`. A malformed
// manifest, a missing or unsafe package address fill `error`. A relative
// package address is resolved against `manifestUrl`.
// The version a package's signature vouches for: its trusted comment reads
// "lumora <version>" (more words may follow). The manifest's own version is
// not signed, so only this binds a package to the version it is offered as.
std::optional<QString> signedVersion(const QByteArray& trustedComment);

std::optional<ReleaseEntry> newerRelease(const QByteArray& manifest, const QUrl& manifestUrl,
                                         const QString& target, const QString& currentVersion,
                                         QString* error);

} // namespace lumora
