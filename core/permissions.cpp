#include "core/permissions.h"

#include <QHash>
#include <QUrlQuery>

namespace lumora::permissions {

namespace {

const QString OrganizationManage = QStringLiteral("organization.manage");

struct CatalogueRow
{
    const char* key;
    const char* path;
    const char* module;
    const char* label;
    const char* icon;
};

// Icon names are those of the embedded icon set.
const CatalogueRow Catalogue[] = {
    {"home", "/", "home", "Beranda", "house"},
    {"attendance", "/attendance", "attendance", "Absen", "clock"},
    {"jobs", "/jobs", "jobs", "Pekerjaan", "briefcase"},
    {"kasbon", "/kasbon", "cash_advance", "Kasbon", "cash"},
    {"transactions", "/transaksi", "transactions", "Transaksi", "receipt"},
    {"payroll", "/payroll", "payroll", "Gaji", "wallet2"},
    {"reports", "/laporan", "reports", "Laporan", "file-earmark-text"},
    {"more", "/lainnya", "", "Lainnya", "grid"},
    {"team", "", "", "Tim", "people"},
    {"catat", "", "", "Catat", "plus-lg"},
    {"branches", "/branches", "branches", "Cabang dan jam kerja", "geo-alt"},
    {"pay_settings", "/settings/payroll", "", "Aturan gaji", "sliders"},
    {"roles", "/roles", "roles", "Peran dan akses", "shield"},
    {"assistant", "/asisten-ai", "", "Asisten AI", "robot"},
    {"audit", "/audit", "audit", "Riwayat perubahan", "clock-history"},
};

QStringList split(const char* keys)
{
    return QString::fromLatin1(keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

QString roleKindName(RoleKind kind)
{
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

RoleKind roleKind(const CurrentUser& user)
{
    if (hasPermission(user, OrganizationManage))
        return RoleKind::Admin;
    if (hasPermission(user, QStringLiteral("attendance.review")))
        return RoleKind::Supervisor;
    if (hasModule(user, QStringLiteral("transactions")) && hasPermission(user, QStringLiteral("transaction.create")))
        return RoleKind::Cashier;
    return RoleKind::Employee;
}

bool isPayrollManager(const CurrentUser& user)
{
    return hasPermission(user, QStringLiteral("payroll.view_all")) || hasPermission(user, QStringLiteral("payroll.calculate"));
}

bool canUseAssistant(const CurrentUser& user)
{
    return !user.isPlatformOwner() && user.roleSlug() == QLatin1String("admin")
           && hasPermission(user, QStringLiteral("role.manage"));
}

bool canSeePaySettings(const CurrentUser& user)
{
    return hasModule(user, QStringLiteral("settings")) || hasPermission(user, QStringLiteral("settings.manage"))
           || hasPermission(user, OrganizationManage);
}

QString teamTarget(const CurrentUser& user)
{
    if (hasModule(user, QStringLiteral("employees")))
        return QStringLiteral("/employees");
    if (hasModule(user, QStringLiteral("attendance_review")))
        return QStringLiteral("/attendance/review");
    return {};
}

bool mustAttend(const CurrentUser& user)
{
    const QJsonObject employee = user.employee();
    if (employee.isEmpty())
        return true;
    const QJsonValue required = employee.value(QLatin1String("attendanceRequired"));
    return !(required.isDouble() && required.toDouble() == 0);
}

QString jobGrouping(const CurrentUser& user)
{
    return hasPermission(user, QStringLiteral("job.view_all")) ? QStringLiteral("person") : QStringLiteral("date");
}

QString QuickCreateEntry::address() const
{
    if (search.isEmpty())
        return path;
    QUrlQuery query;
    for (auto it = search.cbegin(); it != search.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    return path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

QVariantMap QuickCreateEntry::toVariantMap() const
{
    return {{QStringLiteral("key"), key},     {QStringLiteral("label"), label},
            {QStringLiteral("path"), path},   {QStringLiteral("search"), search},
            {QStringLiteral("icon"), icon},   {QStringLiteral("address"), address()}};
}

QList<QuickCreateEntry> quickCreateEntries(const CurrentUser& user)
{
    const auto perm = [&](const char* key) { return hasPermission(user, QString::fromLatin1(key)); };
    const auto mod = [&](const char* key) { return hasModule(user, QString::fromLatin1(key)); };
    QList<QuickCreateEntry> entries;
    if (mod("transactions") && perm("transaction.create"))
        entries.append({QStringLiteral("transaction"), QStringLiteral("Transaksi"), QStringLiteral("/transaksi/new"), {}, QStringLiteral("receipt")});
    if (mod("jobs") && (perm("job.create_own") || perm("job.create_for_others")))
        entries.append({QStringLiteral("job"), QStringLiteral("Pekerjaan"), QStringLiteral("/jobs/new"), {}, QStringLiteral("briefcase")});
    if (mod("cash_advance") && (perm("cash_advance.request") || perm("cash_advance.create_for_employee")))
        entries.append({QStringLiteral("kasbon"), QStringLiteral("Kasbon"), QStringLiteral("/kasbon/new"), {}, QStringLiteral("cash")});
    if (mod("employees") && perm("employee.create"))
        entries.append({QStringLiteral("employee"), QStringLiteral("Karyawan baru"), QStringLiteral("/employees"),
                        {{QStringLiteral("new"), 1}}, QStringLiteral("person-plus")});
    return entries;
}

bool showsQuickCreate(const CurrentUser& user)
{
    return roleKind(user) == RoleKind::Admin && !quickCreateEntries(user).isEmpty();
}

QVariantMap NavItem::toVariantMap() const
{
    return {{QStringLiteral("key"), key},       {QStringLiteral("path"), path},
            {QStringLiteral("module"), module}, {QStringLiteral("label"), label},
            {QStringLiteral("icon"), icon},     {QStringLiteral("group"), group},
            {QStringLiteral("opensQuickCreate"), opensQuickCreate}};
}

NavItem navItem(const QString& key)
{
    for (const CatalogueRow& row : Catalogue) {
        if (key == QLatin1String(row.key)) {
            NavItem item{QString::fromLatin1(row.key), QString::fromLatin1(row.path),
                         QString::fromLatin1(row.module), QString::fromUtf8(row.label),
                         QString::fromLatin1(row.icon), QStringLiteral("main"), key == QLatin1String("catat")};
            return item;
        }
    }
    return {};
}

QStringList startList(RoleKind kind)
{
    switch (kind) {
    case RoleKind::Admin: return split("home team catat payroll more");
    case RoleKind::Supervisor: return split("home team attendance payroll more");
    case RoleKind::Cashier: return split("home transactions attendance payroll more");
    case RoleKind::Employee: break;
    }
    return split("home jobs attendance payroll more");
}

QStringList desktopMainList(RoleKind kind)
{
    switch (kind) {
    case RoleKind::Admin: return split("home team jobs kasbon transactions payroll reports");
    case RoleKind::Supervisor: return split("home attendance team jobs kasbon payroll");
    case RoleKind::Cashier: return split("home attendance transactions kasbon payroll");
    case RoleKind::Employee: break;
    }
    return split("home attendance jobs kasbon payroll");
}

QStringList extraAreas()
{
    return split("jobs kasbon transactions reports team");
}

QStringList settingsItems()
{
    return split("branches pay_settings roles assistant audit");
}

QList<NavItem> filterNavItems(const CurrentUser& user, const QStringList& keys)
{
    QList<NavItem> kept;
    for (const QString& key : keys) {
        NavItem item = navItem(key);
        if (item.key.isEmpty())
            continue;
        bool keep = false;
        if (key == QLatin1String("more")) {
            keep = true;
        } else if (key == QLatin1String("catat")) {
            keep = showsQuickCreate(user);
        } else if (key == QLatin1String("team")) {
            item.path = teamTarget(user);
            item.module = item.path == QLatin1String("/employees") ? QStringLiteral("employees")
                                                                   : QStringLiteral("attendance_review");
            keep = !item.path.isEmpty();
        } else if (key == QLatin1String("pay_settings")) {
            keep = canSeePaySettings(user);
        } else if (key == QLatin1String("assistant")) {
            keep = canUseAssistant(user);
        } else {
            keep = hasModule(user, item.module);
        }
        if (keep)
            kept.append(item);
    }
    return kept;
}

DesktopNavigation desktopNavigation(const CurrentUser& user)
{
    DesktopNavigation nav;
    const RoleKind kind = roleKind(user);
    nav.main = filterNavItems(user, desktopMainList(kind));
    for (const NavItem& extra : filterNavItems(user, extraAreas())) {
        const bool present = std::any_of(nav.main.cbegin(), nav.main.cend(),
                                         [&](const NavItem& item) { return item.key == extra.key; });
        if (!present)
            nav.main.append(extra);
    }
    nav.settings = filterNavItems(user, settingsItems());
    for (NavItem& item : nav.settings)
        item.group = QStringLiteral("settings");
    NavItem more = navItem(QStringLiteral("more"));
    more.group = QStringLiteral("settings");
    nav.settings.append(more);
    return nav;
}

QString startPage(const CurrentUser& user)
{
    for (const NavItem& item : filterNavItems(user, startList(roleKind(user)))) {
        if (!item.path.isEmpty() && item.key != QLatin1String("more"))
            return item.path;
    }
    static const struct {
        const char* path;
        const char* module;
    } fallbacks[] = {{"/employees", "employees"}, {"/kasbon", "cash_advance"}, {"/transaksi", "transactions"},
                     {"/laporan", "reports"},     {"/audit", "audit"},         {"/roles", "roles"},
                     {"/branches", "branches"},   {"/payroll", "payroll"}};
    for (const auto& fallback : fallbacks) {
        if (hasModule(user, QString::fromLatin1(fallback.module)))
            return QString::fromLatin1(fallback.path);
    }
    return QStringLiteral("/profile");
}

std::optional<QString> requireModule(const CurrentUser& user, const QString& module)
{
    if (user.isNull())
        return QStringLiteral("/");
    if (!hasModule(user, module))
        return startPage(user);
    return std::nullopt;
}

std::optional<QString> requireAttendanceArea(const CurrentUser& user)
{
    if (user.isNull())
        return QStringLiteral("/");
    if (!hasModule(user, QStringLiteral("attendance")) && !hasModule(user, QStringLiteral("attendance_review")))
        return startPage(user);
    return std::nullopt;
}

namespace {

QString lookup(const QHash<QString, QString>& table, const QString& key)
{
    return table.value(key, key);
}

} // namespace

QString groupLabel(const QString& group)
{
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
    return key.section(QLatin1Char('.'), 0, 0);
}

QString permissionAction(const QString& key)
{
    return key.section(QLatin1Char('.'), 1);
}

} // namespace lumora::permissions
