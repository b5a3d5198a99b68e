/*
 * Backs the password-reset request. It has one email field, and submit clears the earlier note
 * before sending PasswordReset. On success the form settles and shows the session's text, or
 * resetSentText when that text is empty.
 */
#include "ui/auth/reset_password_model.h"

#include "core/auth_rules.h"

namespace lumora::auth {

ResetPasswordModel::ResetPasswordModel(QObject* parent) : AuthFormModel(parent) {}

void ResetPasswordModel::setEmail(const QString& email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
    fieldChanged(QStringLiteral("email"));
}

QStringList ResetPasswordModel::fields() const
{
    return {QStringLiteral("email")};
}

// Only the email field exists, so the field name is not consulted.
QString ResetPasswordModel::checkField(const QString&) const
{
    return validateEmail(m_email);
}

bool ResetPasswordModel::submit()
{
    if (busy() || !validateAll())
        return false;
    if (!apiConfigured()) {
        reportError(notConnectedCaption());
        return false;
    }
    // A note from an earlier request must not vouch for this one.
    setSentNote(QString());
    return startOperation(Session::Operation::PasswordReset, [this](Session& session) {
        return session.requestPasswordReset(m_email);
    });
}

void ResetPasswordModel::onSucceeded(const QString& text)
{
    settle();
    setSentNote(text.isEmpty() ? resetSentText() : text);
}

void ResetPasswordModel::setSentNote(const QString& note)
{
    // Emits only on a real change, so clearing an already empty note is silent.
    if (m_sentNote == note)
        return;
    m_sentNote = note;
    emit sentNoteChanged();
}

} // namespace lumora::auth
