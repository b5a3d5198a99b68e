/*
 * Turns values into CSV text. csvCell escapes one value, and csvDocument runs the header and every
 * row through it before encoding the whole document.
 */
#include "features/console/csv_export.h"

namespace lumora::console {

QString csvCell(const QVariant& value)
{
    // Both null and invalid variants become an empty cell.
    if (value.isNull() || !value.isValid())
        return {};
    QString text = value.toString();
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // A leading formula character gets an apostrophe in front. For example, the text "=SUM(A1)"
    // becomes "'=SUM(A1)", and a number -5 becomes "'-5".
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    // Quoting comes after the apostrophe step. For example, a,"b" becomes "a,""b""".
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(','))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QByteArray csvDocument(const QStringList& header, const QList<QVariantList>& rows)
{
    QStringList lines;
    QStringList cells;
    // Header titles are escaped by the same rules as data cells.
    for (const QString& title : header)
        cells << csvCell(title);
    lines << cells.join(QLatin1Char(','));
    for (const QVariantList& row : rows) {
        cells.clear();
        for (const QVariant& value : row)
            cells << csvCell(value);
        lines << cells.join(QLatin1Char(','));
    }
    // The rows are joined with CR LF and have no line break after the last row. The three leading
    // bytes are the UTF-8 byte-order mark.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8();
}

} // namespace lumora::console
