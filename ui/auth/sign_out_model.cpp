/*
 * Runs the sign-out action. signOut latches busy and asks the session to sign out. When the
 * session reports SignOut success, the latch clears and the screen is sent to "/login".
 */
#include "ui/auth/sign_out_model.h"

#include "core/client_core.h"
#include "ui/shell/outcome.h"

namespace lumora::auth {

SignOutModel::SignOutModel(QObject* parent) : QObject(parent)
{
    if (ClientCore* core = ClientCore::instance())
        setSession(core->session());
}

void SignOutModel::setSession(Session* session)
{
    // Unlike the form models, this reconnects even when the same session is passed again. The old
    // connections are dropped first, so the handler is never doubled.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (!m_session)
        return;
    connect(m_session, &Session::succeeded, this, [this](Session::Operation operation) {
        if (m_busy && operation == Session::Operation::SignOut) {
            setBusy(false);
            const QString address = QStringLiteral("/login");
            emit navigateRequested(address);
            shell::replaceScreen(this, address);
        }
    });
}

bool SignOutModel::signOut()
{
    if (m_busy || !m_session)
        return false;
    setBusy(true);
    if (!m_session->signOut()) {
        setBusy(false);
        return false;
    }
    return true;
}

void SignOutModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace lumora::auth
