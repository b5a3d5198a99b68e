/*
 * Builds CurrentUser objects for tests from a small UserSpec. It writes the JSON a current-user
 * answer would carry and hands it to the CurrentUser constructor. makeUser fixes the ids, email
 * and role name, and takes from the spec only the fields that vary between test users. owner,
 * supervisor, cashier and employee each start from the UserSpec defaults and change only what sets
 * them apart. Anything left unset therefore falls back to a staff member of org-1 who has an
 * employee record.
 */
#pragma once

#include "core/current_user.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace lumora::shell::testing {

// A current user as the service would send it, from the parts the rules
// read. Every field not given is left out.
struct UserSpec
{
    QString displayName = QStringLiteral("Budi Santoso");
    bool disabled = false;
    bool platformOwner = false;
    // Empty writes a JSON null for activeOrganizationId, not an empty string.
    QString organizationId = QStringLiteral("org-1");
    // The default slug, kept by supervisor, cashier and employee.
    QString roleSlug = QStringLiteral("staff");
    QStringList permissions;
    QStringList modules;
    // False leaves the employee key out of the JSON entirely rather than writing it as null.
    bool employee = true;
    // Empty by default, which writes branchId as null inside the employee object; unused when
    // employee is false.
    QString branchId;
};

inline CurrentUser makeUser(const UserSpec& userSpec)
{
    // Values not taken from the spec (user id u-1, role id r-1, the email, the role name) are the
    // same for every fixture user.
    QJsonObject json{
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), QStringLiteral("u-1")},
                                              {QStringLiteral("email"), QStringLiteral("a@b.test")}}},
        {QStringLiteral("profile"), QJsonObject{{QStringLiteral("displayName"), userSpec.displayName},
                                                 {QStringLiteral("hasAvatar"), false}}},
        {QStringLiteral("disabled"), userSpec.disabled},
        {QStringLiteral("platformOwner"), userSpec.platformOwner},
        {QStringLiteral("activeOrganizationId"),
         userSpec.organizationId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(userSpec.organizationId)},
        {QStringLiteral("role"), QJsonObject{{QStringLiteral("id"), QStringLiteral("r-1")},
                                              {QStringLiteral("name"), QStringLiteral("Peran")},
                                              {QStringLiteral("slug"), userSpec.roleSlug}}},
        {QStringLiteral("permissions"), QJsonArray::fromStringList(userSpec.permissions)},
        {QStringLiteral("modules"), QJsonArray::fromStringList(userSpec.modules)},
    };
    if (userSpec.employee) {
        // attendanceRequired is written as the number 1, not as a JSON bool.
        json.insert(QStringLiteral("employee"),
                    QJsonObject{{QStringLiteral("id"), QStringLiteral("e-1")},
                                {QStringLiteral("branchId"), userSpec.branchId.isEmpty()
                                                                 ? QJsonValue(QJsonValue::Null)
                                                                 : QJsonValue(userSpec.branchId)},
                                {QStringLiteral("attendanceRequired"), 1}});
    }
    return CurrentUser(json);
}

inline const QStringList& allModules()
{
    // Function-local static: built once on the first call and returned by const reference
    // afterwards.
    static const QStringList modules = {
        QStringLiteral("home"),         QStringLiteral("attendance"), QStringLiteral("attendance_review"),
        QStringLiteral("employees"),    QStringLiteral("jobs"),       QStringLiteral("cash_advance"),
        QStringLiteral("payroll"),      QStringLiteral("transactions"), QStringLiteral("reports"),
        QStringLiteral("roles"),        QStringLiteral("branches"),   QStringLiteral("settings"),
        QStringLiteral("audit"),        QStringLiteral("profile")};
    return modules;
}

// The four kinds of user of the demo workshop.
inline CurrentUser owner()
{
    UserSpec userSpec;
    userSpec.displayName = QStringLiteral("Pak Maju");
    // The only fixture with the admin slug, every module and management permissions.
    userSpec.roleSlug = QStringLiteral("admin");
    userSpec.permissions = {QStringLiteral("organization.manage"), QStringLiteral("role.manage"),
                        QStringLiteral("settings.manage"), QStringLiteral("transaction.create"),
                        QStringLiteral("job.create_for_others"), QStringLiteral("employee.create"),
                        QStringLiteral("cash_advance.create_for_employee"),
                        QStringLiteral("payroll.view_all")};
    userSpec.modules = allModules();
    // No employee record, so the owner has no employee id and no branch.
    userSpec.employee = false;
    return makeUser(userSpec);
}

inline CurrentUser supervisor()
{
    UserSpec userSpec;
    userSpec.displayName = QStringLiteral("Sari");
    // attendance.review together with the attendance_review module sets the supervisor apart from
    // the cashier and employee.
    userSpec.permissions = {QStringLiteral("attendance.review"), QStringLiteral("job.create_own")};
    userSpec.modules = {QStringLiteral("home"), QStringLiteral("attendance"),
                    QStringLiteral("attendance_review"), QStringLiteral("jobs"),
                    QStringLiteral("cash_advance"), QStringLiteral("payroll")};
    return makeUser(userSpec);
}

inline CurrentUser cashier()
{
    UserSpec userSpec;
    userSpec.displayName = QStringLiteral("Kasir Satu");
    // A single permission, with the transactions module in place of jobs.
    userSpec.permissions = {QStringLiteral("transaction.create")};
    userSpec.modules = {QStringLiteral("home"), QStringLiteral("attendance"),
                    QStringLiteral("transactions"), QStringLiteral("cash_advance"),
                    QStringLiteral("payroll")};
    return makeUser(userSpec);
}

inline CurrentUser employee()
{
    UserSpec userSpec;
    // displayName is left at its default, the only one of the four fixtures that does this.
    userSpec.permissions = {QStringLiteral("job.create_own"), QStringLiteral("cash_advance.request")};
    userSpec.modules = {QStringLiteral("home"), QStringLiteral("attendance"), QStringLiteral("jobs"),
                    QStringLiteral("cash_advance"), QStringLiteral("payroll")};
    return makeUser(userSpec);
}

} // namespace lumora::shell::testing
