#pragma once

#include "host/services/minisign.h"
#include "host/services/update_manifest.h"
#include "host/services/updater.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

namespace lumora {

struct UpdaterSettings
{
    // The service's web site; the manifest is "/unduh/latest.json" on it.
    QUrl siteUrl;
    // minisign public key: the key line or the whole .pub file base64-encoded.
    QByteArray publicKey;
    QString currentVersion;
    // Manifest platform key, e.g. "darwin-aarch64" (see updateTarget()).
    QString target;
    // What an update replaces: the executable, or a bundle folder (then the
    // package is a tar or tar.gz archive of that folder).
    QString installPath;
    qint64 maxPackageBytes = 512LL * 1024 * 1024;
};

// The desktop updater: fetches the manifest over HTTP(S), downloads the
// package beside the installed executable, verifies its minisign signature
// and only then renames that same file into place.
class NetworkUpdater : public QObject, public Updater
{
    Q_OBJECT

public:
    explicit NetworkUpdater(UpdaterSettings settings, QObject* parent = nullptr);
    ~NetworkUpdater() override;

    QUrl manifestUrl() const;

    void check(CheckDone done) override;
    void downloadAndInstall(int rid, EventSink onEvent, InstallDone done) override;
    void close(int rid) override;

private:
    QNetworkReply* get(const QUrl& url);

    UpdaterSettings m_settings;
    std::optional<minisign::PublicKey> m_key;
    QNetworkAccessManager m_network;
    QHash<int, ReleaseEntry> m_releases;
    int m_nextRid = 1;
};

} // namespace lumora
