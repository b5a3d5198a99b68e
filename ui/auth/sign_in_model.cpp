/*
 * Backs the sign-in form. Email and password are checked, and the redirect is stored as given.
 * submit sends SignIn once the input is valid and the API is configured. After success the current
 * user is fetched; the landing comes from that user plus the redirect, or is "/" when the fetch
 * fails.
 */
#include "ui/auth/sign_in_model.h"

#include "core/auth_rules.h"
#include "ui/shell/guards.h"

namespace lumora::auth {

SignInModel::SignInModel(QObject* parent) : AuthFormModel(parent) {}

void SignInModel::setEmail(const QString& email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
    fieldChanged(QStringLiteral("email"));
}

void SignInModel::setPassword(const QString& password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
    fieldChanged(QStringLiteral("password"));
}

void SignInModel::setRedirect(const QVariant& redirect)
{
    // Comparing the QVariant avoids a change signal when QML binds the same value again.
    if (m_redirect == redirect)
        return;
    m_redirect = redirect;
    emit redirectChanged();
}

QStringList SignInModel::fields() const
{
    return {QStringLiteral("email"), QStringLiteral("password")};
}

QString SignInModel::checkField(const QString& field) const
{
    if (field == QLatin1String("email"))
        return validateEmail(m_email);
    // Any field other than email is treated as the password.
    return validatePassword(m_password);
}

bool SignInModel::submit()
{
    if (busy() || !validateAll())
        return false;
    if (!apiConfigured()) {
        reportError(notConnectedCaption());
        return false;
    }
    return startOperation(Session::Operation::SignIn,
                          [this](Session& session) { return session.signIn(m_email, m_password); });
}

void SignInModel::onSucceeded(const QString&)
{
    // The session fetched the user right after signing in; when that failed,
    // "/" is next and its guards decide from there.
    session()->ensureMe(this, [this](const ApiResult& result) {
        settle();
        // A discarded result lands nowhere; the form is only settled.
        if (result.isDiscarded())
            return;
        land(result.ok()
                 ? shell::landingWithRedirect(CurrentUser(result.json.toObject()), m_redirect)
                 : QStringLiteral("/"));
    });
}

} // namespace lumora::auth
