/*
 * Lists one organization's members from a single query observer and filters them on the client.
 * Changing the id, or onUserChanged, points the observer at the members query, or at an empty
 * QuerySpec when there is no core or id. The query, role and login setters only store the value
 * and emit changed, because title, options and rows are recomputed from the observer's current
 * answer on every read. The whole model shares one changed signal, so any change re-reads every
 * property.
 */
#include "features/console/organization_members_model.h"

#include "features/console/console_navigation.h"
#include "features/console/console_rules.h"
#include "features/console/organization_queries.h"
#include "features/console/organization_rules.h"
#include "features/console/user_labels.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumora::console {

OrganizationMembersModel::OrganizationMembersModel(QObject* parent) : ScreenModel(parent)
{
    // Answers from the members query surface as changed.
    connect(&m_members, &QueryObserver::changed, this, &OrganizationMembersModel::changed);
    // The members query is registered as the page's load query, with its failure text.
    setLoadQuery(&m_members, QStringLiteral("Gagal memuat anggota."));
    setCore(ClientCore::instance());
}

void OrganizationMembersModel::onUserChanged()
{
    // Needs both a core and an id. Otherwise the observer gets an empty QuerySpec.
    observe(m_members, core() && !m_orgId.isEmpty() ? organizationMembersQuery(m_orgId) : QuerySpec());
}

void OrganizationMembersModel::setOrgId(const QString& id)
{
    if (id == m_orgId)
        return;
    m_orgId = id;
    // Re-points the observer through the same path a user change takes, then signals, so the rows
    // and options re-read for the new id.
    onUserChanged();
    emit changed();
}

void OrganizationMembersModel::setQuery(const QString& text)
{
    if (text == m_query)
        return;
    m_query = text;
    emit changed();
}

void OrganizationMembersModel::setRole(const QString& role)
{
    if (role == m_role)
        return;
    m_role = role;
    emit changed();
}

void OrganizationMembersModel::setLogin(const QString& login)
{
    if (login == m_login)
        return;
    m_login = login;
    emit changed();
}

QJsonArray OrganizationMembersModel::members() const
{
    // Members are read from the "users" array. A missing answer gives an empty array, so the total
    // reads 0.
    return m_members.json().toObject().value(QLatin1String("users")).toArray();
}

int OrganizationMembersModel::total() const
{
    return int(members().size());
}

QString OrganizationMembersModel::title() const
{
    const QString all = QString::number(total()) + QStringLiteral(" anggota");
    // The filters count as empty when the trimmed text is empty and no role or login is picked. A
    // query of only spaces therefore still shows, for example, "5 anggota".
    if (m_query.trimmed().isEmpty() && m_role.isEmpty() && m_login.isEmpty())
        return all;
    // When narrowed, the matching rows are counted against the total. For example, 2 matches out
    // of 5 reads "2 dari 5 anggota".
    return QString::number(rows().size()) + QStringLiteral(" dari ") + all;
}

QVariantList OrganizationMembersModel::roleOptions() const
{
    // The first option has an empty value and stands for all roles. Each distinct non-empty role
    // follows in the order first seen. For example, the roles owner, staff, owner give "Semua
    // peran", owner, staff.
    QVariantList options{QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("label"), QStringLiteral("Semua peran")}}};
    QStringList seen;
    for (const QJsonValue& member : members()) {
        const QString role = member.toObject().value(QLatin1String("membershipRole")).toString();
        if (role.isEmpty() || seen.contains(role))
            continue;
        seen << role;
        options << QVariantMap{{QStringLiteral("value"), role}, {QStringLiteral("label"), roleLabel(role)}};
    }
    return options;
}

QVariantList OrganizationMembersModel::loginOptions() const
{
    // Counts members whose login is disabled. The count is attached to the "Masuk dimatikan"
    // option only when it is above zero.
    int disabled = 0;
    for (const QJsonValue& member : members())
        disabled += member.toObject().value(QLatin1String("membershipStatus")).toString() == u"disabled" ? 1 : 0;
    QVariantMap off{{QStringLiteral("value"), QStringLiteral("disabled")}, {QStringLiteral("label"), QStringLiteral("Masuk dimatikan")}};
    if (disabled > 0)
        off.insert(QStringLiteral("count"), disabled);
    // The options are always the same three: all (empty value), "active" and "disabled".
    return {QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("label"), QStringLiteral("Semua")}},
            QVariantMap{{QStringLiteral("value"), QStringLiteral("active")}, {QStringLiteral("label"), QStringLiteral("Masuk aktif")}},
            off};
}

QVariantList OrganizationMembersModel::rows() const
{
    QVariantList list;
    for (const QJsonValue& value : members()) {
        const QJsonObject member = value.toObject();
        // Rows skip any member that memberMatches rejects for the current text, role and login
        // filters.
        if (!memberMatches(member, m_query, m_role, m_login))
            continue;
        const QString userId = member.value(QLatin1String("userId")).toString();
        const QString email = member.value(QLatin1String("email")).toString();
        const QString status = member.value(QLatin1String("membershipStatus")).toString();
        // Only a missing key gives an empty lastSeen. Any value that is present is passed to
        // relativeTime as text.
        const QJsonValue seen = member.value(QLatin1String("lastSeenAt"));
        list << QVariantMap{
            {QStringLiteral("userId"), userId},
            {QStringLiteral("name"), member.value(QLatin1String("displayName")).toString()},
            {QStringLiteral("detail"), email.isEmpty() ? userId : email},
            {QStringLiteral("role"), roleLabel(member.value(QLatin1String("membershipRole")).toString())},
            {QStringLiteral("lastSeen"), seen.isUndefined() ? QString() : relativeTime(seen.toString())},
            {QStringLiteral("loginLabel"), status == u"active"     ? QStringLiteral("Masuk aktif")
                                           : status == u"disabled" ? QStringLiteral("Masuk dimatikan")
                                                                   : QStringLiteral("—")},
            {QStringLiteral("loginTone"), status == u"active"     ? QStringLiteral("success")
                                          : status == u"disabled" ? QStringLiteral("danger")
                                                                  : QStringLiteral("neutral")},
            {QStringLiteral("address"), userAddress(userId)}};
    }
    return list;
}

} // namespace lumora::console
