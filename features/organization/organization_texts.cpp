/*
 * Forwards the QML singleton's calls to the feature's free functions and query helpers. QML
 * thereby reads the same labels, option lists and avatar key and path as the C++ code.
 */
#include "features/organization/organization_texts.h"

#include "features/organization/branch_rules.h"
#include "features/organization/employee_rules.h"
#include "features/organization/organization_queries.h"

namespace lumora::organization {

OrgTexts::OrgTexts(QObject* parent) : QObject(parent) {}

QString OrgTexts::dayLabel(int day) const
{
    return organization::dayLabel(day);
}

QVariantList OrgTexts::windowStatusOptions() const
{
    return organization::windowStatusOptions();
}

QVariantList OrgTexts::compensationTypes() const
{
    QVariantList types;
    // The three values are fixed here in this order; each label comes from compensationTypeLabel.
    for (const char* type : {"fixed", "percentage", "hybrid"}) {
        const QString value = QString::fromLatin1(type);
        types << QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), compensationTypeLabel(value)}};
    }
    return types;
}

QStringList OrgTexts::avatarKey(const QString& employeeId, const QString& version) const
{
    // Same layout as avatarQuery's key, so QML and C++ share one cache entry per photo version.
    return {kAvatarRoot, employeeId, version};
}

QString OrgTexts::avatarPath(const QString& employeeId) const
{
    return employeePath(employeeId, QStringLiteral("avatar"));
}

QString OrgTexts::pinWarning() const
{
    return pinWarningText();
}

} // namespace lumora::organization
