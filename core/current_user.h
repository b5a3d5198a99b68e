#pragma once

#include "core/session_state.h"

#include <QJsonObject>
#include <QStringList>

namespace lumora {

// The answer of GET /api/me, read by field name. A default-constructed
// CurrentUser stands for "no user".
class CurrentUser
{
public:
    CurrentUser() = default;
    explicit CurrentUser(const QJsonObject& json) : m_json(json) {}

    bool isNull() const { return m_json.isEmpty(); }
    const QJsonObject& json() const { return m_json; }

    QString userId() const;
    QString email() const;
    // profile.displayName, or the product name when that is empty.
    QString displayName() const;
    bool hasAvatar() const;
    bool isDisabled() const;
    bool isPlatformOwner() const;
    QString activeOrganizationId() const; // empty when none
    bool hasActiveOrganization() const { return !activeOrganizationId().isEmpty(); }
    // The membership of the active organization; empty when none matches.
    QJsonObject activeMembership() const;
    QString organizationName() const;
    // The organization's IANA zone; empty when unknown.
    QString organizationTimeZone() const;
    QJsonObject role() const;
    QString roleSlug() const;
    // role.name, or the active membership's roleName when there is no role.
    QString roleName() const;
    QStringList permissions() const;
    QStringList modules() const;
    QJsonObject employee() const; // empty when none
    bool hasEmployee() const { return !employee().isEmpty(); }

private:
    QJsonObject m_json;
};

SessionState sessionStateOf(bool hasToken, const CurrentUser& user);

} // namespace lumora
