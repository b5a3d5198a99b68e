#pragma once

#include "core/current_user.h"

#include <QString>

// The permission rules: what the signed-in user's permissions and modules
// allow. Navigation built from them lives in the shell (ui/shell/navigation).
namespace lumora::permissions {

enum class RoleKind { Admin, Supervisor, Cashier, Employee };

QString roleKindName(RoleKind kind); // "admin", "supervisor", "cashier", "employee"

bool hasPermission(const CurrentUser& user, const QString& key);
bool hasModule(const CurrentUser& user, const QString& key);
RoleKind roleKind(const CurrentUser& user);
bool isPayrollManager(const CurrentUser& user);
bool canUseAssistant(const CurrentUser& user);
bool canSeePaySettings(const CurrentUser& user);
bool mustAttend(const CurrentUser& user);
// "person" or "date".
QString jobGrouping(const CurrentUser& user);

// Labels; the key itself when it has none.
QString groupLabel(const QString& group);
QString actionLabel(const QString& action);
QString moduleLabel(const QString& module);
// The group and action parts of a permission key ("cash_advance", "approve").
QString permissionGroup(const QString& key);
QString permissionAction(const QString& key);

} // namespace lumora::permissions
