/*
 * Drives the roles screens. One observer holds the ["roles"] answer, which rebuild turns into list
 * rows, catalogue options and the open role chosen by roleId. Four mutation runners create, save,
 * reset and delete roles. The draft is the editable copy of the open role: toggles and setName
 * change only the draft, and save sends it whole. Every runner refreshes the keysAfterRoleChange
 * keys on success and reports through changeSucceeded or changeFailed; save and reset also replace
 * the open role from the reply and reload the session's user.
 */
#include "features/organization/roles_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "core/permissions.h"
#include "core/session.h"
#include "features/organization/organization_queries.h"

#include <QJsonArray>

namespace lumora::organization {

namespace {

const QString kManage = QStringLiteral("role.manage");

} // namespace

RolesModel::RolesModel(QObject* parent)
    : ScreenModel(parent), m_creator(new MutationRunner(this)), m_saver(new MutationRunner(this)),
      m_resetter(new MutationRunner(this)), m_remover(new MutationRunner(this))
{
    connect(&m_roles, &QueryObserver::changed, this, &RolesModel::rebuild);
    setLoadQuery(&m_roles, kRolesLoadFailedText);

    // One invalidation list serves all four runners, since each change can alter the role names,
    // rights or member counts that the roles and staff lists show.
    const QList<QueryKey> keys = keysAfterRoleChange();
    for (MutationRunner* runner : {m_creator, m_saver, m_resetter, m_remover}) {
        runner->setInvalidateKeys(keys);
        connect(runner, &MutationRunner::busyChanged, this, &RolesModel::busyChanged);
        connect(runner, &MutationRunner::failed, this,
                [this](const QString& text, const QVariantMap&) { changeFailed(text); });
    }
    m_creator->setSuccessText(QStringLiteral("Peran dibuat."));
    m_creator->setFailureText(QStringLiteral("Gagal membuat peran."));
    m_saver->setSuccessText(QStringLiteral("Peran disimpan."));
    m_saver->setFailureText(QStringLiteral("Gagal menyimpan peran."));
    m_resetter->setSuccessText(QStringLiteral("Peran direset."));
    m_resetter->setFailureText(QStringLiteral("Gagal mereset peran."));
    m_remover->setSuccessText(QStringLiteral("Peran dihapus."));
    m_remover->setFailureText(QStringLiteral("Tidak bisa menghapus peran ini."));

    // The reply is not read here; the new role reaches the list through the refreshed ["roles"]
    // entry.
    connect(m_creator, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        emit created();
    });
    connect(m_saver, &MutationRunner::succeeded, this, &RolesModel::afterRoleChange);
    connect(m_resetter, &MutationRunner::succeeded, this, &RolesModel::afterRoleChange);
    connect(m_remover, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        // changeSucceeded also receives the roles list address, since the deleted role's page has
        // nothing left to show.
        changeSucceeded(text, kRolesAddress);
    });
    setCore(ClientCore::instance());
}

void RolesModel::onUserChanged()
{
    // The runners are given the cache in use on every user change, so their invalidations reach
    // the current cache.
    for (MutationRunner* runner : {m_creator, m_saver, m_resetter, m_remover})
        runner->setCache(cache());
    observe(m_roles, core() ? rolesQuery() : QuerySpec());
    emit viewerChanged();
    rebuild();
}

void RolesModel::setRoleId(const QString& id)
{
    if (id == m_roleId)
        return;
    m_roleId = id;
    // rebuild loads the new role's stored values into the draft, because m_takenFor still names
    // the previous role.
    rebuild();
}

bool RolesModel::canManage() const
{
    return permissions::hasPermission(user(), kManage);
}

bool RolesModel::isSystem() const
{
    return m_role.value(QLatin1String("isSystem")).toBool();
}

QString RolesModel::memberText() const
{
    return memberCountText(m_role.value(QLatin1String("memberCount")).toInt());
}

bool RolesModel::deletable() const
{
    // Deletion needs the delete control to be shown and no members; a role with 3 members stays
    // undeletable.
    return showsDelete() && m_role.value(QLatin1String("memberCount")).toInt() == 0;
}

void RolesModel::setName(const QString& name)
{
    if (name == m_draft.name || !nameEditable())
        return;
    m_draft.name = name;
    emit draftChanged();
}

bool RolesModel::savable() const
{
    return canManage() && roleFound() && draftSavable(m_stored, m_draft);
}

bool RolesModel::creating() const
{
    return m_creator->busy();
}

bool RolesModel::saving() const
{
    return m_saver->busy();
}

bool RolesModel::busy() const
{
    // Creation is left out, so creating a role does not lock the open role's editor.
    return m_saver->busy() || m_resetter->busy() || m_remover->busy();
}

bool RolesModel::create(const QString& name)
{
    // The same two-character rule as saving, on the trimmed name, which is also what gets sent.
    if (!canManage() || !roleNameReady(name))
        return false;
    return m_creator->run(QStringLiteral("POST"), rolesPath(),
                          QVariantMap{{QStringLiteral("name"), name.trimmed()}});
}

void RolesModel::toggleModule(const QString& key, bool on)
{
    // Toggles are refused while a save, reset or delete runs, so the draft cannot move away from
    // what is being sent.
    if (!canManage() || busy())
        return;
    m_draft.visible = toggled(m_draft.visible, key, on);
    emit draftChanged();
}

void RolesModel::togglePermission(const QString& key, bool on)
{
    if (!canManage() || busy())
        return;
    m_draft.permissions = toggled(m_draft.permissions, key, on);
    emit draftChanged();
}

bool RolesModel::save()
{
    if (!savable() || busy())
        return false;
    // The whole draft is sent, lists included, with the name trimmed the way draftChanged compares
    // it.
    return m_saver->run(QStringLiteral("PATCH"), rolePath(m_roleId),
                        QVariantMap{{QStringLiteral("name"), m_draft.name.trimmed()},
                                    {QStringLiteral("permissions"), m_draft.permissions},
                                    {QStringLiteral("visible"), m_draft.visible}});
}

bool RolesModel::reset()
{
    if (!canManage() || !roleFound() || busy())
        return false;
    return m_resetter->run(QStringLiteral("POST"), rolePath(m_roleId, QStringLiteral("reset")),
                           QVariantMap());
}

bool RolesModel::remove()
{
    if (!deletable() || busy())
        return false;
    return m_remover->run(QStringLiteral("DELETE"), rolePath(m_roleId));
}

void RolesModel::afterRoleChange(const QVariant& answer, const QString& text)
{
    // Only a reply whose role id matches the open role replaces it and resets the draft to the
    // saved values.
    const QJsonObject role = QJsonObject::fromVariantMap(
        answer.toMap().value(QStringLiteral("role")).toMap());
    if (role.value(QLatin1String("id")).toString() == m_roleId) {
        m_role = role;
        takeRole(role);
        emit roleChanged();
    }
    // The change may be to the user's own role: read him again so the
    // navigation and the guards follow at once.
    if (core()) {
        core()->session()->forgetMe();
        core()->session()->refreshMe();
    }
    changeSucceeded(text);
}

void RolesModel::takeRole(const QJsonObject& role)
{
    // m_takenFor records which role the draft came from; rebuild uses it to tell a refresh of the
    // same role from a switch to another.
    m_stored = draftOf(role);
    m_draft = m_stored;
    m_takenFor = role.value(QLatin1String("id")).toString();
    emit draftChanged();
}

void RolesModel::rebuild()
{
    const QJsonObject answer = m_roles.json().toObject();
    const QJsonObject catalog = answer.value(QLatin1String("catalog")).toObject();
    // The catalogue options are rebuilt from every answer, in catalogue order.
    m_moduleOptions = organization::moduleOptions(catalog.value(QLatin1String("modules")).toArray());
    m_permissionGroups =
        organization::permissionGroups(catalog.value(QLatin1String("permissions")).toArray());

    QVariantList rows;
    QJsonObject open;
    for (const QJsonValue& value : answer.value(QLatin1String("roles")).toArray()) {
        const QJsonObject role = value.toObject();
        const QString id = role.value(QLatin1String("id")).toString();
        const bool system = role.value(QLatin1String("isSystem")).toBool();
        if (id == m_roleId)
            open = role;
        rows << QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), role.value(QLatin1String("name")).toString()},
            {QStringLiteral("memberText"), memberCountText(role.value(QLatin1String("memberCount")).toInt())},
            {QStringLiteral("kindText"), roleKindText(system)},
            {QStringLiteral("kindTone"), roleKindTone(system)},
            {QStringLiteral("address"), roleAddress(id)},
            {QStringLiteral("open"), id == m_roleId},
        };
    }
    m_rows = rows;
    // When roleId is not in the answer m_role becomes empty and neither branch below runs, so the
    // draft stays as it was.
    m_role = open;
    // A background refresh keeps what the user is typing; another role, or
    // the first answer, brings its stored values.
    if (!open.isEmpty() && m_takenFor != m_roleId)
        takeRole(open);
    else if (!open.isEmpty())
        m_stored = draftOf(open);
    // All three signals fire on every answer, even when only the stored values changed, so savable
    // is read again against the new m_stored.
    emit listChanged();
    emit roleChanged();
    emit draftChanged();
}

} // namespace lumora::organization
