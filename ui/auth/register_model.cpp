/*
 * Backs the registration form. Its three fields are each rechecked on change after the first
 * submission. submit refuses while busy, on invalid input, or without a configured API. The
 * success path fetches the current user before deciding where to land.
 */
#include "ui/auth/register_model.h"

#include "core/auth_rules.h"
#include "ui/shell/guards.h"

namespace lumora::auth {

RegisterModel::RegisterModel(QObject* parent) : AuthFormModel(parent) {}

void RegisterModel::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    fieldChanged(QStringLiteral("name"));
}

void RegisterModel::setEmail(const QString& email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
    fieldChanged(QStringLiteral("email"));
}

void RegisterModel::setPassword(const QString& password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
    fieldChanged(QStringLiteral("password"));
}

QStringList RegisterModel::fields() const
{
    return {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("password")};
}

QString RegisterModel::checkField(const QString& field) const
{
    if (field == QLatin1String("name"))
        return validatePersonName(m_name);
    if (field == QLatin1String("email"))
        return validateEmail(m_email);
    // Any field other than name and email is treated as the password.
    return validatePassword(m_password);
}

bool RegisterModel::submit()
{
    if (busy() || !validateAll())
        return false;
    // With no API configured, the not-connected caption is reported as an error and nothing is
    // sent.
    if (!apiConfigured()) {
        reportError(notConnectedCaption());
        return false;
    }
    return startOperation(Session::Operation::Register, [this](Session& session) {
        return session.registerOwner(m_name, m_email, m_password);
    });
}

void RegisterModel::onSucceeded(const QString&)
{
    // A new owner has no organization yet, so without a user the next step
    // is onboarding; a redirect never applies to a fresh account.
    session()->ensureMe(this, [this](const ApiResult& result) {
        // The latch opens before the discard check, so a discarded fetch still lets the form
        // submit again.
        settle();
        if (result.isDiscarded())
            return;
        land(result.ok()
                 ? shell::landingWithRedirect(CurrentUser(result.json.toObject()), QVariant())
                 : QStringLiteral("/onboarding"));
    });
}

} // namespace lumora::auth
