/*
 * Builds a slip's file name from the period key, a cleaned display name and an extension.
 */
#include "features/payslip/slip_file_name.h"

namespace lumora::payslip {

namespace {

QString namePart(const QString& displayName)
{
    QString out;
    for (const QChar c : displayName.trimmed()) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits pass, so accented or non-Latin characters are dropped: "A
        // é b" gives "A--b".
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == '_' ||
            u == '-')
            out += c;
        else if (u == ' ')
            out += QLatin1Char('-');
    }
    return out.isEmpty() ? QStringLiteral("karyawan") : out;
}

} // namespace

QString slipFileName(const QString& periodKey, const QString& displayName, const QString& extension)
{
    // The cut to 76 comes before the dot and extension, so the extension is never truncated.
    const QString base = (QStringLiteral("slip-gaji-") + periodKey + QLatin1Char('-') + namePart(displayName)).left(76);
    return base + QLatin1Char('.') + extension;
}

} // namespace lumora::payslip
