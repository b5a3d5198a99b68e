/*
 * Writes the PDF bytes to a temporary file, runs pdftotext on it and splits the output at form
 * feeds into pages; any failure gives an empty list.
 */
#include "tests/service/reports/pdf_reading.h"

#include <QProcess>
#include <QTemporaryFile>

QStringList pdfPages(const std::string& pdf)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(pdf.data(), static_cast<qint64>(pdf.size()));
    // Flushed so that the external reader sees every byte before it opens the file.
    file.flush();
    QProcess reader;
    reader.start("pdftotext", {"-layout", "-enc", "UTF-8", file.fileName(), "-"});
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    // pdftotext ends each page with a form feed, so the last piece is blank and is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
