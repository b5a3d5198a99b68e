/*
 * Forwards to lumora::texts, so QML screens and C++ check reasons and build initials by the same
 * rules.
 */
#include "ui/common/texts_qml.h"

#include "ui/common/texts.h"

namespace lumora {

int TextsQml::minReasonLength() const
{
    return texts::kMinReasonLength;
}

QString TextsQml::initials(const QString& displayName) const
{
    return texts::initials(displayName);
}

bool TextsQml::isReasonValid(const QString& reason) const
{
    return texts::isReasonValid(reason);
}

} // namespace lumora
