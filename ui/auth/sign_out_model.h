#pragma once

#include "core/session.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lumora::auth {

// The "Keluar" action of the disabled notice and onboarding (and of any
// screen that offers it): tells the service, ends the session here whatever
// it answers, and goes to "/login".
class SignOutModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit SignOutModel(QObject* parent = nullptr);

    void setSession(Session* session);
    bool busy() const { return m_busy; }

    Q_INVOKABLE bool signOut();

signals:
    void busyChanged();
    void navigateRequested(const QString& address);

private:
    void setBusy(bool busy);

    QPointer<Session> m_session;
    bool m_busy = false;
};

} // namespace lumora::auth
