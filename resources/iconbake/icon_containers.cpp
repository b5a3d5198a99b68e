/*
 * Packs already-encoded PNG images into two icon containers. The ICO form is a little-endian
 * directory followed by the PNG payloads; the ICNS form is a big-endian file of typed records.
 * Neither function checks that the payload bytes are PNG, and an invalid size or type throws
 * std::invalid_argument.
 */
#include "icon_containers.h"

#include <QtEndian>
#include <stdexcept>

namespace lumora::iconbake {

namespace {

void appendLe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void appendLe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void appendBe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

} // namespace

QByteArray icoContainer(const QList<PngImage>& images)
{
    constexpr int headerSize = 6;
    constexpr int entrySize = 16;
    QByteArray out;
    appendLe16(out, 0); // reserved
    appendLe16(out, 1); // resource type: icon
    appendLe16(out, quint16(images.size()));
    // Payloads start right after the directory: with three images the first one lands at 6 + 16 ×
    // 3 = 54 bytes.
    quint32 offset = headerSize + entrySize * images.size();
    for (const PngImage& image : images) {
        if (image.size < 1 || image.size > 256)
            throw std::invalid_argument("icon images are 1 to 256 pixels wide");
        // The one-byte size fields write 256 as 0.
        const auto edge = char(image.size == 256 ? 0 : image.size);
        out.append(edge);
        out.append(edge);
        out.append(char(0)); // no palette
        out.append(char(0)); // reserved
        appendLe16(out, 1);  // colour planes
        appendLe16(out, 32); // bits per pixel
        appendLe32(out, quint32(image.png.size()));
        appendLe32(out, offset);
        // Each later entry's offset moves past the previous payload, which matches the append
        // order in the loop below.
        offset += quint32(image.png.size());
    }
    for (const PngImage& image : images)
        out.append(image.png);
    return out;
}

QByteArray icnsContainer(const QList<IcnsEntry>& entries)
{
    constexpr int recordHeader = 8;
    QByteArray body;
    for (const IcnsEntry& entry : entries) {
        if (entry.type.size() != 4)
            throw std::invalid_argument("icns entry types have four characters");
        body.append(entry.type);
        // A record's length counts its own 8-byte header (type plus length), so a 1000-byte PNG
        // records 1008.
        appendBe32(body, quint32(recordHeader + entry.png.size()));
        body.append(entry.png);
    }
    QByteArray out("icns");
    // The file length also counts the 8-byte "icns" header in front of the records.
    appendBe32(out, quint32(recordHeader + body.size()));
    out.append(body);
    return out;
}

} // namespace lumora::iconbake
