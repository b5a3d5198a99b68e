/*
 * Declares the QML screen model for the roles list and the open role's editor. One QueryObserver
 * holds the roles answer, and the rows, module options, permission groups and the open role object
 * are cached from it. Two RoleDraft values keep the role's stored values apart from the edit in
 * progress. Creating, saving, resetting and deleting each go through their own MutationRunner.
 * Each group of properties has its own notify signal: listChanged for list data, roleChanged for
 * the open role, draftChanged for the edit, busyChanged for the runners and viewerChanged for
 * canManage.
 */
#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "features/organization/role_rules.h"

#include <QVariantList>

namespace lumora {
// A forward declaration is enough because the model holds MutationRunner only through pointers.
class MutationRunner;
}

namespace lumora::organization {

// "/roles" and "/roles/{id}": the roles as rows, creating one, and the
// editor of the open role (name, visible modules, permissions) with save,
// reset and delete. Without role.manage everything is shown and nothing can
// be changed.
class RolesModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roleId READ roleId WRITE setRoleId NOTIFY roleChanged)
    Q_PROPERTY(bool canManage READ canManage NOTIFY viewerChanged)
    // [{id, name, memberText, kindText, kindTone, address, open}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    Q_PROPERTY(QVariantList moduleOptions READ moduleOptions NOTIFY listChanged)
    Q_PROPERTY(QVariantList permissionGroups READ permissionGroups NOTIFY listChanged)
    // The open role (roleId found in the list).
    Q_PROPERTY(bool roleFound READ roleFound NOTIFY roleChanged)
    Q_PROPERTY(QString storedName READ storedName NOTIFY roleChanged)
    Q_PROPERTY(bool isSystem READ isSystem NOTIFY roleChanged)
    Q_PROPERTY(QString memberText READ memberText NOTIFY roleChanged)
    Q_PROPERTY(QString kindText READ kindText NOTIFY roleChanged)
    Q_PROPERTY(QString kindTone READ kindTone NOTIFY roleChanged)
    Q_PROPERTY(bool nameEditable READ nameEditable NOTIFY roleChanged)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY roleChanged)
    Q_PROPERTY(bool deletable READ deletable NOTIFY roleChanged)
    // The edit in progress.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)
    Q_PROPERTY(QStringList permissions READ permissions NOTIFY draftChanged)
    Q_PROPERTY(QStringList visible READ visible NOTIFY draftChanged)
    Q_PROPERTY(bool savable READ savable NOTIFY draftChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY busyChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    // Any of save, reset or delete runs.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit RolesModel(QObject* parent = nullptr);

    QString roleId() const { return m_roleId; }
    void setRoleId(const QString& id);
    bool canManage() const;
    QVariantList rows() const { return m_rows; }
    QVariantList moduleOptions() const { return m_moduleOptions; }
    QVariantList permissionGroups() const { return m_permissionGroups; }
    // No separate flag is kept: an empty m_role means roleId matched nothing, or no role is open.
    bool roleFound() const { return !m_role.isEmpty(); }
    QString storedName() const { return m_stored.name; }
    bool isSystem() const;
    QString memberText() const;
    // Both follow isSystem through the role_rules helpers, so they change together with
    // roleChanged.
    QString kindText() const { return roleKindText(isSystem()); }
    QString kindTone() const { return roleKindTone(isSystem()); }
    // nameEditable and showsDelete use the same three conditions, so a system role or a viewer
    // without manage rights gets neither. deletable is defined out of line, so a shown delete
    // control does not by itself mean deleting is allowed.
    bool nameEditable() const { return canManage() && roleFound() && !isSystem(); }
    bool showsDelete() const { return canManage() && roleFound() && !isSystem(); }
    bool deletable() const;
    QString name() const { return m_draft.name; }
    void setName(const QString& name);
    QStringList permissions() const { return m_draft.permissions; }
    QStringList visible() const { return m_draft.visible; }
    bool savable() const;
    bool creating() const;
    bool saving() const;
    bool busy() const;

    // Only checks the typed text through roleNameReady and reads no model state, so QML can test a
    // name before calling create.
    Q_INVOKABLE bool nameReady(const QString& typed) const { return roleNameReady(typed); }
    Q_INVOKABLE bool create(const QString& name);
    Q_INVOKABLE void toggleModule(const QString& key, bool on);
    Q_INVOKABLE void togglePermission(const QString& key, bool on);
    Q_INVOKABLE bool save();
    Q_INVOKABLE bool reset();
    Q_INVOKABLE bool remove();

signals:
    void viewerChanged();
    void listChanged();
    void roleChanged();
    void draftChanged();
    void busyChanged();
    void created();

protected:
    // Overrides the ScreenModel hook for a change of user; canManage is announced separately
    // through viewerChanged.
    void onUserChanged() override;

private:
    void rebuild();
    // Takes the role's stored values into the editor.
    void takeRole(const QJsonObject& role);
    // Takes the same arguments as MutationRunner::succeeded (answer, message text).
    void afterRoleChange(const QVariant& answer, const QString& text);

    // The roles query is held by value, while the four runners are held as pointers to separate
    // objects.
    QueryObserver m_roles;
    MutationRunner* m_creator;
    MutationRunner* m_saver;
    MutationRunner* m_resetter;
    MutationRunner* m_remover;
    QString m_roleId;
    QString m_takenFor; // the role whose values the editor holds
    QJsonObject m_role;
    // storedName reads m_stored, while name, permissions and visible read m_draft, so the two stay
    // apart while the user edits.
    RoleDraft m_stored;
    RoleDraft m_draft;
    // The getters return these cached lists by value, and listChanged announces them.
    QVariantList m_rows;
    QVariantList m_moduleOptions;
    QVariantList m_permissionGroups;
};

} // namespace lumora::organization
