#pragma once

#include "ui/auth/auth_form_model.h"

namespace lumora::auth {

// The password-reset request ("/forgot-password"). The note after a
// successful request reads the same whether or not the address exists, so
// the form reveals nothing about who has an account.
class ResetPasswordModel : public lumora::auth::AuthFormModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    // Shown below the button after a successful request; empty before.
    Q_PROPERTY(QString sentNote READ sentNote NOTIFY sentNoteChanged)

public:
    explicit ResetPasswordModel(QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString sentNote() const { return m_sentNote; }

    Q_INVOKABLE bool submit();

signals:
    void emailChanged();
    void sentNoteChanged();

protected:
    QString checkField(const QString& field) const override;
    QStringList fields() const override;
    void onSucceeded(const QString& text) override;

private:
    void setSentNote(const QString& note);

    QString m_email;
    QString m_sentNote;
};

} // namespace lumora::auth
