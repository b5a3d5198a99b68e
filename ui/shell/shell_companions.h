#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora::shell {

// Holds the features' shell companions (FeatureRegistry::addShellCompanion)
// for as long as the signed-in shell that declares it stands.
class ShellCompanions : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ShellCompanions(QObject* parent = nullptr);
};

} // namespace lumora::shell
