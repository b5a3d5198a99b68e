// The update manifest and the signature text inside it, as the updater reads
// them after download: outside bytes from the update site.
#include <cstdint>

#include <QByteArray>
#include <QUrl>

#include "host/services/minisign.h"
#include "host/services/update_manifest.h"

using namespace lumora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto release = newerRelease(bytes, QUrl(QStringLiteral("http://127.0.0.1:8787/unduh/latest.json")),
                                      QStringLiteral("linux-x86_64"), QStringLiteral("0.1.0"), &error);
    if (release) {
        if (const auto signature = minisign::parseSignature(release->signature))
            signedVersion(signature->trustedComment);
    }
    if (const auto signature = minisign::parseSignature(bytes))
        signedVersion(signature->trustedComment);
    minisign::parsePublicKey(bytes);
    compareVersions(QString::fromUtf8(bytes), QStringLiteral("1.2.3-rc.1"));
    return 0;
}
