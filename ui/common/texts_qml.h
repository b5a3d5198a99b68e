#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// QML face of the shared text rules (ui/common/texts.h).
class TextsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Texts)
    QML_SINGLETON
    Q_PROPERTY(int minReasonLength READ minReasonLength CONSTANT)

public:
    using QObject::QObject;

    int minReasonLength() const;
    Q_INVOKABLE QString initials(const QString& displayName) const;
    Q_INVOKABLE bool isReasonValid(const QString& reason) const;
};

} // namespace lumora
