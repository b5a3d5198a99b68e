/*
 * Declares the registration form model. It exposes name, email and password as QML properties
 * whose setters notify and recheck the field, and submit, which reports whether the register
 * request was sent. The AuthFormModel overrides name the three fields, check them, and pick the
 * landing after success.
 */
#pragma once

#include "ui/auth/auth_form_model.h"

namespace lumora::auth {

// Registration of a business owner ("/register"). Employees never register
// here: they get their accounts from the owner.
class RegisterModel : public lumora::auth::AuthFormModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    explicit RegisterModel(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);

    // Returns false when busy, when any field fails, or when the API is not configured.
    Q_INVOKABLE bool submit();

signals:
    void nameChanged();
    void emailChanged();
    void passwordChanged();

protected:
    QString checkField(const QString& field) const override;
    QStringList fields() const override;
    void onSucceeded(const QString& text) override;

private:
    QString m_name;
    QString m_email;
    QString m_password;
};

} // namespace lumora::auth
