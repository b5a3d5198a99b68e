/*
 * Forwards an auth flow's outcome to the shell. routeTo replaces the current screen through the
 * Router, and toastError shows an error toast, but each acts only when the model belongs to a QML
 * engine.
 */
#include "ui/auth/app_outcome.h"

#include "ui/shell/router.h"
#include "ui/shell/toasts.h"

#include <QtQml/qqml.h>

namespace lumora::auth {

namespace {
bool madeByQml(const QObject* model)
{
    return qmlEngine(model) != nullptr;
}
} // namespace

void routeTo(const QObject* model, const QString& address)
{
    if (madeByQml(model))
        shell::Router::instance()->replace(address);
}

void toastError(const QObject* model, const QString& text)
{
    if (madeByQml(model))
        shell::Toasts::instance()->error(text);
}

} // namespace lumora::auth
