#pragma once

#include <QString>

namespace lumora {

// The phone host's file bridge ("LumoraFiles"). Desktop hosts have none.
class FileBridge
{
public:
    virtual ~FileBridge() = default;
    // target "downloads" or "pictures"; answers "ok", a "content://" location,
    // or anything else for failure.
    virtual QString saveFile(const QString& name, const QByteArray& base64, const QString& type,
                             const QString& target) = 0;
    // "ok", "no_app" or anything else for failure.
    virtual QString openFile(const QString& location, const QString& type) = 0;
    virtual bool needsLegacyDownloadPermission() = 0;
    virtual bool legacyDownloadGranted() = 0;
    // Asks the user; no answer within `timeoutMs` counts as refused.
    virtual bool requestLegacyDownload(int timeoutMs) = 0;
};

} // namespace lumora
