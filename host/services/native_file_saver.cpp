#include "host/services/native_file_saver.h"

#include "host/services/file_bridge.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumora {

namespace {

// "name.pdf", "name (1).pdf", "name (2).pdf", ...
QString candidateName(const QString& name, int n)
{
    // Attempt 0 is the name as given, so the first try keeps the user's name.
    if (n == 0)
        return name;
    // The name splits only at the last dot, and only after position 0. "report.pdf" with n=1 gives
    // "report (1).pdf", "a.tar.gz" gives "a.tar (1).gz", and ".bashrc" with n=2 gives ".bashrc
    // (2)".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    return dot > 0 ? name.left(dot) + suffix + name.mid(dot) : name + suffix;
}

// Upper bound on taken names that `saveToFolder` walks through before it gives up.
constexpr int kMaxNameAttempts = 10'000;

} // namespace

NativeFileSaver::NativeFileSaver(const Platform& platform, QString downloadsDir, FileBridge* bridge,
                                 Opener opener, Clock clock)
    : m_platform(platform), m_downloadsDir(std::move(downloadsDir)), m_bridge(bridge),
      m_opener(opener ? std::move(opener) : Opener([](const QUrl& url) { return QDesktopServices::openUrl(url); })),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

SavedFile NativeFileSaver::saveFile(const QByteArray& bytes, const QString& mimeType,
                                    const QString& name, const QString& target)
{
    if (bytes.isEmpty())
        throw SaveFileError(SaveFileError::failedText());
    const QString type = savedFileType(mimeType, name);
    // A bridge wins on any platform. An Android build without a bridge still goes this way and
    // gets the update-app error.
    if (m_platform.platform() == BuildPlatform::Android || m_bridge)
        return saveThroughBridge(bytes, type, name, target);
    return saveToFolder(bytes, type, name);
}

SavedFile NativeFileSaver::saveThroughBridge(const QByteArray& bytes, const QString& type,
                                             const QString& name, const QString& target)
{
    if (!m_bridge)
        throw SaveFileError(SaveFileError::updateAppText());
    const bool gallery = target == QLatin1String("gallery");
    // The gallery accepts only `image/` types, and an empty type is refused for either target.
    if (type.isEmpty() || (gallery && !type.startsWith(QLatin1String("image/"))))
        throw SaveFileError(SaveFileError::failedText());
    // Only CSV skips the legacy download permission. Otherwise a missing grant is requested, with
    // a wait of up to `kLegacyPermissionTimeoutMs`, and a refusal fails the save.
    if (type != QLatin1String("text/csv") && m_bridge->needsLegacyDownloadPermission() &&
        !m_bridge->legacyDownloadGranted() &&
        !m_bridge->requestLegacyDownload(kLegacyPermissionTimeoutMs))
        throw SaveFileError(SaveFileError::failedText());

    const QString answer =
        m_bridge->saveFile(timestampedName(sanitizedFileName(name), m_clock()), bytes.toBase64(), type,
                           gallery ? QStringLiteral("pictures") : QStringLiteral("downloads"));
    SavedFile saved{gallery ? QStringLiteral("gallery") : QStringLiteral("downloads"), {}, type};
    if (answer.startsWith(QLatin1String("content://")))
        saved.location = answer;
    else if (answer != QLatin1String("ok"))
        throw SaveFileError(SaveFileError::failedText());
    return saved;
}

SavedFile NativeFileSaver::saveToFolder(const QByteArray& bytes, const QString& type,
                                        const QString& name)
{
    QString folder = m_downloadsDir;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // `mkpath` creates any missing parent folders. An unresolvable or uncreatable folder fails at
    // once.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw SaveFileError(SaveFileError::failedText());

    const QString clean = sanitizedFileName(name);
    for (int n = 0; n < kMaxNameAttempts; ++n) {
        QFile file(QDir(folder).filePath(candidateName(clean, n)));
        // NewOnly creates the file or fails when it exists, so a file that
        // appears meanwhile is never overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // An existing file means the name is taken, so the loop tries the next candidate. Any
            // other open error stops the save.
            if (file.exists())
                continue;
            throw SaveFileError(SaveFileError::failedText());
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            file.close();
            // The partial file is removed, so a failed write leaves nothing under that name.
            file.remove();
            throw SaveFileError(SaveFileError::failedText());
        }
        file.close();
        return SavedFile{QStringLiteral("browser"),
                         QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(), type};
    }
    // Reached only after all 10,000 candidate names already existed.
    throw SaveFileError(SaveFileError::failedText());
}

QString NativeFileSaver::openSavedFile(const SavedFile& file)
{
    if (file.location.isEmpty())
        return QStringLiteral("failed");
    if (m_bridge && file.location.startsWith(QLatin1String("content://"))) {
        const QString answer = m_bridge->openFile(file.location, file.type);
        if (answer == QLatin1String("ok") || answer == QLatin1String("no_app"))
            return answer;
        return QStringLiteral("failed");
    }
    const QUrl url(file.location);
    // Anything that is not a local file, or a file deleted since saving, gives "failed". The
    // opener's result then maps true to "ok" and false to "no_app".
    if (!url.isLocalFile() || !QFileInfo::exists(url.toLocalFile()))
        return QStringLiteral("failed");
    return m_opener(url) ? QStringLiteral("ok") : QStringLiteral("no_app");
}

} // namespace lumora
