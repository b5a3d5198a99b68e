/*
 * Forwards each QML call of the AuthRules singleton to the matching function in the auth
 * namespace, so the form checks and fixed texts stay in one C++ place. The validators return
 * whatever text those functions produce for the given input.
 */
#include "core/qml/auth_rules_object.h"

#include "core/auth_rules.h"

namespace lumora::qml {

QString AuthRulesObject::validateEmail(const QString& email) const { return auth::validateEmail(email); }
QString AuthRulesObject::validatePassword(const QString& password) const { return auth::validatePassword(password); }
QString AuthRulesObject::validatePersonName(const QString& name) const { return auth::validatePersonName(name); }
QString AuthRulesObject::validateOrganizationName(const QString& name) const { return auth::validateOrganizationName(name); }
QString AuthRulesObject::networkErrorText() const { return auth::networkErrorText(); }
QString AuthRulesObject::notConnectedCaption() const { return auth::notConnectedCaption(); }
QString AuthRulesObject::resetSentText() const { return auth::resetSentText(); }
QString AuthRulesObject::defaultTimeZone() const { return auth::defaultOrganizationTimeZone(); }

QVariantList AuthRulesObject::timeZones() const
{
    QVariantList out;
    for (const auth::TimeZoneChoice& choice : auth::organizationTimeZones())
        out << QVariantMap{{QStringLiteral("label"), choice.label}, {QStringLiteral("zone"), choice.zone}};
    return out;
}

} // namespace lumora::qml
