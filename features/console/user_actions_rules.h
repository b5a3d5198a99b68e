#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// What an operator may do to an account, how each action is offered and
// asked for, and how it ends.
namespace lumora::console {

// The actions' keys: "revokeAll", "reset", "disable", "enable", "delete",
// "revokeSession".
struct UserActionTexts
{
    QString success;
    QString failure;
};
UserActionTexts userActionTexts(const QString& action);

// The panel's entries for an account (the detail answer's or a list row's
// fields), in order: [{key, title, text, button, danger, enabled,
// confirm}], where confirm is {title, text, confirmText, danger} or absent
// for an action sent at once. Delete only on the detail page. Empty for the
// operator's own account, which the console never changes.
QVariantList userActionItems(const QJsonObject& user, bool onDetailPage, bool self);

inline const QString kOwnAccountNote =
    QStringLiteral("Ini akun kamu. Konsol tidak mengubah akunmu sendiri.");

} // namespace lumora::console
