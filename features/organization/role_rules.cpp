/*
 * Turns the roles service's catalogue and role JSON into labelled rows for the editor, and decides
 * when an edited role differs from the stored one. Three static lookup tables map module, group
 * and action keys to display labels, each falling back to the key when it has no entry. The
 * catalogue helpers keep the service's order. The draft helpers compare the permission and
 * visibility lists as sets, so reordering alone never counts as an edit.
 */
#include "features/organization/role_rules.h"

#include <QHash>
#include <QSet>

namespace lumora::organization {

namespace {

const QHash<QString, QString>& moduleLabels()
{
    // A function-local static is built once on the first call and then shared, so the table is not
    // rebuilt for every label.
    static const QHash<QString, QString> labels{
        {QStringLiteral("home"), QStringLiteral("Beranda")},
        {QStringLiteral("attendance"), QStringLiteral("Absensi")},
        {QStringLiteral("attendance_review"), QStringLiteral("Tinjauan absensi")},
        {QStringLiteral("employees"), QStringLiteral("Karyawan")},
        {QStringLiteral("jobs"), QStringLiteral("Pekerjaan")},
        {QStringLiteral("cash_advance"), QStringLiteral("Kasbon")},
        {QStringLiteral("payroll"), QStringLiteral("Gaji")},
        {QStringLiteral("transactions"), QStringLiteral("Transaksi")},
        {QStringLiteral("reports"), QStringLiteral("Laporan")},
        {QStringLiteral("roles"), QStringLiteral("Peran & izin")},
        {QStringLiteral("branches"), QStringLiteral("Cabang")},
        {QStringLiteral("settings"), QStringLiteral("Pengaturan")},
        {QStringLiteral("audit"), QStringLiteral("Audit")},
        {QStringLiteral("profile"), QStringLiteral("Profil")},
    };
    return labels;
}

const QHash<QString, QString>& groupLabels()
{
    // Group keys are singular ("job", "report") while module keys above are plural, so each set
    // needs its own table.
    static const QHash<QString, QString> labels{
        {QStringLiteral("organization"), QStringLiteral("Usaha")},
        {QStringLiteral("branch"), QStringLiteral("Cabang")},
        {QStringLiteral("employee"), QStringLiteral("Karyawan")},
        {QStringLiteral("attendance"), QStringLiteral("Absensi")},
        {QStringLiteral("job"), QStringLiteral("Pekerjaan")},
        {QStringLiteral("cash_advance"), QStringLiteral("Kasbon")},
        {QStringLiteral("payroll"), QStringLiteral("Gaji")},
        {QStringLiteral("transaction"), QStringLiteral("Transaksi")},
        {QStringLiteral("report"), QStringLiteral("Laporan")},
        {QStringLiteral("role"), QStringLiteral("Peran")},
        {QStringLiteral("settings"), QStringLiteral("Pengaturan")},
        {QStringLiteral("audit"), QStringLiteral("Audit")},
    };
    return labels;
}

const QHash<QString, QString>& actionLabels()
{
    // Keyed by the action part alone, so "payroll.lock" and any other group's "lock" share one
    // label.
    static const QHash<QString, QString> labels{
        {QStringLiteral("view"), QStringLiteral("Lihat")},
        {QStringLiteral("manage"), QStringLiteral("Kelola")},
        {QStringLiteral("create"), QStringLiteral("Buat")},
        {QStringLiteral("update"), QStringLiteral("Ubah")},
        {QStringLiteral("archive"), QStringLiteral("Arsipkan")},
        {QStringLiteral("view_own"), QStringLiteral("Lihat milik sendiri")},
        {QStringLiteral("view_all"), QStringLiteral("Lihat semua")},
        {QStringLiteral("disable"), QStringLiteral("Nonaktifkan")},
        {QStringLiteral("invite"), QStringLiteral("Undang")},
        {QStringLiteral("clock_in"), QStringLiteral("Absen masuk")},
        {QStringLiteral("clock_out"), QStringLiteral("Absen pulang")},
        {QStringLiteral("review"), QStringLiteral("Tinjau")},
        {QStringLiteral("correct"), QStringLiteral("Koreksi")},
        {QStringLiteral("override"), QStringLiteral("Abaikan aturan")},
        {QStringLiteral("create_own"), QStringLiteral("Buat milik sendiri")},
        {QStringLiteral("create_for_others"), QStringLiteral("Buat untuk orang lain")},
        {QStringLiteral("update_own"), QStringLiteral("Ubah milik sendiri")},
        {QStringLiteral("update_all"), QStringLiteral("Ubah semua")},
        {QStringLiteral("accept"), QStringLiteral("Terima")},
        {QStringLiteral("cancel"), QStringLiteral("Batalkan")},
        {QStringLiteral("approve"), QStringLiteral("Setujui")},
        {QStringLiteral("request"), QStringLiteral("Ajukan")},
        {QStringLiteral("create_for_employee"), QStringLiteral("Buat untuk karyawan")},
        {QStringLiteral("reject"), QStringLiteral("Tolak")},
        {QStringLiteral("disburse"), QStringLiteral("Cairkan")},
        {QStringLiteral("record_payment"), QStringLiteral("Catat pembayaran")},
        {QStringLiteral("calculate"), QStringLiteral("Atur")},
        {QStringLiteral("recalculate"), QStringLiteral("Ubah angka")},
        {QStringLiteral("lock"), QStringLiteral("Tutup")},
        {QStringLiteral("unlock"), QStringLiteral("Buka lagi")},
        {QStringLiteral("mark_paid"), QStringLiteral("Tandai dibayar")},
        {QStringLiteral("void"), QStringLiteral("Batalkan transaksi")},
        {QStringLiteral("export"), QStringLiteral("Ekspor")},
    };
    return labels;
}

QStringList stringList(const QJsonValue& value)
{
    QStringList out;
    // A missing or non-array value gives an empty list; a non-string entry becomes an empty
    // string.
    for (const QJsonValue& v : value.toArray())
        out << v.toString();
    return out;
}

} // namespace

QString moduleLabel(const QString& key)
{
    // value(key, key) returns the key itself when the table lacks it, so a module unknown here
    // still shows a label.
    return moduleLabels().value(key, key);
}

QString groupLabel(const QString& group)
{
    return groupLabels().value(group, group);
}

QString permissionLabel(const QString& key)
{
    // Only the first dot splits the key: "cash_advance.record_payment" looks up "record_payment",
    // and a key without a dot is looked up whole. An unknown action such as "send_reminder" falls
    // back to "send reminder", built on a copy because replace changes the string in place.
    const qsizetype dot = key.indexOf(u'.');
    const QString action = dot < 0 ? key : key.mid(dot + 1);
    const auto found = actionLabels().constFind(action);
    if (found != actionLabels().constEnd())
        return *found;
    return QString(action).replace(u'_', u' ');
}

QVariantList permissionGroups(const QJsonArray& catalogPermissions)
{
    QStringList order;
    QHash<QString, QVariantList> byGroup;
    // One pass notes each group the first time it appears and appends the permission to that
    // group's bucket. Groups therefore keep first-appearance order even when interleaved:
    // permissions in groups A, B, A give [A with 2 keys, B with 1 key].
    for (const QJsonValue& value : catalogPermissions) {
        const QJsonObject p = value.toObject();
        const QString group = p.value(QLatin1String("group")).toString();
        const QString key = p.value(QLatin1String("key")).toString();
        if (!byGroup.contains(group))
            order << group;
        byGroup[group] << QVariantMap{{QStringLiteral("key"), key},
                                      {QStringLiteral("label"), permissionLabel(key)}};
    }
    QVariantList out;
    // QHash keeps no order, hence the separate order list drives the output.
    for (const QString& group : order)
        out << QVariantMap{{QStringLiteral("group"), group},
                           {QStringLiteral("label"), groupLabel(group)},
                           {QStringLiteral("permissions"), byGroup.value(group)}};
    return out;
}

QVariantList moduleOptions(const QJsonArray& catalogModules)
{
    QVariantList out;
    for (const QJsonValue& value : catalogModules) {
        const QString key = value.toObject().value(QLatin1String("key")).toString();
        out << QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("label"), moduleLabel(key)}};
    }
    return out;
}

QStringList toggled(const QStringList& keys, const QString& key, bool on)
{
    // removeAll before the append keeps a single copy when a key is turned on twice; turning on a
    // key already present moves it to the end.
    QStringList out = keys;
    out.removeAll(key);
    if (on)
        out << key;
    return out;
}

bool sameKeys(const QStringList& a, const QStringList& b)
{
    // Both checks are needed: the sets of ["a","a"] and ["a"] are equal, but their sizes are not.
    const QSet<QString> left(a.begin(), a.end());
    const QSet<QString> right(b.begin(), b.end());
    return a.size() == b.size() && left == right;
}

RoleDraft draftOf(const QJsonObject& role)
{
    // Missing fields give an empty name and empty lists rather than failing.
    return {role.value(QLatin1String("name")).toString(),
            stringList(role.value(QLatin1String("permissions"))),
            stringList(role.value(QLatin1String("visible")))};
}

bool draftChanged(const RoleDraft& stored, const RoleDraft& edited)
{
    // Only the edited name is trimmed; the stored name is compared as the service sent it. Typing
    // trailing blanks after an unchanged name is therefore not a change.
    return edited.name.trimmed() != stored.name || !sameKeys(stored.permissions, edited.permissions) ||
           !sameKeys(stored.visible, edited.visible);
}

bool roleNameReady(const QString& typed)
{
    // The length is counted after trimming, so "  a " is not ready and "ab" is.
    return typed.trimmed().size() >= 2;
}

bool draftSavable(const RoleDraft& stored, const RoleDraft& edited)
{
    return roleNameReady(edited.name) && draftChanged(stored, edited);
}

QString memberCountText(int count)
{
    return QString::number(count) + QStringLiteral(" anggota");
}

QString roleKindText(bool isSystem)
{
    return isSystem ? QStringLiteral("Bawaan") : QStringLiteral("Kustom");
}

QString roleKindTone(bool isSystem)
{
    return isSystem ? QStringLiteral("neutral") : QStringLiteral("primary");
}

} // namespace lumora::organization
