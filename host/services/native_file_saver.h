#pragma once

#include "core/platform.h"
#include "host/services/file_saver.h"

#include <QUrl>

#include <functional>

namespace lumora {

class FileBridge;

// The host's file saver. With a phone file bridge (or on an Android build)
// files go through the bridge; on the desktop they are written into the
// downloads folder under their own name, never over an existing file.
class NativeFileSaver : public FileSaver
{
public:
    using Opener = std::function<bool(const QUrl&)>;
    using Clock = std::function<QDateTime()>;

    // Empty `downloadsDir` means the user's Downloads folder; a null opener
    // means the system's default application for the file.
    explicit NativeFileSaver(const Platform& platform, QString downloadsDir = {},
                             FileBridge* bridge = nullptr, Opener opener = {}, Clock clock = {});

    SavedFile saveFile(const QByteArray& bytes, const QString& mimeType, const QString& name,
                       const QString& target = QStringLiteral("downloads")) override;
    QString openSavedFile(const SavedFile& file) override;

    static constexpr int kLegacyPermissionTimeoutMs = 60'000;

private:
    SavedFile saveThroughBridge(const QByteArray& bytes, const QString& type, const QString& name,
                                const QString& target);
    SavedFile saveToFolder(const QByteArray& bytes, const QString& type, const QString& name);

    Platform m_platform;
    QString m_downloadsDir;
    FileBridge* m_bridge;
    Opener m_opener;
    Clock m_clock;
};

} // namespace lumora
