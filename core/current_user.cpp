/*
 * Reads the answer of GET /api/me, held as one JSON object, through fixed field paths. Each reader
 * gives an empty or false value when a field is missing or has another JSON type. activeMembership
 * links the flat activeOrganizationId to the memberships array, and the organization readers and
 * the roleName fallback build on it. sessionStateOf turns a token flag and this object into the
 * session state.
 */
#include "core/current_user.h"

#include <QJsonArray>

namespace lumora {

namespace {

// Only a JSON string counts, so a numeric or null field gives an empty text rather than a
// converted value.
QString text(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

// Items that are not strings are skipped, so ["a", 3, "b"] gives ["a", "b"]. A missing value or
// one that is not an array gives an empty list.
QStringList textList(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue& item : value.toArray()) {
        if (item.isString())
            out << item.toString();
    }
    return out;
}

} // namespace

QString CurrentUser::userId() const
{
    return text(m_json.value(QLatin1String("user")).toObject().value(QLatin1String("id")));
}

QString CurrentUser::email() const
{
    return text(m_json.value(QLatin1String("user")).toObject().value(QLatin1String("email")));
}

QString CurrentUser::displayName() const
{
    const QString name = text(m_json.value(QLatin1String("profile")).toObject().value(QLatin1String("displayName")));
    return name.isEmpty() ? QStringLiteral("Lumora") : name;
}

bool CurrentUser::hasAvatar() const
{
    return m_json.value(QLatin1String("profile")).toObject().value(QLatin1String("hasAvatar")).toBool();
}

bool CurrentUser::isDisabled() const
{
    return m_json.value(QLatin1String("disabled")).toBool();
}

bool CurrentUser::isPlatformOwner() const
{
    return m_json.value(QLatin1String("platformOwner")).toBool();
}

QString CurrentUser::activeOrganizationId() const
{
    return text(m_json.value(QLatin1String("activeOrganizationId")));
}

QJsonObject CurrentUser::activeMembership() const
{
    // Without an active id nothing may match. Otherwise a membership with no organizationId would
    // also read as empty and match.
    const QString active = activeOrganizationId();
    if (active.isEmpty())
        return {};
    // The first membership with the active id wins, and later duplicates are never looked at.
    for (const QJsonValue& item : m_json.value(QLatin1String("memberships")).toArray()) {
        const QJsonObject membership = item.toObject();
        if (text(membership.value(QLatin1String("organizationId"))) == active)
            return membership;
    }
    return {};
}

QString CurrentUser::organizationName() const
{
    return text(activeMembership().value(QLatin1String("organization")).toObject().value(QLatin1String("name")));
}

QString CurrentUser::organizationTimeZone() const
{
    return text(activeMembership().value(QLatin1String("organization")).toObject().value(QLatin1String("timezone")));
}

QJsonObject CurrentUser::role() const
{
    return m_json.value(QLatin1String("role")).toObject();
}

QString CurrentUser::roleSlug() const
{
    return text(role().value(QLatin1String("slug")));
}

QString CurrentUser::roleName() const
{
    const QString name = text(role().value(QLatin1String("name")));
    return name.isEmpty() ? text(activeMembership().value(QLatin1String("roleName"))) : name;
}

QStringList CurrentUser::permissions() const
{
    return textList(m_json.value(QLatin1String("permissions")));
}

QStringList CurrentUser::modules() const
{
    return textList(m_json.value(QLatin1String("modules")));
}

QJsonObject CurrentUser::employee() const
{
    return m_json.value(QLatin1String("employee")).toObject();
}

// The checks run in priority order. No token beats everything, an empty answer means the user is
// not loaded yet, and a disabled account wins even when it has an active organization. Example: a
// token and a user with no active organization and platformOwner true give Console.
SessionState sessionStateOf(bool hasToken, const CurrentUser& user)
{
    if (!hasToken)
        return SessionState::SignedOut;
    if (user.isNull())
        return SessionState::Unknown;
    if (user.isDisabled())
        return SessionState::Disabled;
    if (user.hasActiveOrganization())
        return SessionState::SignedIn;
    return user.isPlatformOwner() ? SessionState::Console : SessionState::NeedsOnboarding;
}

} // namespace lumora
