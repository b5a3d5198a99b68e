/*
 * Loads embedded Qt resources: it registers the bundled OpenType fonts once per process, assembles
 * the program icon from three PNG sizes, and picks the light or dark logo URL.
 */
#include "resources.h"

#include <QDir>
#include <QFontDatabase>

namespace lumora::resources {

int registerFonts()
{
    // -1 means not yet run. Afterwards it holds the number of faces added, so later calls see a
    // non-negative value and return 0.
    static int added = -1;
    if (added >= 0)
        return 0;
    added = 0;
    const QDir fonts(QStringLiteral(":/lumora/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.otf")}, QDir::Files)) {
        // A face that fails to load is skipped and not counted.
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) >= 0)
            ++added;
    }
    return added;
}

QIcon appIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/lumora/icons/lumora-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/lumora/icons/lumora-128.png"), QSize(128, 128));
    icon.addFile(QStringLiteral(":/lumora/icons/lumora-256.png"), QSize(256, 256));
    return icon;
}

QUrl logoUrl(bool dark)
{
    return QUrl(dark ? QStringLiteral("qrc:/lumora/logo/lumora-logo-dark.svg")
                     : QStringLiteral("qrc:/lumora/logo/lumora-logo-light.svg"));
}

} // namespace lumora::resources
