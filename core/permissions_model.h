#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace lumora {

class Session;

// The permission rules for the signed-in user, as properties that follow the
// current user. Screens use it to hide actions and build the navigation.
class PermissionsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString roleKind READ roleKind NOTIFY changed)
    Q_PROPERTY(QStringList permissions READ permissions NOTIFY changed)
    Q_PROPERTY(QStringList modules READ modules NOTIFY changed)
    Q_PROPERTY(bool isPayrollManager READ isPayrollManager NOTIFY changed)
    Q_PROPERTY(bool canUseAssistant READ canUseAssistant NOTIFY changed)
    Q_PROPERTY(bool canSeePaySettings READ canSeePaySettings NOTIFY changed)
    Q_PROPERTY(QString teamTarget READ teamTarget NOTIFY changed)
    Q_PROPERTY(bool mustAttend READ mustAttend NOTIFY changed)
    Q_PROPERTY(QString jobGrouping READ jobGrouping NOTIFY changed)
    Q_PROPERTY(bool showsQuickCreate READ showsQuickCreate NOTIFY changed)
    Q_PROPERTY(QVariantList quickCreateEntries READ quickCreateEntries NOTIFY changed)
    Q_PROPERTY(QVariantList startItems READ startItems NOTIFY changed)
    Q_PROPERTY(QVariantList desktopMain READ desktopMain NOTIFY changed)
    Q_PROPERTY(QVariantList desktopSettings READ desktopSettings NOTIFY changed)
    Q_PROPERTY(QString startPage READ startPage NOTIFY changed)

public:
    explicit PermissionsModel(Session* session, QObject* parent = nullptr);

    QString roleKind() const;
    QStringList permissions() const;
    QStringList modules() const;
    bool isPayrollManager() const;
    bool canUseAssistant() const;
    bool canSeePaySettings() const;
    QString teamTarget() const;
    bool mustAttend() const;
    QString jobGrouping() const;
    bool showsQuickCreate() const;
    QVariantList quickCreateEntries() const;
    QVariantList startItems() const;
    QVariantList desktopMain() const;
    QVariantList desktopSettings() const;
    QString startPage() const;

    Q_INVOKABLE bool hasPermission(const QString& key) const;
    Q_INVOKABLE bool hasModule(const QString& key) const;
    // The redirect of the guard, or "" when the screen may open.
    Q_INVOKABLE QString requireModule(const QString& module) const;
    Q_INVOKABLE QString requireAttendanceArea() const;
    Q_INVOKABLE QString groupLabel(const QString& group) const;
    Q_INVOKABLE QString actionLabel(const QString& action) const;
    Q_INVOKABLE QString moduleLabel(const QString& module) const;

signals:
    void changed();

private:
    QPointer<Session> m_session;
};

} // namespace lumora
