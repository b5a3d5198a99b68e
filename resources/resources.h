#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

namespace lumora::resources {

// Family name of the embedded user-interface font.
inline constexpr char kFontFamily[] = "Inter";

// Adds the embedded Inter faces to the application's font database. Must run
// after the QGuiApplication exists and before QML loads, so that the first
// frame is laid out in Inter. Returns how many faces were added; calling it
// again adds nothing.
int registerFonts();

// The program's icon in every embedded size (32, 128 and 256 pixels).
QIcon appIcon();

// The logo in the colours of the light or dark scheme.
QUrl logoUrl(bool dark);

} // namespace lumora::resources
