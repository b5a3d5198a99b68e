#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace lumora {

// An update found by `check`; `rid` is the handle later passed to
// downloadAndInstall and released with close.
struct AvailableUpdate
{
    int rid = 0;
    QString currentVersion;
    QString version;
    QString date;
    QString body;
    QByteArray rawJson;
};

struct UpdateCheckResult
{
    bool ok = false;                       // false: the check itself failed
    std::optional<AvailableUpdate> update; // empty: nothing newer
    QString error;
};

// Progress of download_and_install, in order: Started (length when known),
// Progress per received chunk, Finished once the package is installed.
struct UpdateEvent
{
    enum class Kind { Started, Progress, Finished };
    Kind kind = Kind::Started;
    std::optional<qint64> contentLength;
    qint64 chunkLength = 0;
};

// The updater service: finds, downloads, verifies and installs releases.
class Updater
{
public:
    using CheckDone = std::function<void(const UpdateCheckResult&)>;
    using EventSink = std::function<void(const UpdateEvent&)>;
    // An empty error means the package is installed.
    using InstallDone = std::function<void(const QString& error)>;

    virtual ~Updater() = default;
    virtual void check(CheckDone done) = 0;
    virtual void downloadAndInstall(int rid, EventSink onEvent, InstallDone done) = 0;
    virtual void close(int rid) = 0;
};

} // namespace lumora
