#include "ui/common/texts.h"

#include <QStringList>

namespace lumora::texts {

QString initials(const QString& displayName)
{
    const QStringList words = displayName.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    for (const QString& word : words.mid(0, 2))
        out += word.at(0).toUpper();
    return out.isEmpty() ? QStringLiteral("LM") : out;
}

bool isReasonValid(const QString& reason)
{
    return reason.trimmed().size() >= kMinReasonLength;
}

} // namespace lumora::texts
