#pragma once

#include "ui/auth/auth_form_model.h"

namespace lumora::auth {

// The first organization of a signed-in person without one ("/onboarding"):
// its name and time zone.
class OnboardingModel : public lumora::auth::AuthFormModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString timeZone READ timeZone WRITE setTimeZone NOTIFY timeZoneChanged)
    // [{label: "WIB — Jakarta", value: "Asia/Jakarta"}, ...] in display order.
    Q_PROPERTY(QVariantList timeZoneChoices READ timeZoneChoices CONSTANT)

public:
    explicit OnboardingModel(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QString timeZone() const { return m_timeZone; }
    // Only one of the offered zones is taken; anything else is ignored.
    void setTimeZone(const QString& zone);
    QVariantList timeZoneChoices() const;

    Q_INVOKABLE bool submit();

signals:
    void nameChanged();
    void timeZoneChanged();

protected:
    QString checkField(const QString& field) const override;
    QStringList fields() const override;
    void onSucceeded(const QString& text) override;

private:
    QString m_name;
    QString m_timeZone;
};

} // namespace lumora::auth
