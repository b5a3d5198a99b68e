/*
 * Gives QML the same compactFigure form through a singleton's invokable method.
 */
#include "features/console/console_format.h"

#include "features/console/console_rules.h"

namespace lumora::console {

ConsoleFormat::ConsoleFormat(QObject* parent) : QObject(parent) {}

QString ConsoleFormat::figure(double value) const
{
    return compactFigure(value);
}

} // namespace lumora::console
