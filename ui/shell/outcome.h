#pragma once

#include <QString>

class QObject;

namespace lumora::shell {

// Where the outcome of a change or a flow goes in the running program: one
// toast, then, when the model says so, another screen. A screen model made
// by a QML screen moves the router itself, so the flow completes even when
// the router has already left that screen on its own; a model a test made
// from C++ leaves the router alone and reports through its signals.
void showSuccess(const QString& text);
void showFailure(const QString& text);
void replaceScreen(const QObject* model, const QString& address);

} // namespace lumora::shell
