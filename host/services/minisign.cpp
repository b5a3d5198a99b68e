/*
 * Parses minisign public keys and signatures, given as raw file text or in base64 form, and checks
 * packages with libsodium Ed25519. verifyFile checks the key id, then the signature over either
 * the file's BLAKE2b-512 digest (the "ED" form) or the raw bytes (the "Ed" form), and finally
 * calls verifyTrustedComment. That step checks the global signature over the signature bytes
 * followed by the trusted comment. Each check reports failure as a short English reason and
 * success as an empty string; sodium is initialised once, on first use.
 */
#include "host/services/minisign.h"

#include <QFile>
#include <QList>

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace lumora::minisign {

namespace {

bool sodiumReady()
{
    // sodium_init returns 0 on first success and 1 when already initialised, so both count as
    // ready; the static runs the call once per process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QList<QByteArray> nonEmptyLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    // Lines are split on LF with a trailing CR removed, so CRLF files parse the same. Blank lines
    // are skipped, so callers' line indices count only non-empty lines.
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

std::optional<QByteArray> strictBase64(const QByteArray& text)
{
    // Any character that is not base64 aborts the decode, so mixed text is rejected rather than
    // partly decoded.
    auto result = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

// Either the text itself or, when it does not look like a minisign file, its
// base64 decoding (settings and JSON keep the files base64-encoded).
QByteArray unwrapFileText(const QByteArray& text)
{
    // The text is tried as it is first. A base64 decode is used only when it starts with the
    // comment header; otherwise the original text is returned.
    if (text.trimmed().startsWith("untrusted comment:"))
        return text;
    if (auto decoded = strictBase64(text); decoded && decoded->startsWith("untrusted comment:"))
        return *decoded;
    return text;
}

template <size_t N>
void copyInto(std::array<unsigned char, N>& out, const QByteArray& bytes, qsizetype offset)
{
    // Callers have already checked the decoded size, so offset plus N stays inside bytes.
    std::memcpy(out.data(), bytes.constData() + offset, N);
}

} // namespace

std::optional<PublicKey> parsePublicKey(const QByteArray& text)
{
    // A bare key line is the default; a full .pub file replaces it with its second non-empty line.
    QByteArray keyLine = text.trimmed();
    const QByteArray fileText = unwrapFileText(text);
    if (fileText.trimmed().startsWith("untrusted comment:")) {
        const auto lines = nonEmptyLines(fileText);
        if (lines.size() < 2)
            return std::nullopt;
        keyLine = lines.at(1).trimmed();
    }
    const auto raw = strictBase64(keyLine);
    // 42 bytes: 2 for the "Ed" tag, 8 for the key id and 32 for the key. Any other tag is refused.
    if (!raw || raw->size() != 42 || !raw->startsWith("Ed"))
        return std::nullopt;
    PublicKey key;
    copyInto(key.keyId, *raw, 2);
    copyInto(key.key, *raw, 10);
    return key;
}

std::optional<Signature> parseSignature(const QByteArray& text, QString* error)
{
    auto fail = [error](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        // The lambda returns std::nullopt_t, which converts to an empty optional<Signature> at
        // each return.
        return std::nullopt;
    };
    const auto lines = nonEmptyLines(unwrapFileText(text));
    if (lines.size() < 4 || !lines.at(0).startsWith("untrusted comment:"))
        return fail("signature is not a minisign signature");
    const auto body = strictBase64(lines.at(1));
    // 74 bytes: a 2-byte algorithm tag, an 8-byte key id and a 64-byte signature.
    if (!body || body->size() != 74)
        return fail("signature line has the wrong size");
    Signature sig;
    if (body->startsWith("ED"))
        sig.prehashed = true;
    else if (!body->startsWith("Ed"))
        return fail("unsupported signature algorithm");
    copyInto(sig.keyId, *body, 2);
    copyInto(sig.signature, *body, 10);

    static const QByteArray trustedPrefix = "trusted comment: ";
    if (!lines.at(2).startsWith(trustedPrefix))
        return fail("trusted comment is missing");
    // The comment is kept without its prefix, byte for byte, because the global signature covers
    // exactly those bytes.
    sig.trustedComment = lines.at(2).mid(trustedPrefix.size());
    const auto global = strictBase64(lines.at(3));
    // The global line holds a bare 64-byte Ed25519 signature with no tag or key id.
    if (!global || global->size() != 64)
        return fail("global signature has the wrong size");
    copyInto(sig.globalSignature, *global, 0);
    return sig;
}

QString verifyFile(const QString& path, const Signature& signature, const PublicKey& key)
{
    if (!sodiumReady())
        return QStringLiteral("crypto library failed to start");
    if (signature.keyId != key.keyId)
        return QStringLiteral("signed with a different key");

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the package");

    int verdict = -1;
    if (signature.prehashed) {
        crypto_generichash_state state;
        // An unkeyed BLAKE2b with the 64-byte maximum output gives the digest that the ED form
        // signs.
        crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
        // Hashing in 1 MiB chunks keeps memory use fixed whatever the file size.
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = file.read(chunk.data(), chunk.size());
            // A negative read is an error; zero marks the end of the file.
            if (n < 0)
                return QStringLiteral("cannot read the package");
            if (n == 0)
                break;
            crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(chunk.constData()),
                                      static_cast<unsigned long long>(n));
        }
        unsigned char digest[crypto_generichash_BYTES_MAX];
        crypto_generichash_final(&state, digest, sizeof digest);
        verdict = crypto_sign_verify_detached(signature.signature.data(), digest, sizeof digest,
                                              key.key.data());
    } else {
        // The legacy form signs the bytes themselves, so the whole file is
        // needed at once; the package size cap bounds it.
        const QByteArray bytes = file.readAll();
        // readAll returns no error value, so the device's error state decides whether the bytes
        // are complete.
        if (file.error() != QFileDevice::NoError)
            return QStringLiteral("cannot read the package");
        verdict = crypto_sign_verify_detached(signature.signature.data(),
                                              reinterpret_cast<const unsigned char*>(bytes.constData()),
                                              static_cast<unsigned long long>(bytes.size()), key.key.data());
    }
    // Any nonzero libsodium result means a mismatch; the trusted comment is checked only after the
    // file passes.
    if (verdict != 0)
        return QStringLiteral("signature does not match the package");

    return verifyTrustedComment(signature, key);
}

QString verifyTrustedComment(const Signature& signature, const PublicKey& key)
{
    if (!sodiumReady())
        return QStringLiteral("crypto library failed to start");
    // The key id is checked again because this function is also called on its own, without
    // verifyFile.
    if (signature.keyId != key.keyId)
        return QStringLiteral("signed with a different key");
    // The signed message is the 64 signature bytes followed directly by the comment text, with no
    // separator.
    QByteArray globalMessage(reinterpret_cast<const char*>(signature.signature.data()),
                             static_cast<qsizetype>(signature.signature.size()));
    globalMessage += signature.trustedComment;
    if (crypto_sign_verify_detached(signature.globalSignature.data(),
                                    reinterpret_cast<const unsigned char*>(globalMessage.constData()),
                                    static_cast<unsigned long long>(globalMessage.size()), key.key.data()) != 0)
        return QStringLiteral("trusted comment signature does not match");
    return {};
}

} // namespace lumora::minisign
