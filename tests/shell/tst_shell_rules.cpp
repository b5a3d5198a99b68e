/*
 * Table-driven tests for the pure shell rules: the layout chosen for a window size and platform,
 * how a page is presented in the rail, which paths are navigation roots, the content width for a
 * path, the active navigation item, how a path matches a navigation target, the notification
 * badge, and which header slots are allowed. Navigation lists come from desktopNavigation for
 * fixture users, and local helpers flatten them into the (key, path) entries or path lists the
 * rules take. initTestCase registers the cash-advances feature in the FeatureRegistry singleton
 * once, before any row runs.
 */
#include "features/cash-advances/cash_advances_feature.h"
#include "tests/shell/user_fixture.h"
#include "ui/shell/feature_registry.h"
#include "ui/shell/navigation.h"
#include "ui/shell/shell_rules.h"

#include <QtTest>

using namespace lumora;
using namespace lumora::shell;
using namespace lumora::shell::testing;

namespace {

// Maps a row's user column to a fixture user. An unknown name calls qFatal, which stops the whole
// run rather than failing a single row.
CurrentUser userNamed(const QString& name)
{
    if (name == u"owner")
        return owner();
    if (name == u"supervisor")
        return supervisor();
    if (name == u"cashier")
        return cashier();
    if (name == u"employee")
        return employee();
    if (name == u"supervisorNoPaySettings") {
        // Not an admin, no settings module and no settings.manage.
        UserSpec userSpec;
        userSpec.permissions = {QStringLiteral("attendance.review")};
        userSpec.modules = allModules();
        userSpec.modules.removeAll(QStringLiteral("settings"));
        return makeUser(userSpec);
    }
    // Only the home, attendance and attendance_review modules, used to check that review still
    // marks the team item for a user with this narrow access.
    if (name == u"reviewTeam") {
        UserSpec userSpec;
        userSpec.permissions = {QStringLiteral("attendance.review")};
        userSpec.modules = {QStringLiteral("home"), QStringLiteral("attendance"),
                        QStringLiteral("attendance_review")};
        return makeUser(userSpec);
    }
    qFatal("unknown user %s", qPrintable(name));
}

// Keeps each item's key and path, including items whose path is empty.
QList<NavEntry> entries(const QList<NavItem>& items)
{
    QList<NavEntry> out;
    for (const auto& item : items)
        out.append({item.key, item.path});
    return out;
}

// Skips items with an empty path, so only items that lead somewhere reach the rules as targets.
QStringList targets(const QList<NavItem>& items)
{
    QStringList out;
    for (const auto& item : items)
        if (!item.path.isEmpty())
            out << item.path;
    return out;
}

// Layout rows choose between these two with their onPhone column.
const Platform desktop(BuildPlatform::Darwin);
const Platform phone(BuildPlatform::Android);

} // namespace

class ShellRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        cash_advances::registerCashAdvances(FeatureRegistry::instance());
    }

    // The rows pin the edges. On a desktop the sidebar starts at width 1280 whatever the height
    // (1400x500 is still sidebar), and 1279 is rail. The wide-rail flag turns on between widths
    // 999 and 1000 and is off at height 1200. A phone never gets the sidebar, and 390x844 gets the
    // phone layout.
    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("onPhone");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("wideRail");
        QTest::newRow("1279x900 rail") << 1279 << 900 << false << "rail" << true;
        QTest::newRow("1280x900 sidebar") << 1280 << 900 << false << "sidebar" << false;
        QTest::newRow("1100x1200 not wide") << 1100 << 1200 << false << "rail" << false;
        QTest::newRow("1100x800 wide rail") << 1100 << 800 << false << "rail" << true;
        QTest::newRow("999x600 narrow rail") << 999 << 600 << false << "rail" << false;
        QTest::newRow("1000x999 wide rail") << 1000 << 999 << false << "rail" << true;
        QTest::newRow("tiny desktop window still rail") << 400 << 300 << false << "rail" << false;
        QTest::newRow("sidebar on a low desktop window") << 1400 << 500 << false << "sidebar" << false;
        QTest::newRow("phone never sidebar") << 1400 << 900 << true << "rail" << true;
        QTest::newRow("small phone") << 390 << 844 << true << "phone" << false;
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, onPhone);
        QFETCH(QString, layout);
        QFETCH(bool, wideRail);
        const Platform& platform = onPhone ? phone : desktop;
        QCOMPARE(layoutName(layoutFor(width, height, platform)), layout);
        QCOMPARE(isWideRail(width, height, platform), wideRail);
    }

    // In the sidebar no presentation applies. In a wide rail the team list, the transactions list
    // and a job detail split, while "/jobs/new", a path two levels below and "/kasbon/12" nest. A
    // tall rail shows roots as plain screens.
    void presentation_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("presentation");
        QTest::newRow("sidebar has none") << 1440 << 900 << "/employees" << "";
        QTest::newRow("wide rail splits the team") << 1100 << 800 << "/employees" << "split";
        QTest::newRow("split detail") << 1100 << 800 << "/jobs/j1" << "split";
        QTest::newRow("new job is not split") << 1100 << 800 << "/jobs/new" << "nested";
        QTest::newRow("transactions split") << 1100 << 800 << "/transaksi" << "split";
        QTest::newRow("two below is not split") << 1100 << 800 << "/employees/e1/x" << "nested";
        QTest::newRow("tall rail does not split") << 1100 << 1200 << "/employees" << "screen";
        QTest::newRow("rail root") << 1100 << 1200 << "/" << "screen";
        QTest::newRow("more is a root") << 1100 << 800 << "/lainnya" << "screen";
        QTest::newRow("detail nested") << 1100 << 800 << "/kasbon/12" << "nested";
        QTest::newRow("settings item nested in rail") << 1100 << 800 << "/branches" << "nested";
    }
    void presentation()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, path);
        QFETCH(QString, presentation);
        // The roots are the main navigation targets plus the more page, which is not a navigation
        // item.
        QStringList roots = targets(desktopNavigation(owner()).main);
        roots << QStringLiteral("/lainnya");
        QCOMPARE(presentationName(presentationFor(width, height, desktop, path, roots)), presentation);
    }

    // In the sidebar, settings items, the profile and a branch detail count as roots while an
    // employee detail does not. In the rail, only main items do.
    void navigationRoots_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("root");
        QTest::newRow("sidebar main item") << "sidebar" << "/kasbon" << true;
        QTest::newRow("sidebar settings item") << "sidebar" << "/roles" << true;
        QTest::newRow("sidebar profile") << "sidebar" << "/profile" << true;
        QTest::newRow("sidebar branch detail") << "sidebar" << "/branches/b1" << true;
        QTest::newRow("sidebar employee detail") << "sidebar" << "/employees/e1" << false;
        QTest::newRow("sidebar more") << "sidebar" << "/lainnya" << true;
        QTest::newRow("rail settings item") << "rail" << "/roles" << false;
        QTest::newRow("rail profile") << "rail" << "/profile" << false;
        QTest::newRow("rail main item") << "rail" << "/payroll" << true;
    }
    void navigationRoots()
    {
        QFETCH(QString, layout);
        QFETCH(QString, path);
        QFETCH(bool, root);
        const auto nav = desktopNavigation(owner());
        const Layout l = layout == u"sidebar" ? Layout::Sidebar : Layout::Rail;
        QCOMPARE(isNavigationRoot(l, path, targets(nav.main), targets(nav.settings)), root);
    }

    // The sidebar gives 1280 or 720 and the rail 1120 or 720, and the class can differ by layout:
    // an employee detail is wide in the sidebar but narrow in the rail, and bonus is the reverse.
    // Unknown paths are wide.
    void widthClass_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::newRow("sidebar list") << "sidebar" << "/kasbon" << 1280;
        QTest::newRow("sidebar narrow path") << "sidebar" << "/kasbon/new" << 720;
        QTest::newRow("sidebar advance detail") << "sidebar" << "/kasbon/12" << 720;
        QTest::newRow("sidebar employee detail wide") << "sidebar" << "/employees/e1" << 1280;
        QTest::newRow("sidebar period wide") << "sidebar" << "/payroll/p1" << 1280;
        QTest::newRow("sidebar bonus narrow") << "sidebar" << "/payroll/bonus" << 720;
        QTest::newRow("sidebar branch detail wide") << "sidebar" << "/branches/b1" << 1280;
        QTest::newRow("sidebar more narrow") << "sidebar" << "/lainnya" << 720;
        QTest::newRow("sidebar unknown wide") << "sidebar" << "/nowhere" << 1280;
        QTest::newRow("rail list") << "rail" << "/kasbon" << 1120;
        QTest::newRow("rail employee detail narrow") << "rail" << "/employees/e1" << 720;
        QTest::newRow("rail period wide") << "rail" << "/payroll/p1" << 1120;
        QTest::newRow("rail bonus wide") << "rail" << "/payroll/bonus" << 1120;
        QTest::newRow("rail profile narrow") << "rail" << "/profile" << 720;
    }
    void widthClass()
    {
        QFETCH(QString, layout);
        QFETCH(QString, path);
        QFETCH(int, width);
        const Layout l = layout == u"sidebar" ? Layout::Sidebar : Layout::Rail;
        QCOMPARE(contentWidth(l, widthClassFor(l, path)), width);
    }

    // An empty key means no item is active. The last column is whether the more item is drawn
    // active, which can differ from the key being "more".
    void activeItem_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("moreShownActive");
        QTest::newRow("home only on /") << "owner" << "sidebar" << "/" << "home" << false;
        QTest::newRow("advance marks kasbon") << "owner" << "sidebar" << "/kasbon/12" << "kasbon" << false;
        QTest::newRow("bonus marks pay settings") << "owner" << "sidebar" << "/payroll/bonus" << "pay_settings" << false;
        QTest::newRow("bonus in rail marks more") << "owner" << "rail" << "/payroll/bonus" << "more" << true;
        QTest::newRow("bonus without pay settings") << "supervisorNoPaySettings" << "sidebar" << "/payroll/bonus" << "more" << true;
        QTest::newRow("review marks team") << "owner" << "sidebar" << "/attendance/review" << "team" << false;
        QTest::newRow("review marks team leading to it")
            << "reviewTeam" << "sidebar" << "/attendance/review" << "team" << false;
        QTest::newRow("own attendance") << "supervisor" << "sidebar" << "/attendance/r1" << "attendance" << false;
        QTest::newRow("settings item") << "owner" << "sidebar" << "/roles/r1" << "roles" << false;
        QTest::newRow("profile is more, not shown") << "owner" << "sidebar" << "/profile" << "more" << false;
        QTest::newRow("assistant is more") << "employee" << "rail" << "/asisten-ai" << "more" << true;
        QTest::newRow("lainnya") << "cashier" << "rail" << "/lainnya" << "more" << true;
        QTest::newRow("unknown") << "cashier" << "rail" << "/nowhere" << "" << false;
    }
    void activeItem()
    {
        QFETCH(QString, user);
        QFETCH(QString, layout);
        QFETCH(QString, path);
        QFETCH(QString, active);
        QFETCH(bool, moreShownActive);
        const CurrentUser u = userNamed(user);
        const auto nav = desktopNavigation(u);
        const Layout l = layout == u"sidebar" ? Layout::Sidebar : Layout::Rail;
        // teamTarget gives the path this user's team item leads to, which decides the reviewTeam
        // row.
        const QString key = shell::activeItem(l, path, entries(nav.main), entries(nav.settings),
                                              shell::teamTarget(u));
        QCOMPARE(key, active);
        // "/profile" in the sidebar returns the key "more", yet the more item is not drawn active
        // there, while in the rail it is.
        QCOMPARE(itemShownActive(QStringLiteral("more"), key, path), moreShownActive);
    }

    // A match needs the target followed by '/' or the end of the path, so "/kasbonx" is not under
    // "/kasbon", and "/" matches only itself. "/attendance" excludes the review subtree but
    // includes records.
    void targetMatching_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("matches");
        QTest::newRow("equal") << "/kasbon" << "/kasbon" << true;
        QTest::newRow("below") << "/kasbon/1" << "/kasbon" << true;
        QTest::newRow("same prefix, other word") << "/kasbonx" << "/kasbon" << false;
        QTest::newRow("root only itself") << "/kasbon" << "/" << false;
        QTest::newRow("root") << "/" << "/" << true;
        QTest::newRow("attendance not review") << "/attendance/review" << "/attendance" << false;
        QTest::newRow("attendance not below review") << "/attendance/review/x" << "/attendance" << false;
        QTest::newRow("attendance record") << "/attendance/r1" << "/attendance" << true;
    }
    void targetMatching()
    {
        QFETCH(QString, path);
        QFETCH(QString, target);
        QFETCH(bool, matches);
        QCOMPARE(pathMatchesTarget(path, target), matches);
    }

    // Zero and negative counts show no badge, and counts above 99 show "99+". The accessible name
    // uses the same text.
    void badge_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("none") << 0 << "" << "Notifikasi";
        QTest::newRow("negative") << -1 << "" << "Notifikasi";
        QTest::newRow("one") << 1 << "1" << "Notifikasi, 1 belum dibaca";
        QTest::newRow("99") << 99 << "99" << "Notifikasi, 99 belum dibaca";
        QTest::newRow("150") << 150 << "99+" << "Notifikasi, 99+ belum dibaca";
    }
    void badge()
    {
        QFETCH(int, unread);
        QFETCH(QString, badge);
        QFETCH(QString, accessibleName);
        QCOMPARE(unreadBadgeText(unread), badge);
        QCOMPARE(bellAccessibleName(unread), accessibleName);
    }

    void headerContract_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("presentation");
        QTest::addColumn<bool>("root");
        // Each character is t for title, s for subtitle, b for badge and a for actions, with '-'
        // where the slot is not allowed.
        QTest::addColumn<QString>("allowed"); // t s b a
        QTest::newRow("sidebar root") << int(Layout::Sidebar) << int(Presentation::None) << true << "--ba";
        QTest::newRow("sidebar detail") << int(Layout::Sidebar) << int(Presentation::None) << false << "t-ba";
        QTest::newRow("rail nested") << int(Layout::Rail) << int(Presentation::Nested) << false << "ts-a";
        QTest::newRow("rail screen") << int(Layout::Rail) << int(Presentation::Screen) << true << "----";
        QTest::newRow("rail split") << int(Layout::Rail) << int(Presentation::Split) << false << "----";
    }
    void headerContract()
    {
        QFETCH(int, layout);
        QFETCH(int, presentation);
        QFETCH(bool, root);
        QFETCH(QString, allowed);
        // The enums travel through the table as int, so they need no metatype registration; they
        // are cast back to Layout and Presentation here.
        const HeaderSlots s = headerSlots(Layout(layout), Presentation(presentation), root);
        const QString got = QString(s.title ? u't' : u'-') + (s.subtitle ? u's' : u'-')
                            + (s.badge ? u'b' : u'-') + (s.actions ? u'a' : u'-');
        QCOMPARE(got, allowed);
    }
};

// Runs without a GUI application, since these rules only compute values.
QTEST_GUILESS_MAIN(ShellRulesTest)
#include "tst_shell_rules.moc"
