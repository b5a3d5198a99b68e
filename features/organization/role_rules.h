#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The roles editor's rules over the service's JSON: how keys are labelled and
// grouped, and when an edit counts as a change worth saving.
namespace lumora::organization {

// A module's label ("cash_advance" is "Kasbon"), else the key itself.
QString moduleLabel(const QString& key);
// A permission group's label ("payroll" is "Gaji"), else the key itself.
QString groupLabel(const QString& group);
// The label of the key's action part (after the first "."), else that part
// with its underscores turned into blanks.
QString permissionLabel(const QString& key);

// [{group, label, permissions: [{key, label}]}]: groups in the order they
// first appear in the catalogue, the keys of each in catalogue order.
QVariantList permissionGroups(const QJsonArray& catalogPermissions);
// [{key, label}] in catalogue order.
QVariantList moduleOptions(const QJsonArray& catalogModules);

// The list with key switched on (added once) or off (removed).
QStringList toggled(const QStringList& keys, const QString& key, bool on);
// Same members, whatever the order.
bool sameKeys(const QStringList& a, const QStringList& b);

struct RoleDraft
{
    QString name;
    QStringList permissions;
    QStringList visible;
};
RoleDraft draftOf(const QJsonObject& role);
// A change exists when the trimmed name differs, or either list differs as a set.
bool draftChanged(const RoleDraft& stored, const RoleDraft& edited);
// "Simpan": something changed and the trimmed name has at least 2 characters.
bool draftSavable(const RoleDraft& stored, const RoleDraft& edited);
bool roleNameReady(const QString& typed);

QString memberCountText(int count);                // "3 anggota"
QString roleKindText(bool isSystem);               // "Bawaan" / "Kustom"
QString roleKindTone(bool isSystem);               // "neutral" / "primary"

inline const QString kRolesLoadFailedText =
    QStringLiteral("Tampilan ini gagal dimuat. Coba buka ulang halaman.");
inline const QString kRoleNotFoundText = QStringLiteral("Peran tidak ditemukan.");

} // namespace lumora::organization
