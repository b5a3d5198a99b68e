/*
 * Works out what the signed-in user may do from the permission keys and module keys on
 * CurrentUser, and turns those keys into display labels. Every rule comes down to membership tests
 * through hasPermission and hasModule; roleKind tries its tests in a fixed order and the first
 * match wins. The three label functions share one lookup that falls back to the key itself, and
 * permissionGroup and permissionAction split a key at its first dot so the parts can be given to
 * groupLabel and actionLabel.
 */
#include "core/permissions.h"

#include <QHash>

namespace lumora::permissions {

namespace {

// Shared by roleKind and canSeePaySettings, so both test the same key.
const QString OrganizationManage = QStringLiteral("organization.manage");

} // namespace

QString roleKindName(RoleKind kind)
{
    // Employee leaves the switch so that it shares the final return with any value outside the
    // listed enumerators.
    switch (kind) {
    case RoleKind::Admin: return QStringLiteral("admin");
    case RoleKind::Supervisor: return QStringLiteral("supervisor");
    case RoleKind::Cashier: return QStringLiteral("cashier");
    case RoleKind::Employee: break;
    }
    return QStringLiteral("employee");
}

bool hasPermission(const CurrentUser& user, const QString& key)
{
    return user.permissions().contains(key);
}

bool hasModule(const CurrentUser& user, const QString& key)
{
    return user.modules().contains(key);
}

// Order decides the result: a user holding both organization.manage and attendance.review is
// Admin.
RoleKind roleKind(const CurrentUser& user)
{
    if (hasPermission(user, OrganizationManage))
        return RoleKind::Admin;
    if (hasPermission(user, QStringLiteral("attendance.review")))
        return RoleKind::Supervisor;
    // Cashier needs both the transactions module and the transaction.create permission; either one
    // alone falls through to Employee.
    if (hasModule(user, QStringLiteral("transactions")) && hasPermission(user, QStringLiteral("transaction.create")))
        return RoleKind::Cashier;
    return RoleKind::Employee;
}

bool isPayrollManager(const CurrentUser& user)
{
    // Either permission on its own is enough.
    return hasPermission(user, QStringLiteral("payroll.view_all")) || hasPermission(user, QStringLiteral("payroll.calculate"));
}

bool canUseAssistant(const CurrentUser& user)
{
    // All three must hold: not the platform owner, a role slug of exactly "admin", and
    // role.manage. A platform owner never qualifies, even with the other two.
    return !user.isPlatformOwner() && user.roleSlug() == QLatin1String("admin")
           && hasPermission(user, QStringLiteral("role.manage"));
}

bool canSeePaySettings(const CurrentUser& user)
{
    // Any one of the three grants is enough.
    return hasModule(user, QStringLiteral("settings")) || hasPermission(user, QStringLiteral("settings.manage"))
           || hasPermission(user, OrganizationManage);
}

bool mustAttend(const CurrentUser& user)
{
    const QJsonObject employee = user.employee();
    // A user with no employee record, seen as an empty object, is treated as required to attend.
    if (employee.isEmpty())
        return true;
    const QJsonValue required = employee.value(QLatin1String("attendanceRequired"));
    // Only a numeric zero opts out. A missing key, null, false, the string "0" or any non-zero
    // number leaves attendance required, because none of them is a double equal to 0.
    return !(required.isDouble() && required.toDouble() == 0);
}

QString jobGrouping(const CurrentUser& user)
{
    // Holders of job.view_all see jobs grouped by person; everyone else sees them grouped by date.
    return hasPermission(user, QStringLiteral("job.view_all")) ? QStringLiteral("person") : QStringLiteral("date");
}

namespace {

QString lookup(const QHash<QString, QString>& table, const QString& key)
{
    // Keys missing from the table come back unchanged, e.g. "foo" gives "foo", so a new key shows
    // as its raw text rather than blank.
    return table.value(key, key);
}

} // namespace

QString groupLabel(const QString& group)
{
    // The static table is built once, on the first call, and then reused.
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
    return lookup(labels, group);
}

QString actionLabel(const QString& action)
{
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
    return lookup(labels, action);
}

QString moduleLabel(const QString& module)
{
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
    return lookup(labels, module);
}

QString permissionGroup(const QString& key)
{
    // Takes the text before the first dot: "cash_advance.approve" gives "cash_advance"; a key
    // without a dot comes back whole.
    return key.section(QLatin1Char('.'), 0, 0);
}

QString permissionAction(const QString& key)
{
    // Takes everything after the first dot, later dots included: "a.b.c" gives "b.c", and a key
    // without a dot gives an empty string.
    return key.section(QLatin1Char('.'), 1);
}

} // namespace lumora::permissions
