#pragma once

#include "ui/shell/screen_model.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::console {

// The changes an operator makes to one account, from the quick view or the
// detail page. One instance is the screen's single guard: while any action
// runs every button waits. Each ends in a toast and refreshes every account
// list, the figures and the console log; deleting then opens the list.
class UserActions : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The action being sent; empty when idle.
    Q_PROPERTY(QString running READ running NOTIFY busyChanged)
    // The session being revoked on its own, for its row's spinner.
    Q_PROPERTY(QString runningSession READ runningSession NOTIFY busyChanged)
    Q_PROPERTY(QString ownAccountNote READ ownAccountNote CONSTANT)

public:
    explicit UserActions(QObject* parent = nullptr);

    bool busy() const;
    QString running() const { return m_running; }
    QString runningSession() const { return m_running == u"revokeSession" ? m_sessionId : QString(); }
    QString ownAccountNote() const;

    // The panel's entries for a user row (userRow keys) or an answer's user.
    Q_INVOKABLE QVariantList itemsFor(const QVariantMap& user, bool onDetailPage) const;
    // Sends the action ("revokeAll", "reset", "disable", "enable",
    // "delete"); false while another runs.
    Q_INVOKABLE bool run(const QString& action, const QString& userId);
    Q_INVOKABLE bool revokeSession(const QString& userId, const QString& sessionId);

signals:
    void busyChanged();
    void succeeded(const QString& action, const QString& userId);
    void failed(const QString& action, const QString& text);

private:
    bool send(const QString& action, const QString& method, const QString& path, const QVariant& body);

    MutationRunner* m_runner;
    QString m_running;
    QString m_action;
    QString m_userId;
    QString m_sessionId;
};

} // namespace lumora::console
