/*
 * Implements the shared text rules: avatar initials, the minimum reason length and name ordering
 * for lists.
 */
#include "ui/common/texts.h"

#include <QCollator>
#include <QStringList>

namespace lumora::texts {

QString initials(const QString& displayName)
{
    const QStringList words = displayName.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    // Only the first two words count, each by its first UTF-16 character: "  budi  santoso wijaya"
    // gives "BS".
    for (const QString& word : words.mid(0, 2))
        out += word.at(0).toUpper();
    return out.isEmpty() ? QStringLiteral("LM") : out;
}

bool isReasonValid(const QString& reason)
{
    // The reason is trimmed first, so "  ab " has length 2 and fails.
    return reason.trimmed().size() >= kMinReasonLength;
}

namespace {

// Accents go by decomposing and dropping the marks, since the collator's
// case-insensitive strength still tells "e" from "é".
QString foldAccents(const QString& text)
{
    // NFKD splits "é" into "e" plus a combining accent, and the loop below drops that accent.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    }
    return out;
}

} // namespace

int compareNames(const QString& a, const QString& b)
{
    // The collator is built once, on the first call, and shared by every later comparison.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Indonesian, QLocale::Indonesia)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator.compare(foldAccents(a), foldAccents(b));
}

} // namespace lumora::texts
