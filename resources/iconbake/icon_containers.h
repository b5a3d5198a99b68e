#pragma once

#include <QByteArray>
#include <QList>

namespace lumora::iconbake {

struct PngImage
{
    int size = 0; // square edge in pixels
    QByteArray png;
};

// Windows icon resource: one directory entry per image, each stored as PNG
// (read by every Windows release since Vista).
QByteArray icoContainer(const QList<PngImage>& images);

struct IcnsEntry
{
    QByteArray type; // four-character OSType, e.g. "ic07"
    QByteArray png;
};

// Apple icon container: a table of typed PNG payloads.
QByteArray icnsContainer(const QList<IcnsEntry>& entries);

} // namespace lumora::iconbake
