#pragma once

#include <QJsonArray>
#include <QString>
#include <QVariantList>

// The operators list: who shows first and how each one reads.
namespace lumora::console {

// The caller first, then by registration, oldest first: [{userId, name,
// detail, self, since, removeName, removeText}]. The name is the display
// name, else the e-mail, else the id; the line below it the e-mail, else
// the id.
QVariantList ownerRows(const QJsonArray& owners, const QString& selfId);
QString ownersCountText(int count); // "3 pengelola"

} // namespace lumora::console
