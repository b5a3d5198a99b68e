/*
 * Defines the route table once and answers questions about it. matchRoute maps a path to the route
 * whose segments fit it, preferring the route with more literal segments, and captures "$name"
 * segments as parameters. sanitizeSearch rebuilds a route's search values from an allow-list
 * chosen by the route's SearchRule, converting every kept value to a string. pageTitle gives the
 * header title by exact route, then by path prefix, then a fixed fallback.
 */
#include "ui/shell/route_table.h"

#include "ui/shell/address.h"

#include <QRegularExpression>

namespace lumora::shell {

namespace {

using L = RouteLayout;
using G = RouteGuard;
using C = RouteCheck;
using S = SearchRule;

// A feature's screens live in its QML module; the file names are agreed here
// so that adding the file to the module is all it takes to fill a route.
QString screen(const char* module, const char* file)
{
    // Example: screen("Jobs", "JobScreen") gives "qrc:/Lumora/Jobs/JobScreen.qml".
    return QStringLiteral("qrc:/Lumora/%1/%2.qml").arg(QLatin1String(module), QLatin1String(file));
}

// Every app route uses the App layout and the App guard. Only the check, the module and the search
// rule vary.
Route app(const char* pattern, const char* title, RouteCheck check, const char* module,
          QString screenUrl, SearchRule search = S::None)
{
    return Route{QString::fromUtf8(pattern), QString::fromUtf8(title), L::App, G::App, check,
                 QString::fromUtf8(module), search, std::move(screenUrl)};
}

// These routes carry no title, no check and no module. Their header title therefore comes from
// pageTitle's fallbacks.
Route other(const char* pattern, RouteLayout layout, RouteGuard guard, QString screenUrl,
            SearchRule search = S::None)
{
    return Route{QString::fromUtf8(pattern), {}, layout, guard, C::None, {}, search,
                 std::move(screenUrl)};
}

// "/branches/$branchId/hours", "/settings" and "/preview" carry an empty screen URL and rely on
// their check or guard (BranchHours, SettingsIndex, ToHome). Order only matters on a literal-count
// tie in matchRoute, where the earlier route wins.
QList<Route> buildRoutes()
{
    return {
        app("/", "Beranda", C::Module, "home", screen("Reports", "HomeScreen")),
        app("/attendance", "Absen", C::AttendanceArea, "", screen("Attendance", "AttendanceScreen")),
        app("/attendance/$recordId", "Bukti absensi", C::AttendanceArea, "",
            screen("Attendance", "AttendanceRecordScreen"), S::AttendanceRecord),
        app("/attendance/review", "Tinjauan absensi", C::Module, "attendance_review",
            screen("Attendance", "AttendanceReviewScreen")),
        app("/jobs", "Pekerjaan", C::Module, "jobs", screen("Jobs", "JobsScreen")),
        app("/jobs/$jobId", "Detail pekerjaan", C::Module, "jobs", screen("Jobs", "JobScreen")),
        app("/jobs/new", "Catat pekerjaan", C::Module, "jobs", screen("Jobs", "NewJobScreen")),
        app("/kasbon", "Kasbon", C::Module, "cash_advance",
            screen("CashAdvances", "CashAdvancesScreen")),
        app("/kasbon/$advanceId", "Detail kasbon", C::Module, "cash_advance",
            screen("CashAdvances", "AdvanceScreen")),
        app("/kasbon/new", "Ajukan kasbon", C::Module, "cash_advance",
            screen("CashAdvances", "NewAdvanceScreen")),
        app("/transaksi", "Transaksi", C::Module, "transactions",
            screen("Transactions", "TransactionsScreen")),
        app("/transaksi/$transactionId", "Detail transaksi", C::Module, "transactions",
            screen("Transactions", "TransactionScreen")),
        app("/transaksi/new", "Catat transaksi", C::Module, "transactions",
            screen("Transactions", "NewTransactionScreen")),
        app("/payroll", "Gaji", C::Module, "payroll", screen("Payroll", "PayrollScreen")),
        app("/payroll/$periodId", "Gaji", C::Module, "payroll", screen("Payroll", "PayPeriodScreen"),
            S::PayPeriod),
        app("/payroll/bonus", "Bonus kehadiran", C::BonusRules, "payroll",
            screen("Payroll", "BonusRulesScreen")),
        app("/laporan", "Laporan", C::Module, "reports", screen("Reports", "ReportsScreen")),
        app("/employees", "Tim", C::Module, "employees", screen("Organization", "EmployeesScreen"),
            S::Employees),
        app("/employees/$employeeId", "Karyawan", C::Module, "employees",
            screen("Organization", "EmployeeScreen")),
        app("/branches", "Cabang dan jam kerja", C::Module, "branches",
            screen("Organization", "BranchesScreen")),
        app("/branches/$branchId", "Cabang dan jam kerja", C::Module, "branches",
            screen("Organization", "BranchScreen")),
        app("/branches/$branchId/hours", "", C::BranchHours, "branches", {}),
        app("/roles", "Peran dan akses", C::Module, "roles", screen("Organization", "RolesScreen")),
        app("/roles/$roleId", "Peran dan akses", C::Module, "roles",
            screen("Organization", "RoleScreen")),
        app("/audit", "Riwayat perubahan", C::Module, "audit", screen("Organization", "AuditScreen")),
        app("/settings", "Pengaturan", C::SettingsIndex, "", {}),
        app("/settings/payroll", "Aturan gaji", C::PaySettings, "",
            screen("Payroll", "PaySettingsScreen")),
        app("/asisten-ai", "Asisten AI", C::Assistant, "", screen("Account", "AssistantScreen")),
        app("/notifications", "Notifikasi", C::None, "",
            screen("Notifications", "NotificationsScreen"), S::Notifications),
        app("/profile", "Akun", C::None, "", screen("Account", "ProfileScreen")),
        app("/lainnya", "Lainnya", C::None, "", QStringLiteral("qrc:/Lumora/Shell/MorePage.qml")),

        other("/login", L::Auth, G::Auth, screen("Auth", "SignInScreen"), S::Login),
        other("/register", L::Auth, G::Auth, screen("Auth", "RegisterScreen")),
        other("/forgot-password", L::Auth, G::Auth, screen("Auth", "ResetPasswordScreen")),
        other("/disabled", L::Bare, G::Disabled, screen("Auth", "DisabledScreen")),
        other("/onboarding", L::Bare, G::Onboarding, screen("Auth", "OnboardingScreen")),

        other("/platform", L::Console, G::Console, screen("Console", "OverviewScreen"),
              S::ConsoleOverview),
        other("/platform/activity", L::Console, G::Console, screen("Console", "ActivityScreen"),
              S::ConsoleActivity),
        other("/platform/system", L::Console, G::Console, screen("Console", "SystemScreen")),
        other("/platform/announcements", L::Console, G::Console,
              screen("Console", "AnnouncementsScreen")),
        other("/platform/organizations", L::Console, G::Console,
              screen("Console", "OrganizationsScreen"), S::ConsoleOrganizations),
        other("/platform/organizations/$orgId", L::Console, G::Console,
              screen("Console", "OrganizationScreen"), S::ConsoleOrganization),
        other("/platform/users", L::Console, G::Console, screen("Console", "UsersScreen"),
              S::ConsoleUsers),
        other("/platform/users/$userId", L::Console, G::Console, screen("Console", "UserScreen")),
        other("/platform/owners", L::Console, G::Console, screen("Console", "OwnersScreen")),
        other("/platform/bootstrap", L::Bare, G::Console, screen("Console", "BootstrapScreen")),

        other("/privacy", L::Bare, G::None, screen("Account", "PrivacyScreen"), S::Privacy),
        other("/preview", L::Bare, G::ToHome, {}),
    };
}

// SkipEmptyParts makes "/" an empty list and "//jobs/" the single segment "jobs".
QStringList segments(const QString& path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

const QList<Route>& routes()
{
    // Built once on first call. The table is never changed afterwards, so Route pointers into it
    // stay valid for the program's life.
    static const QList<Route> table = buildRoutes();
    return table;
}

// Pattern strings are compared exactly, and nullptr is returned when no pattern matches.
const Route* routeByPattern(const QString& pattern)
{
    for (const Route& route : routes()) {
        if (route.pattern == pattern)
            return &route;
    }
    return nullptr;
}

// Example: "/jobs/new" fits "/jobs/$jobId" with one literal and "/jobs/new" with two, so the
// latter wins. "/jobs/abc" fits only the former, with jobId = "abc".
std::optional<RouteMatch> matchRoute(const QString& path)
{
    const QStringList parts = segments(path);
    std::optional<RouteMatch> best;
    // Starting at -1 lets "/" win, since it matches the empty path with zero literals.
    int bestLiterals = -1;
    for (const Route& route : routes()) {
        const QStringList pattern = segments(route.pattern);
        if (pattern.size() != parts.size())
            continue;
        RouteMatch match{&route, path, {}};
        int literals = 0;
        bool fits = true;
        for (qsizetype i = 0; i < pattern.size() && fits; ++i) {
            if (pattern[i].startsWith(u'$'))
                match.params.insert(pattern[i].mid(1), parts[i]);
            else if (pattern[i] == parts[i])
                ++literals;
            else
                fits = false;
        }
        // A strict comparison keeps the earlier route when two routes match with equal literal
        // counts.
        if (fits && literals > bestLiterals) {
            best = match;
            bestLiterals = literals;
        }
    }
    // The stored path is normalized: "//jobs/" becomes "/jobs", and an empty segment list becomes
    // "/".
    if (best)
        best->path = u'/' + parts.join(u'/');
    return best;
}

namespace {

QString text(const QVariantMap& search, const char* key)
{
    // A missing or null value reads as empty, which no allow-list here contains and which
    // keepNonEmpty drops.
    const QVariant value = search.value(QLatin1String(key));
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

void keepIfOneOf(QVariantMap& out, const QVariantMap& in, const char* key, const QStringList& allowed)
{
    // The value is kept only when it is exactly one of the allowed strings; anything else drops
    // the key.
    const QString value = text(in, key);
    if (allowed.contains(value))
        out.insert(QLatin1String(key), value);
}

void keepNonEmpty(QVariantMap& out, const QVariantMap& in, const char* key)
{
    const QString value = text(in, key);
    if (!value.isEmpty())
        out.insert(QLatin1String(key), value);
}

// Free-text filters of the console lists: trimmed, at most 80 characters.
void keepQuery(QVariantMap& out, const QVariantMap& in)
{
    // Trimming comes before the cut, so "  abc  " keeps "abc", a 100-character query keeps its
    // first 80, and whitespace-only input is dropped.
    const QString value = text(in, "q").trimmed().left(80);
    if (!value.isEmpty())
        out.insert(QStringLiteral("q"), value);
}

bool isRecordId(const QString& value)
{
    // A record id is 1 to 64 letters, digits, underscores or hyphens. The regular expression is
    // compiled once.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(value).hasMatch();
}

} // namespace

QVariantMap sanitizeSearch(SearchRule rule, const QVariantMap& in)
{
    // Starts from an empty map, so any key a rule does not name is dropped.
    QVariantMap out;
    switch (rule) {
    case S::None:
        break;
    case S::Login:
        // Any non-empty text is kept; the redirect target is not checked here.
        keepNonEmpty(out, in, "redirect");
        break;
    case S::Privacy:
        keepIfOneOf(out, in, "from", {QStringLiteral("lainnya")});
        break;
    case S::Notifications:
        keepNonEmpty(out, in, "from");
        break;
    case S::Employees:
        // The quick-create {new: 1} survives because its value converts to the string "1".
        keepIfOneOf(out, in, "new", {QStringLiteral("1")});
        keepIfOneOf(out, in, "status",
                    {QStringLiteral("present"), QStringLiteral("late"), QStringLiteral("not_yet")});
        break;
    case S::AttendanceRecord:
        keepIfOneOf(out, in, "from", {QStringLiteral("review"), QStringLiteral("team")});
        // The employee value is kept only when it has the shape of a record id.
        if (isRecordId(text(in, "employee")))
            out.insert(QStringLiteral("employee"), text(in, "employee"));
        break;
    case S::PayPeriod:
        keepNonEmpty(out, in, "employee");
        break;
    case S::ConsoleOverview:
        // 30 days is the default and is then left out of the address.
        keepIfOneOf(out, in, "range", {QStringLiteral("7"), QStringLiteral("90")});
        break;
    case S::ConsoleOrganization:
        keepIfOneOf(out, in, "tab",
                    {QStringLiteral("members"), QStringLiteral("branches"),
                     QStringLiteral("activity"), QStringLiteral("notes"),
                     QStringLiteral("settings")});
        break;
    case S::ConsoleActivity:
        keepQuery(out, in);
        // The action values are kept only as these exact prefixes, each ending in a dot.
        keepIfOneOf(out, in, "action",
                    {QStringLiteral("organization."), QStringLiteral("user."),
                     QStringLiteral("announcement."), QStringLiteral("owner.")});
        break;
    case S::ConsoleOrganizations:
        // The console's list filter checks the values of these against its
        // own catalogue; here only the names are kept.
        keepQuery(out, in);
        for (const char* key : {"status", "attention", "plan", "segment", "sort", "dir"})
            keepNonEmpty(out, in, key);
        break;
    case S::ConsoleUsers: {
        keepQuery(out, in);
        keepIfOneOf(out, in, "kind",
                    {QStringLiteral("owner"), QStringLiteral("member"), QStringLiteral("orphan")});
        keepIfOneOf(out, in, "login", {QStringLiteral("active"), QStringLiteral("disabled")});
        const QString recent = text(in, "recent");
        // "true" and "1" both become "true"; any other value, including "false", drops the key.
        if (recent == u"true" || recent == u"1")
            out.insert(QStringLiteral("recent"), QStringLiteral("true"));
        keepIfOneOf(out, in, "sort", {QStringLiteral("newest"), QStringLiteral("name")});
        break;
    }
    }
    return out;
}

QString exactTitle(const QString& path)
{
    // "/preview" has no title in the table, so it is answered here.
    if (path == u"/preview")
        return QStringLiteral("Pratinjau desain");
    for (const Route& route : routes()) {
        // Patterns with parameters and routes without a title are skipped. A concrete detail path
        // therefore falls through to prefixTitle.
        if (!route.title.isEmpty() && !route.pattern.contains(u'$') && route.pattern == path)
            return route.title;
    }
    return {};
}

QString prefixTitle(const QString& path)
{
    static const QList<std::pair<QString, QString>> prefixes = {
        {QStringLiteral("/attendance/"), QStringLiteral("Bukti absensi")},
        {QStringLiteral("/jobs/"), QStringLiteral("Detail pekerjaan")},
        {QStringLiteral("/kasbon/"), QStringLiteral("Detail kasbon")},
        {QStringLiteral("/transaksi/"), QStringLiteral("Detail transaksi")},
        {QStringLiteral("/payroll/"), QStringLiteral("Gaji")},
        {QStringLiteral("/roles/"), QStringLiteral("Peran dan akses")},
        {QStringLiteral("/employees/"), QStringLiteral("Karyawan")},
        {QStringLiteral("/branches/"), QStringLiteral("Cabang dan jam kerja")},
    };
    // The first matching prefix wins. Exact titles are tried first, so "/jobs/new" gets "Catat
    // pekerjaan" while "/jobs/abc" gets "Detail pekerjaan".
    for (const auto& [prefix, title] : prefixes) {
        if (path.startsWith(prefix))
            return title;
    }
    return {};
}

QString pageTitle(const QString& path)
{
    QString title = exactTitle(path);
    if (title.isEmpty())
        title = prefixTitle(path);
    // Paths with neither kind of title, such as "/login", get "Lumora".
    return title.isEmpty() ? QStringLiteral("Lumora") : title;
}

} // namespace lumora::shell
