#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

// The one shape of every file the console exports: UTF-8 with a byte-order
// mark, commas between cells, CR LF between rows.
namespace lumora::console {

// A cell as written: null is empty; text a spreadsheet would run as a
// formula gets an apostrophe in front; commas, quotes and line breaks are
// quoted with inner quotes doubled.
QString csvCell(const QVariant& value);

QByteArray csvDocument(const QStringList& header, const QList<QVariantList>& rows);

inline const QString kCsvType = QStringLiteral("text/csv");

} // namespace lumora::console
