/*
 * Estimates text widths from a fixed per-character table, in thousandths of the font size. fitText
 * uses those estimates to shrink or cut text to a width, and pdfString writes PDF string literals.
 * textWidth sums glyphWidth over code points. fitText calls textWidth repeatedly, first lowering
 * the size and then trimming code points. pdfString turns text into escaped ASCII.
 */
#include "features/payslip/slip_text.h"

#include <QList>

namespace lumora::payslip {

namespace {

// Widths of the capitals not covered by glyphWidth's own groups. A return of 0 means "not listed",
// so glyphWidth falls through to its default.
int upperWidth(char32_t c)
{
    switch (c) {
    case 'A': case 'B': case 'E': case 'K': case 'P': case 'S': case 'V': case 'X': case 'Y': return 667;
    case 'C': case 'D': case 'H': case 'N': case 'R': case 'U': return 722;
    case 'F': case 'T': case 'Z': return 611;
    case 'G': case 'O': case 'Q': return 778;
    case 'J': return 500;
    case 'L': return 556;
    case 'M': return 833;
    case 'W': return 944;
    default: return 0;
    }
}

// Thousandths of the font size.
int glyphWidth(char32_t c)
{
    if (c >= '0' && c <= '9')
        return 556;
    switch (c) {
    case 'i': case 'j': case 'l': case 'I': case '.': case ',': case ':': case ';': case '\'':
    case '`': case '!': case '|': case '(': case ')': case '[': case ']': case '{': case '}':
    case ' ':
        return 278;
    case 0x2026: return 1000; // …
    case 'm': return 833;
    case 'w': return 722;
    default: break;
    }
    if (const int upper = upperWidth(c))
        return upper;
    // Every character not matched above, most lowercase letters included, is estimated at 520.
    return 520;
}

bool isLatinLetter(char32_t c)
{
    return QChar::isLetter(c) && QChar::script(c) == QChar::Script_Latin;
}

// Joiners and variation selectors left at the end of a cut would attach the
// ellipsis to half a character.
bool isTrailingJunk(char32_t c)
{
    return QChar::isSpace(c) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

QString fromCodePoints(const QList<uint>& points, qsizetype count)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), count);
}

} // namespace

double textWidth(const QString& text, double size, bool bold)
{
    double thousandths = 0;
    for (const uint c : text.toUcs4()) {
        const double w = glyphWidth(c);
        // Bold widens only Latin letters, by 8%. For example, "Rp" at 10 pt is (722 + 520) × 10 /
        // 1000 = 12.42 pt, and 13.41 pt in bold.
        thousandths += bold && isLatinLetter(c) ? w * 1.08 : w;
    }
    return thousandths * size / 1000.0;
}

FittedText fitText(const QString& text, double maxWidth, double preferredSize, double minSize, bool bold)
{
    double size = preferredSize;
    // Steps down one point at a time, clamped to minSize. For example, 12 with a minimum of 8.5
    // tries 12, 11, 10, 9 and then 8.5.
    while (size > minSize && textWidth(text, size, bold) > maxWidth)
        size = std::max(minSize, size - 1);
    if (textWidth(text, size, bold) <= maxWidth)
        return {text, size};

    const QString ellipsis = QString(QChar(0x2026));
    const QList<uint> points = text.toUcs4();
    QString cut;
    // Keeps ever fewer code points, longest first, so the first cut that fits is the longest
    // possible. end never drops below one code point. For example, "Budi Santoso" kept to 5 code
    // points ends in a space, which is trimmed to give "Budi…".
    for (qsizetype keep = points.size() - 1; keep >= 1; --keep) {
        qsizetype end = keep;
        while (end > 1 && isTrailingJunk(points[end - 1]))
            --end;
        cut = fromCodePoints(points, end) + ellipsis;
        if (textWidth(cut, size, bold) <= maxWidth)
            return {cut, size};
    }
    // If even one code point plus "…" is too wide, that shortest cut is returned anyway. A text of
    // a single code point never enters the loop and comes back unchanged.
    return {cut.isEmpty() ? text : cut, size};
}

QByteArray pdfString(const QString& text)
{
    QByteArray out("(");
    for (const uint c : text.toUcs4()) {
        switch (c) {
        // Backslash and parentheses are escaped because inside a PDF literal string they would
        // start an escape or end the string. The four characters below get fixed octal escapes.
        // Codes 160–255 and control characters are written as their own code in three octal
        // digits, so é (233) becomes \351 and a tab becomes \011. Anything else above 126 becomes
        // '?'.
        case '\\': out += "\\\\"; continue;
        case '(': out += "\\("; continue;
        case ')': out += "\\)"; continue;
        case 0x00D7: out += "\\327"; continue; // ×
        case 0x2013: out += "\\226"; continue; // –
        case 0x2014: out += "\\227"; continue; // —
        case 0x2026: out += "\\205"; continue; // …
        default: break;
        }
        // Control characters would end the line or confuse a reader; as
        // escapes they stay harmless and the file stays ASCII.
        if ((c >= 160 && c <= 255) || c < 32)
            out += '\\' + QByteArray::number(c, 8).rightJustified(3, '0');
        else if (c > 126)
            out += '?';
        else
            out += char(c);
    }
    out += ')';
    return out;
}

} // namespace lumora::payslip
