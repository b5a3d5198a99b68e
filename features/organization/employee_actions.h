#pragma once

#include "ui/shell/screen_model.h"

#include <QString>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::organization {

// What the employee screen changes besides the form: switching the person
// off and on, giving him a login and taking it away. One request at a time;
// each declares its refreshes and ends in one toast.
class EmployeeActions : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The action being sent ("disable", "enable", "createLogin", "deleteLogin").
    Q_PROPERTY(QString running READ running NOTIFY busyChanged)

public:
    explicit EmployeeActions(QObject* parent = nullptr);

    bool busy() const;
    QString running() const { return m_running; }

    Q_INVOKABLE bool disable(const QString& employeeId);
    Q_INVOKABLE bool enable(const QString& employeeId);
    // employee: the record (its stored e-mail wins over the typed one).
    Q_INVOKABLE bool createLogin(const QVariantMap& employee, const QString& typedEmail,
                                 const QString& password, const QString& repeat);
    Q_INVOKABLE bool deleteLogin(const QString& employeeId, const QString& typed);

    Q_INVOKABLE bool loginReady(const QVariantMap& employee, const QString& typedEmail,
                                const QString& password, const QString& repeat) const;
    Q_INVOKABLE bool deleteConfirmed(const QString& typed) const;

signals:
    void busyChanged();
    void succeeded(const QString& action);
    void failed(const QString& action, const QString& text);

private:
    bool send(const QString& action, const QString& employeeId, const QString& path,
              const QJsonObject& body);

    MutationRunner* m_runner;
    QString m_running;
    QString m_action;
};

} // namespace lumora::organization
