/*
 * Implements the shared base of the auth form models. A subclass supplies fields and checkField;
 * validateAll fills the per-field errors and turns on rechecking as fields change. startOperation
 * latches busy and records which Session operation it sent. The session's succeeded and failed
 * signals, filtered to that operation while busy, then reach onSucceeded or onFailed. Subclasses
 * end a flow with settle, then land or reportError.
 */
#include "ui/auth/auth_form_model.h"

#include "core/auth_rules.h"
#include "core/client_core.h"
#include "ui/shell/outcome.h"

namespace lumora::auth {

AuthFormModel::AuthFormModel(QObject* parent) : QObject(parent)
{
    // Without a running ClientCore the session stays null, so apiConfigured is false and
    // startOperation refuses until setSession is called.
    if (ClientCore* core = ClientCore::instance())
        setSession(core->session());
}

void AuthFormModel::setSession(Session* session)
{
    if (m_session == session)
        return;
    // Drops every connection from the old session to this model, so its outcomes no longer reach
    // this form.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (m_session) {
        // The session reports every operation to every listener; only the
        // one this form started is ours.
        connect(m_session, &Session::succeeded, this,
                [this](Session::Operation operation, const QString& text) {
                    if (m_busy && operation == m_operation)
                        onSucceeded(text);
                });
        connect(m_session, &Session::failed, this,
                [this](Session::Operation operation, const QString& text) {
                    if (m_busy && operation == m_operation)
                        onFailed(text);
                });
    }
    emit sessionChanged();
}

bool AuthFormModel::apiConfigured() const
{
    return m_session && m_session->apiConfigured();
}

QString AuthFormModel::notConnectedCaption() const
{
    return auth::notConnectedCaption();
}

bool AuthFormModel::validateAll()
{
    m_submitted = true;
    bool ok = true;
    // Every field is checked even after one fails, so all messages show at once. For example, an
    // empty name and a bad email both get messages, and ok ends false.
    for (const QString& field : fields()) {
        const QString text = checkField(field);
        setFieldError(field, text);
        ok = ok && text.isEmpty();
    }
    return ok;
}

void AuthFormModel::fieldChanged(const QString& field)
{
    // Before the first submission, typing shows no messages.
    if (m_submitted)
        setFieldError(field, checkField(field));
}

void AuthFormModel::setFieldError(const QString& field, const QString& text)
{
    if (m_errors.set(field, text))
        emit errorsChanged();
}

bool AuthFormModel::startOperation(Session::Operation operation,
                                   const std::function<bool(Session&)>& send)
{
    if (m_busy || !m_session)
        return false;
    // Set before send, together with busy, so an outcome the session reports during send already
    // passes the filter.
    m_operation = operation;
    setBusy(true);
    if (!send(*m_session)) {
        // The session refused before sending (another operation of the
        // session is running, or its own check failed and was reported).
        setBusy(false);
        return false;
    }
    return true;
}

void AuthFormModel::settle()
{
    setBusy(false);
}

void AuthFormModel::land(const QString& address)
{
    emit navigateRequested(address);
    shell::replaceScreen(this, address);
}

void AuthFormModel::reportError(const QString& text)
{
    emit errorToast(text);
    shell::showFailure(text);
}

void AuthFormModel::onFailed(const QString& text)
{
    // Opens the latch first, so a handler of errorToast already sees busy as false.
    settle();
    reportError(text);
}

void AuthFormModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace lumora::auth
