#pragma once

#include "ui/auth/auth_form_model.h"

namespace lumora::auth {

// The sign-in form ("/login"): checks the fields, signs in through the
// session and lands where the signed-in user belongs, honouring a safe
// redirect back to the address that sent the person here.
class SignInModel : public lumora::auth::AuthFormModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    // The `redirect` search value of "/login"; unsafe values are ignored.
    Q_PROPERTY(QVariant redirect READ redirect WRITE setRedirect NOTIFY redirectChanged)

public:
    explicit SignInModel(QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    QVariant redirect() const { return m_redirect; }
    void setRedirect(const QVariant& redirect);

    // Returns whether the request was sent.
    Q_INVOKABLE bool submit();

signals:
    void emailChanged();
    void passwordChanged();
    void redirectChanged();

protected:
    QString checkField(const QString& field) const override;
    QStringList fields() const override;
    void onSucceeded(const QString& text) override;

private:
    QString m_email;
    QString m_password;
    QVariant m_redirect;
};

} // namespace lumora::auth
