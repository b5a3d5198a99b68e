#pragma once

#include <QByteArray>
#include <QString>

// Text on a slip without a font file: widths are estimated from a fixed table
// of the standard Helvetica faces, so the PDF (which embeds no font) and the
// picture fit and align every text the same way.
namespace lumora::payslip {

// Estimated width in points of `text` at `size`.
double textWidth(const QString& text, double size, bool bold);

struct FittedText
{
    QString text;
    double size = 0;
};

// `text` made to fit `maxWidth`: first smaller, a point at a time down to
// `minSize`, then cut at the end with "…".
FittedText fitText(const QString& text, double maxWidth, double preferredSize, double minSize = 8,
                   bool bold = false);

// A PDF string literal in WinAnsi: "(…)" with escapes, pure ASCII.
QByteArray pdfString(const QString& text);

} // namespace lumora::payslip
