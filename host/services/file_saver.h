#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace lumora {

// Raised with the text to show the user.
class SaveFileError : public std::runtime_error
{
public:
    explicit SaveFileError(const QString& text);
    QString text() const { return m_text; }

    static QString failedText();        // "Gagal menyimpan berkas"
    static QString updateAppText();     // the phone host lacks the file bridge

private:
    QString m_text;
};

// Where a saved file went: place "downloads", "gallery" or "browser"; an
// openable location when the host gives one; the file type.
struct SavedFile
{
    QString place;
    QString location;
    QString type;
};

// One of "application/pdf", "text/csv", "image/jpeg", "image/png", or empty:
// the bytes' own type when it is one of those, else from the name's ending.
QString savedFileType(const QString& mimeType, const QString& name);

// "laporan.pdf" at 2024-03-05 08:07:09 -> "laporan_20240305-080709.pdf".
QString timestampedName(const QString& name, const QDateTime& localTime);

// A plain file name: no path separators, no "..", no control characters.
QString sanitizedFileName(const QString& name);

// The file saver every produced file goes through.
class FileSaver
{
public:
    virtual ~FileSaver() = default;

    // The instance features use; set by the host at start.
    static FileSaver* shared();
    static void setShared(FileSaver* saver);

    // target: "downloads" (the default) or "gallery". Throws SaveFileError.
    virtual SavedFile saveFile(const QByteArray& bytes, const QString& mimeType, const QString& name,
                               const QString& target = QStringLiteral("downloads")) = 0;
    // "ok", "no_app" or "failed".
    virtual QString openSavedFile(const SavedFile& file) = 0;

    static QString noAppText();    // shown for "no_app"
    static QString openFailedText(); // shown for "failed"
};

} // namespace lumora
