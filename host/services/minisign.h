#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace lumora::minisign {

// A minisign public key: the algorithm tag "Ed", an 8-byte key id and the
// Ed25519 key itself.
struct PublicKey
{
    std::array<unsigned char, 8> keyId{};
    std::array<unsigned char, 32> key{};
};

// A parsed .minisig file. `prehashed` is the "ED" form (the signature covers
// the BLAKE2b-512 digest of the file); the legacy "Ed" form covers the bytes.
struct Signature
{
    bool prehashed = false;
    std::array<unsigned char, 8> keyId{};
    std::array<unsigned char, 64> signature{};
    QByteArray trustedComment;
    std::array<unsigned char, 64> globalSignature{};
};

// Accepts the key line of a .pub file ("RW..."), or the whole .pub file,
// either as text or base64-encoded (the form the update setting stores).
std::optional<PublicKey> parsePublicKey(const QByteArray& text);

// Accepts the text of a .minisig file, or that text base64-encoded (the form
// used in the update manifest). `error` receives a reason on failure.
std::optional<Signature> parseSignature(const QByteArray& text, QString* error = nullptr);

// Checks the file at `path` against the signature and key: the key id must
// match, the signature must cover the file, and the global signature must
// cover the signature together with its trusted comment (otherwise the
// comment could be swapped). Returns an empty string when everything holds.
QString verifyFile(const QString& path, const Signature& signature, const PublicKey& key);

// Checks only the key id and the global signature over the signature and its
// trusted comment: enough to trust what the comment says before the file
// itself is at hand. Returns an empty string when both hold.
QString verifyTrustedComment(const Signature& signature, const PublicKey& key);

} // namespace lumora::minisign
