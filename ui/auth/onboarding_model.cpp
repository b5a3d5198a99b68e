/*
 * Backs the onboarding form. The name is the only checked field. The time zone starts at the
 * default and only accepts a zone listed by organizationTimeZones. submit checks the name and
 * sends CreateOrganization with both values; on success the form settles and lands on "/".
 */
#include "ui/auth/onboarding_model.h"

#include "core/auth_rules.h"

#include <algorithm>

namespace lumora::auth {

OnboardingModel::OnboardingModel(QObject* parent)
    : AuthFormModel(parent), m_timeZone(defaultOrganizationTimeZone())
{
}

void OnboardingModel::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    fieldChanged(QStringLiteral("name"));
}

void OnboardingModel::setTimeZone(const QString& zone)
{
    const auto zones = organizationTimeZones();
    const bool offered = std::any_of(zones.cbegin(), zones.cend(),
                                     [&](const TimeZoneChoice& c) { return c.zone == zone; });
    // An unlisted zone, such as one typed by hand, leaves m_timeZone unchanged and emits nothing.
    if (!offered || m_timeZone == zone)
        return;
    m_timeZone = zone;
    emit timeZoneChanged();
}

QVariantList OnboardingModel::timeZoneChoices() const
{
    QVariantList list;
    // Each choice becomes a label/value map for QML, in the order organizationTimeZones gives.
    for (const TimeZoneChoice& choice : organizationTimeZones())
        list.append(QVariantMap{{QStringLiteral("label"), choice.label},
                                {QStringLiteral("value"), choice.zone}});
    return list;
}

QStringList OnboardingModel::fields() const
{
    return {QStringLiteral("name")};
}

// Only one field exists, so the field name is not consulted.
QString OnboardingModel::checkField(const QString&) const
{
    return validateOrganizationName(m_name);
}

bool OnboardingModel::submit()
{
    if (busy() || !validateAll())
        return false;
    return startOperation(Session::Operation::CreateOrganization, [this](Session& session) {
        return session.createOrganization(m_name, m_timeZone);
    });
}

void OnboardingModel::onSucceeded(const QString&)
{
    // The session dropped the cached user; the guard of "/" fetches the one
    // that now has an organization.
    settle();
    land(QStringLiteral("/"));
}

} // namespace lumora::auth
