/*
 * Sends outcome text to the shared toasts and moves the router only for models that a QML engine
 * owns.
 */
#include "ui/shell/outcome.h"

#include "ui/shell/router.h"
#include "ui/shell/toasts.h"

#include <QtQml/qqml.h>

namespace lumora::shell {

void showSuccess(const QString& text)
{
    Toasts::instance()->success(text);
}

void showFailure(const QString& text)
{
    Toasts::instance()->error(text);
}

void replaceScreen(const QObject* model, const QString& address)
{
    // qmlEngine is null for objects no QML engine is associated with, such as models created in
    // C++ tests.
    if (qmlEngine(model))
        Router::instance()->replace(address);
}

} // namespace lumora::shell
