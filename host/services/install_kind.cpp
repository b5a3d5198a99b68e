/*
 * Decides whether this copy is installed by looking for a mark file at ../share/lumora/installed
 * relative to the program's folder, and supplies the text shown for installed copies.
 */
#include "host/services/install_kind.h"

#include <QDir>
#include <QFileInfo>

namespace lumora {

InstallKind installKindOf(const QString& applicationDir)
{
    const QFileInfo mark(QDir(applicationDir).filePath(QStringLiteral("../share/lumora/installed")));
    return mark.isFile() ? InstallKind::Installed : InstallKind::Portable;
}

QString installedUpdateText()
{
    return QStringLiteral("Lewat pengelola paket");
}

} // namespace lumora
