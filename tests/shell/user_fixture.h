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
    QString organizationId = QStringLiteral("org-1");
    QString roleSlug = QStringLiteral("staff");
    QStringList permissions;
    QStringList modules;
    bool employee = true;
    QString branchId;
};

inline CurrentUser makeUser(const UserSpec& spec)
{
    QJsonObject json{
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), QStringLiteral("u-1")},
                                              {QStringLiteral("email"), QStringLiteral("a@b.test")}}},
        {QStringLiteral("profile"), QJsonObject{{QStringLiteral("displayName"), spec.displayName},
                                                 {QStringLiteral("hasAvatar"), false}}},
        {QStringLiteral("disabled"), spec.disabled},
        {QStringLiteral("platformOwner"), spec.platformOwner},
        {QStringLiteral("activeOrganizationId"),
         spec.organizationId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(spec.organizationId)},
        {QStringLiteral("role"), QJsonObject{{QStringLiteral("id"), QStringLiteral("r-1")},
                                              {QStringLiteral("name"), QStringLiteral("Peran")},
                                              {QStringLiteral("slug"), spec.roleSlug}}},
        {QStringLiteral("permissions"), QJsonArray::fromStringList(spec.permissions)},
        {QStringLiteral("modules"), QJsonArray::fromStringList(spec.modules)},
    };
    if (spec.employee) {
        json.insert(QStringLiteral("employee"),
                    QJsonObject{{QStringLiteral("id"), QStringLiteral("e-1")},
                                {QStringLiteral("branchId"), spec.branchId.isEmpty()
                                                                 ? QJsonValue(QJsonValue::Null)
                                                                 : QJsonValue(spec.branchId)},
                                {QStringLiteral("attendanceRequired"), 1}});
    }
    return CurrentUser(json);
}

inline const QStringList& allModules()
{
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
    UserSpec spec;
    spec.displayName = QStringLiteral("Pak Maju");
    spec.roleSlug = QStringLiteral("admin");
    spec.permissions = {QStringLiteral("organization.manage"), QStringLiteral("role.manage"),
                        QStringLiteral("settings.manage"), QStringLiteral("transaction.create"),
                        QStringLiteral("job.create_for_others"), QStringLiteral("employee.create"),
                        QStringLiteral("cash_advance.create_for_employee"),
                        QStringLiteral("payroll.view_all")};
    spec.modules = allModules();
    spec.employee = false;
    return makeUser(spec);
}

inline CurrentUser supervisor()
{
    UserSpec spec;
    spec.displayName = QStringLiteral("Sari");
    spec.permissions = {QStringLiteral("attendance.review"), QStringLiteral("job.create_own")};
    spec.modules = {QStringLiteral("home"), QStringLiteral("attendance"),
                    QStringLiteral("attendance_review"), QStringLiteral("jobs"),
                    QStringLiteral("cash_advance"), QStringLiteral("payroll")};
    return makeUser(spec);
}

inline CurrentUser cashier()
{
    UserSpec spec;
    spec.displayName = QStringLiteral("Kasir Satu");
    spec.permissions = {QStringLiteral("transaction.create")};
    spec.modules = {QStringLiteral("home"), QStringLiteral("attendance"),
                    QStringLiteral("transactions"), QStringLiteral("cash_advance"),
                    QStringLiteral("payroll")};
    return makeUser(spec);
}

inline CurrentUser employee()
{
    UserSpec spec;
    spec.permissions = {QStringLiteral("job.create_own"), QStringLiteral("cash_advance.request")};
    spec.modules = {QStringLiteral("home"), QStringLiteral("attendance"), QStringLiteral("jobs"),
                    QStringLiteral("cash_advance"), QStringLiteral("payroll")};
    return makeUser(spec);
}

} // namespace lumora::shell::testing
