#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora::console {

// The console's number form for QML, where a figure is animated and
// formatted on every frame: ConsoleFormat.figure(12345) is "12,3 rb".
class ConsoleFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ConsoleFormat(QObject* parent = nullptr);

    Q_INVOKABLE QString figure(double value) const;
};

} // namespace lumora::console
