#pragma once

#include <QString>

class QObject;

namespace lumora::auth {

// Where the outcome of an auth flow goes in the running program: the router
// and the error toast. A screen model made by a QML screen hands it there
// directly, so the flow completes even when the router has already left
// that screen on its own (it follows the token). A model made from C++
// (tests) only reports through its signals.
void routeTo(const QObject* model, const QString& address);
void toastError(const QObject* model, const QString& text);

} // namespace lumora::auth
