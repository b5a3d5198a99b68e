/*
 * Finds and installs a newer, signed release. `check` fetches the manifest with a size cap and
 * picks the newer release for the target. It also requires that the signature's trusted comment
 * names that same version, and stores the release under a new integer handle. `downloadAndInstall`
 * looks the handle up and re-checks version and signature. It then streams the package into a
 * temporary file beside the install path, verifies that file on a worker thread and installs it as
 * an executable or a bundle. Every redirect hop must pass `isAllowedUpdateUrl`, and `close`
 * forgets a handle.
 */
#include "host/services/network_updater.h"

#include "host/services/update_installer.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace lumora {

namespace {

// Passed to `setTransferTimeout`, which aborts a request after this long with no data moving.
constexpr int kTransferTimeoutMs = 60'000;

bool flushToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return true; // MoveFileEx with MOVEFILE_WRITE_THROUGH flushes on install
#else
    // `fsync` pushes the bytes to the device before the file is installed. A failure reports the
    // flush as failed.
    return ::fsync(file.handle()) == 0;
#endif
}

// The release's signature must come from our key and vouch, in its signed
// trusted comment, for the very version the manifest offers; otherwise an old
// signed package could be served as a newer release.
QString checkSignedRelease(const ReleaseEntry& release, const minisign::PublicKey& key,
                           minisign::Signature* signature)
{
    QString error;
    const auto parsed = minisign::parseSignature(release.signature, &error);
    if (!parsed)
        return error;
    if (QString bad = minisign::verifyTrustedComment(*parsed, key); !bad.isEmpty())
        return bad;
    const auto version = signedVersion(parsed->trustedComment);
    if (!version)
        return QStringLiteral("signature names no release version");
    // An unparseable comparison counts as a mismatch. A signature naming "1.4.0" for a manifest
    // offering "1.5.0" is rejected.
    if (compareVersions(*version, release.version).value_or(-1) != 0)
        return QStringLiteral("signature is for version ") + *version +
               QStringLiteral(", the manifest offers ") + release.version;
    // `check` passes null because it only needs the verdict. `downloadAndInstall` keeps the parsed
    // signature for the file check.
    if (signature)
        *signature = *parsed;
    return {};
}

} // namespace

NetworkUpdater::NetworkUpdater(UpdaterSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)),
      m_key(minisign::parsePublicKey(m_settings.publicKey))
{
}

NetworkUpdater::~NetworkUpdater() = default;

QUrl NetworkUpdater::manifestUrl() const
{
    return m_settings.siteUrl.resolved(QUrl(QStringLiteral("/unduh/latest.json")));
}

QNetworkReply* NetworkUpdater::get(const QUrl& url)
{
    QNetworkRequest request(url);
    // Every hop of a redirect must pass the same address rule as the first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply = m_network.get(request);
    // Under the user-verified policy, Qt follows a redirect only after `redirectAllowed` is
    // emitted. Aborting ends the reply with an error instead.
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (isAllowedUpdateUrl(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    return reply;
}

void NetworkUpdater::check(CheckDone done)
{
    // `done` is captured by reference here, which is sound only because `fail` is used before
    // `check` returns.
    auto fail = [&done](const QString& why) { done(UpdateCheckResult{false, std::nullopt, why}); };
    if (!m_key)
        return fail(QStringLiteral("no valid update public key is configured"));
    const QUrl url = manifestUrl();
    if (!isAllowedUpdateUrl(url))
        return fail(QStringLiteral("manifest address is not allowed: ") + url.toString());

    QNetworkReply* reply = get(url);
    auto body = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    // The body grows with each chunk. Crossing `kMaxManifestBytes` sets the flag and aborts, so
    // memory stays near the cap.
    connect(reply, &QNetworkReply::readyRead, this, [reply, body, tooLarge] {
        body->append(reply->readAll());
        if (body->size() > kMaxManifestBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, tooLarge, url, done] {
        reply->deleteLater();
        // The flag is tested before the error, because the abort itself leaves an
        // operation-cancelled error that would hide the real reason.
        if (*tooLarge)
            return done({false, std::nullopt, QStringLiteral("manifest is too large")});
        if (reply->error() != QNetworkReply::NoError)
            return done({false, std::nullopt, reply->errorString()});
        // Collects any bytes still buffered when `finished` fires.
        body->append(reply->readAll());
        QString error;
        // After redirects, `reply->url()` is the final address, and the requested URL stands in
        // when it is empty.
        auto release = newerRelease(*body, reply->url().isEmpty() ? url : reply->url(),
                                    m_settings.target, m_settings.currentVersion, &error);
        if (!error.isEmpty())
            return done({false, std::nullopt, error});
        // No release and no error means the running version is current. This is a successful check
        // with no update.
        if (!release)
            return done({true, std::nullopt, {}});
        if (QString bad = checkSignedRelease(*release, *m_key, nullptr); !bad.isEmpty())
            return done({false, std::nullopt, bad});
        // Each check that finds a release gets a new handle. The release stays in `m_releases`
        // until `close`, so repeated checks accumulate entries.
        const int rid = m_nextRid++;
        AvailableUpdate update;
        update.rid = rid;
        update.currentVersion = m_settings.currentVersion;
        update.version = release->version;
        update.date = release->pubDate;
        update.body = release->notes;
        update.rawJson = QJsonDocument(release->raw).toJson(QJsonDocument::Compact);
        m_releases.insert(rid, *release);
        done({true, update, {}});
    });
}

void NetworkUpdater::downloadAndInstall(int rid, EventSink onEvent, InstallDone done)
{
    if (!m_releases.contains(rid))
        return done(QStringLiteral("unknown update handle"));
    const ReleaseEntry release = m_releases.value(rid);
    if (!m_key)
        return done(QStringLiteral("no valid update public key is configured"));
    // Checked again here: the handle may outlive a change of the running version.
    if (compareVersions(release.version, m_settings.currentVersion).value_or(0) <= 0)
        return done(QStringLiteral("release is not newer than the running version"));
    minisign::Signature signature;
    if (QString bad = checkSignedRelease(release, *m_key, &signature); !bad.isEmpty())
        return done(bad);

    const QString installName = QFileInfo(m_settings.installPath).fileName();
    // The temporary name is ".<install name>.update-XXXXXX" in the staging directory, and
    // `QTemporaryFile` fills in the X's. The installer receives this file's path.
    auto file = std::make_shared<QTemporaryFile>(stagingDirectoryFor(m_settings.installPath) +
                                                 QStringLiteral("/.") + installName +
                                                 QStringLiteral(".update-XXXXXX"));
    if (!file->open())
        return done(QStringLiteral("cannot create the download file beside ") + m_settings.installPath);

    QNetworkReply* reply = get(release.url);
    struct Progress
    {
        bool started = false;
        qint64 received = 0;
        QString failure;
    };
    auto progress = std::make_shared<Progress>();
    const qint64 cap = m_settings.maxPackageBytes;
    // `start` runs once, on the first chunk or at finish for an empty body. It sends the opening
    // event with any announced length, and a declared length above the cap aborts before anything
    // is written.
    auto start = [reply, progress, onEvent, cap] {
        if (progress->started)
            return;
        progress->started = true;
        UpdateEvent event;
        const QVariant header = reply->header(QNetworkRequest::ContentLengthHeader);
        if (header.isValid())
            event.contentLength = header.toLongLong();
        if (event.contentLength && *event.contentLength > cap) {
            progress->failure = QStringLiteral("package is larger than allowed");
            reply->abort();
            return;
        }
        onEvent(event);
    };
    connect(reply, &QNetworkReply::readyRead, this, [reply, progress, file, onEvent, cap, start] {
        start();
        if (!progress->failure.isEmpty())
            return;
        const QByteArray chunk = reply->readAll();
        progress->received += chunk.size();
        // Received bytes are capped too, since the length header may be missing or understate the
        // body.
        if (progress->received > cap) {
            progress->failure = QStringLiteral("package is larger than allowed");
            reply->abort();
            return;
        }
        if (file->write(chunk) != chunk.size()) {
            progress->failure = QStringLiteral("cannot write the download file");
            reply->abort();
            return;
        }
        UpdateEvent event;
        event.kind = UpdateEvent::Kind::Progress;
        event.chunkLength = chunk.size();
        onEvent(event);
    });
    const QString installPath = m_settings.installPath;
    const minisign::PublicKey key = *m_key;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, progress, file, onEvent, done, start, installPath, key, sig = signature] {
                reply->deleteLater();
                // A failure recorded by the handlers takes precedence over the error their own
                // abort produced.
                if (progress->failure.isEmpty() && reply->error() != QNetworkReply::NoError)
                    progress->failure = reply->errorString();
                if (!progress->failure.isEmpty())
                    return done(progress->failure);
                // A reply with no `readyRead` still gets its opening event and length check here.
                start();
                if (!progress->failure.isEmpty())
                    return done(progress->failure);
                if (!flushToDisk(*file))
                    return done(QStringLiteral("cannot flush the download file"));
                file->close();
                // Hashing and unpacking a large package would stall the
                // window, so they run on a worker; the file stays ours.
                const bool bundle = QFileInfo(installPath).isDir();
                // The watcher is parented to the updater and deletes itself once its result is
                // handled.
                auto* watcher = new QFutureWatcher<QString>(this);
                QObject::connect(watcher, &QFutureWatcher<QString>::finished, watcher,
                                 [watcher, file, bundle, onEvent, done] {
                                     watcher->deleteLater();
                                     const QString bad = watcher->result();
                                     if (!bad.isEmpty())
                                         return done(bad);
                                     // An installed executable is the package
                                     // file itself; an unpacked archive goes.
                                     file->setAutoRemove(bundle);
                                     UpdateEvent finished;
                                     finished.kind = UpdateEvent::Kind::Finished;
                                     onEvent(finished);
                                     done({});
                                 });
                // The worker captures the file pointer, key and signature by value. The shared
                // pointer keeps the temporary file alive until both lambdas finish.
                watcher->setFuture(QtConcurrent::run([file, installPath, bundle, key, sig] {
                    // Verified on disk, then that very file is installed.
                    const QString path = file->fileName();
                    if (QString bad = minisign::verifyFile(path, sig, key); !bad.isEmpty())
                        return bad;
                    return bundle ? installBundle(path, installPath) : installExecutable(path, installPath);
                }));
            });
}

void NetworkUpdater::close(int rid)
{
    // Afterwards `downloadAndInstall` with this handle answers "unknown update handle".
    m_releases.remove(rid);
}

} // namespace lumora
