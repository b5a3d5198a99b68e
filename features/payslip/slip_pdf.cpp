/*
 * Writes a SlipLayout as a one-page PDF 1.4 by hand: six numbered objects (catalog, page tree,
 * page, content stream, regular and bold Helvetica), then a cross-reference table of their byte
 * offsets and a trailer. The content stream paints every box, then every rule, then all texts in
 * one text block, so the texts lie over the fills. Layout y grows down from the top and is flipped
 * by pdfY, because PDF y grows up from the bottom of the 842-point page.
 */
#include "features/payslip/slip_pdf.h"

#include "features/payslip/slip_text.h"

#include <QList>

#include <cmath>
#include <optional>

namespace lumora::payslip {

namespace {

// Two decimals at most, no trailing zeros: "48", "761.5", "0.06".
QByteArray num(double value)
{
    // Rounds to hundredths, then strips zeros: 761.499 becomes "761.50" and then "761.5", and 48
    // becomes "48.00" and then "48".
    double rounded = std::round(value * 100) / 100;
    // A value such as −0.001 rounds to −0, which compares equal to 0; assigning 0 drops the sign.
    if (rounded == 0)
        rounded = 0; // no "-0"
    QByteArray text = QByteArray::number(rounded, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

double pdfY(double layoutY)
{
    return SlipLayout::kPageHeight - layoutY;
}

QByteArray color(const SlipColor& c, const char* op)
{
    return num(c.r) + ' ' + num(c.g) + ' ' + num(c.b) + ' ' + op + '\n';
}

QByteArray contentStream(const SlipLayout& layout)
{
    QByteArray out;
    for (const SlipBox& box : layout.boxes) {
        out += color(box.color, "rg");
        // The re operator takes the lower-left corner, so the box's bottom edge is flipped: y 100
        // with height 22 gives 842 − 122 = 720.
        out += num(box.x) + ' ' + num(pdfY(box.y + box.height)) + ' ' + num(box.width) + ' ' + num(box.height) +
               " re\nf\n";
    }
    for (const SlipRule& rule : layout.rules) {
        out += color(rule.color, "RG");
        out += num(rule.width) + " w\n";
        out += num(rule.x1) + ' ' + num(pdfY(rule.y)) + " m\n" + num(rule.x2) + ' ' + num(pdfY(rule.y)) + " l\nS\n";
    }
    out += "BT\n";
    std::optional<SlipColor> fill;
    for (const SlipText& text : layout.texts) {
        // The fill colour is written only when it changes; the optional starts empty, so the first
        // text always sets one.
        if (fill != text.color) {
            out += color(text.color, "rg");
            fill = text.color;
        }
        // F1 and F2 must match the font names in the page's Resources dictionary.
        out += QByteArray(text.bold ? "/F2 " : "/F1 ") + num(text.size) + " Tf\n";
        // The text matrix places each text at its computed start x and its flipped baseline.
        out += "1 0 0 1 " + num(text.startX()) + ' ' + num(pdfY(text.y)) + " Tm\n";
        out += pdfString(text.text) + " Tj\n";
    }
    out += "ET\n";
    return out;
}

} // namespace

QByteArray writeSlipPdf(const SlipLayout& layout)
{
    const QByteArray content = contentStream(layout);
    // Each object's number is its position plus one, which the "n 0 R" references depend on;
    // reordering this list breaks them.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
    };

    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Each offset is taken before the object's header, because the xref table points to where
        // "n 0 obj" begins.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count includes the free entry 0, so six objects give a Size of 7.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n";
    // Every entry is exactly 20 bytes, its end of line included.
    pdf += "0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\n";
    // startxref gives the byte offset of the "xref" keyword.
    pdf += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace lumora::payslip
