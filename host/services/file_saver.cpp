/*
 * Provides the helpers and fixed user texts behind file saving. savedFileType picks one of the
 * supported types, and timestampedName and sanitizedFileName shape the stored name. SaveFileError
 * carries its text both as the exception message and as a QString. The saver itself is abstract;
 * features reach the one instance through a process-wide pointer, which setShared replaces without
 * taking ownership.
 */
#include "host/services/file_saver.h"

#include <QRegularExpression>

namespace lumora {

namespace {

FileSaver* g_shared = nullptr;

// Index of the "." that starts the ending, or -1: a name whose only "." is
// its first character has no ending.
qsizetype extensionDot(const QString& name)
{
    // Example: ".bashrc" has its last dot at index 0 and so no ending, while "a.tar.gz" gives the
    // dot before "gz".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : -1;
}

} // namespace

SaveFileError::SaveFileError(const QString& text)
    : std::runtime_error(text.toStdString()), m_text(text)
{
}

QString SaveFileError::failedText()
{
    return QStringLiteral("Gagal menyimpan berkas");
}

QString SaveFileError::updateAppText()
{
    return QStringLiteral("Perbarui aplikasi untuk menyimpan berkas.");
}

QString savedFileType(const QString& mimeType, const QString& name)
{
    static const QStringList known = {QStringLiteral("application/pdf"), QStringLiteral("text/csv"),
                                      QStringLiteral("image/jpeg"), QStringLiteral("image/png")};
    // Parameters and case are dropped first, so "Text/CSV; charset=utf-8" counts as "text/csv".
    const QString own = mimeType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (known.contains(own))
        return own;
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".pdf")))
        return known[0];
    if (lower.endsWith(QLatin1String(".csv")))
        return known[1];
    if (lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")))
        return known[2];
    if (lower.endsWith(QLatin1String(".png")))
        return known[3];
    return {};
}

QString timestampedName(const QString& name, const QDateTime& localTime)
{
    const qsizetype dot = extensionDot(name);
    // Only the base is cut to 48 characters; the ending is kept whole.
    const QString base = (dot < 0 ? name : name.left(dot)).left(48);
    const QString ending = dot < 0 ? QString() : name.mid(dot);
    return base + QLatin1Char('_') + localTime.toString(QStringLiteral("yyyyMMdd-HHmmss")) + ending;
}

QString sanitizedFileName(const QString& name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            clean += QLatin1Char('_');
        else
            clean += c;
    }
    // Runs of dots collapse after separators are replaced, so "..\x" becomes ".._x" and then
    // "._x", and no ".." can remain.
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    clean.replace(dots, QStringLiteral("."));
    clean = clean.trimmed();
    // Trimming can leave nothing, and "..." collapses to "."; both get the fixed fallback name.
    if (clean.isEmpty() || clean == QLatin1String("."))
        clean = QStringLiteral("berkas");
    return clean;
}

FileSaver* FileSaver::shared()
{
    return g_shared;
}

void FileSaver::setShared(FileSaver* saver)
{
    g_shared = saver;
}

QString FileSaver::noAppText()
{
    return QStringLiteral("Tidak ada aplikasi untuk membuka berkas ini.");
}

QString FileSaver::openFailedText()
{
    return QStringLiteral("Gagal membuka berkas.");
}

} // namespace lumora
