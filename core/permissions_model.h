/*
 * Declares the QObject that publishes the current user's role, permission and module lists and
 * derived flags as read-only QML properties, plus invokable checks and label lookups. Every
 * property shares the single changed signal as NOTIFY, so one user change refreshes all bindings
 * at once. It is built over a Session and reads it on demand.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace lumora {

class Session;

// The permission rules for the signed-in user, as properties that follow the
// current user. Screens use it to hide actions.
class PermissionsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString roleKind READ roleKind NOTIFY changed)
    Q_PROPERTY(QStringList permissions READ permissions NOTIFY changed)
    Q_PROPERTY(QStringList modules READ modules NOTIFY changed)
    Q_PROPERTY(bool isPayrollManager READ isPayrollManager NOTIFY changed)
    Q_PROPERTY(bool canUseAssistant READ canUseAssistant NOTIFY changed)
    Q_PROPERTY(bool canSeePaySettings READ canSeePaySettings NOTIFY changed)
    Q_PROPERTY(bool mustAttend READ mustAttend NOTIFY changed)
    Q_PROPERTY(QString jobGrouping READ jobGrouping NOTIFY changed)

public:
    explicit PermissionsModel(Session* session, QObject* parent = nullptr);

    QString roleKind() const;
    QStringList permissions() const;
    QStringList modules() const;
    bool isPayrollManager() const;
    bool canUseAssistant() const;
    bool canSeePaySettings() const;
    bool mustAttend() const;
    QString jobGrouping() const;

    // Invokable so screens can test a single key that none of the fixed flag properties covers.
    Q_INVOKABLE bool hasPermission(const QString& key) const;
    Q_INVOKABLE bool hasModule(const QString& key) const;
    Q_INVOKABLE QString groupLabel(const QString& group) const;
    Q_INVOKABLE QString actionLabel(const QString& action) const;
    Q_INVOKABLE QString moduleLabel(const QString& module) const;

signals:
    void changed();

private:
    // QPointer turns null when the session is destroyed; the getters rely on that to fall back to
    // an empty user.
    QPointer<Session> m_session;
};

} // namespace lumora
