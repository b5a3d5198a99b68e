/*
 * Tests the shell's guard functions without any UI. sessionNamed turns a row's session name into a
 * SessionSnapshot, and each guards row runs its address through parseAddress, matchRoute,
 * sanitizeSearch and evaluateGuards before comparing the decision as text produced by describe.
 * Other tables check which values safeRedirect accepts, where landingPath and landingWithRedirect
 * send each kind of user, and which screen backTarget chooses for a back action. Expected
 * redirects are written as "-> " plus the target, so each row reads like the decision it expects.
 */
#include "tests/shell/user_fixture.h"
#include "ui/shell/address.h"
#include "ui/shell/guards.h"

#include <QtTest>

using namespace lumora;
using namespace lumora::shell;
using namespace lumora::shell::testing;

namespace {

// Every name but signedOut gets a token. signedOut and unknown return with no user state set, 401
// and down set Unauthorized or Failed without a user, and every other name loads a user built from
// a UserSpec with all modules or taken from a fixture user.
SessionSnapshot sessionNamed(const QString& name)
{
    SessionSnapshot s;
    // unknown differs from signedOut only by this token, which is why its rows expect needUser
    // instead of a login redirect.
    s.hasToken = name != u"signedOut";
    if (name == u"signedOut" || name == u"unknown")
        return s;
    if (name == u"401") {
        s.userState = SessionSnapshot::User::Unauthorized;
        return s;
    }
    if (name == u"down") {
        s.userState = SessionSnapshot::User::Failed;
        return s;
    }
    s.userState = SessionSnapshot::User::Loaded;
    UserSpec userSpec;
    userSpec.modules = allModules();
    if (name == u"disabled") {
        userSpec.disabled = true;
        s.user = makeUser(userSpec);
    } else if (name == u"operator") {
        // operator clears the organization, while operatorWithOrg keeps the spec's default one,
        // which is what separates their console rows.
        userSpec.organizationId.clear();
        userSpec.platformOwner = true;
        s.user = makeUser(userSpec);
    } else if (name == u"operatorWithOrg") {
        userSpec.platformOwner = true;
        s.user = makeUser(userSpec);
    } else if (name == u"noOrg") {
        userSpec.organizationId.clear();
        s.user = makeUser(userSpec);
    } else if (name == u"owner") {
        s.user = owner();
    } else if (name == u"supervisor") {
        s.user = supervisor();
    } else if (name == u"cashier") {
        s.user = cashier();
    } else if (name == u"employee") {
        s.user = employee();
    } else if (name == u"noModules") {
        // noModules replaces the allModules() set assigned above with an empty list.
        userSpec.modules = {};
        s.user = makeUser(userSpec);
    } else {
        // An unrecognised name aborts the whole run, so a typo in a data row cannot silently test
        // the wrong session.
        qFatal("unknown session %s", qPrintable(name));
    }
    return s;
}

// Only Redirect uses the decision's target; the other kinds map to the fixed words used in the
// data tables.
QString describe(const GuardDecision& d)
{
    switch (d.kind) {
    case GuardDecision::Kind::Pass: return QStringLiteral("pass");
    case GuardDecision::Kind::Redirect: return QStringLiteral("-> ") + d.target;
    case GuardDecision::Kind::NeedUser: return QStringLiteral("needUser");
    case GuardDecision::Kind::Error: return QStringLiteral("error");
    }
    // Reached only for a kind outside the four cases, yielding an empty string that matches no
    // expected row.
    return {};
}

} // namespace

class GuardsTest : public QObject
{
    Q_OBJECT

private slots:
    void safeRedirect_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected"); // "" = none
        // Only single-slash absolute paths with no control character and no embedded scheme are
        // kept, with their query. Protocol-relative, backslash, relative, newline, DEL (127),
        // non-text and missing values all yield none.
        QTest::newRow("path") << QVariant(QStringLiteral("/kasbon/7?from=x")) << "/kasbon/7?from=x";
        QTest::newRow("root") << QVariant(QStringLiteral("/")) << "/";
        QTest::newRow("protocol-relative") << QVariant(QStringLiteral("//evil.test/x")) << "";
        QTest::newRow("backslash") << QVariant(QStringLiteral("/\\evil.test")) << "";
        QTest::newRow("scheme inside") << QVariant(QStringLiteral("/x?u=https://evil.test")) << "";
        QTest::newRow("relative") << QVariant(QStringLiteral("kasbon")) << "";
        QTest::newRow("newline") << QVariant(QStringLiteral("/a\nb")) << "";
        QTest::newRow("delete char") << QVariant(QStringLiteral("/a") + QChar(127)) << "";
        QTest::newRow("not text") << QVariant(42) << "";
        QTest::newRow("missing") << QVariant() << "";
    }
    void safeRedirect()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        // value_or(QString()) turns "no redirect" into the empty string the rows expect.
        QCOMPARE(shell::safeRedirect(value).value_or(QString()), expected);
    }

    void landing_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QVariant>("redirect");
        QTest::addColumn<QString>("landingPath");
        QTest::addColumn<QString>("landingWithRedirect");
        const QVariant kasbon(QStringLiteral("/kasbon/9"));
        // The same /kasbon/9 redirect is offered to most rows, so only the user and the redirect's
        // safety decide whether it is followed.
        QTest::newRow("working, safe redirect") << "owner" << kasbon << "/" << "/kasbon/9";
        QTest::newRow("working, unsafe redirect")
            << "owner" << QVariant(QStringLiteral("//evil.test")) << "/" << "/";
        QTest::newRow("working, none") << "employee" << QVariant() << "/" << "/";
        // Disabled, operator-without-org and no-org users land on their own page whatever redirect
        // is given, so both columns match.
        QTest::newRow("disabled ignores redirect") << "disabled" << kasbon << "/disabled" << "/disabled";
        QTest::newRow("operator without org") << "operator" << kasbon << "/platform" << "/platform";
        QTest::newRow("no org") << "noOrg" << kasbon << "/onboarding" << "/onboarding";
    }
    void landing()
    {
        QFETCH(QString, session);
        QFETCH(QVariant, redirect);
        QFETCH(QString, landingPath);
        QFETCH(QString, landingWithRedirect);
        // Only the user part of the snapshot is used, so token and user state play no part in
        // landing.
        const CurrentUser user = sessionNamed(session).user;
        QCOMPARE(shell::landingPath(user), landingPath);
        QCOMPARE(shell::landingWithRedirect(user, redirect), landingWithRedirect);
    }

    void guards_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");

        // App guard and the session states.
        QTest::newRow("signed out keeps the way back")
            << "signedOut" << "/kasbon/12?from=x" << "-> /login?redirect=%2Fkasbon%2F12";
        QTest::newRow("signed out at home") << "signedOut" << "/" << "-> /login?redirect=%2F";
        QTest::newRow("token, user unknown") << "unknown" << "/kasbon" << "needUser";
        QTest::newRow("401 fetching me") << "401" << "/kasbon" << "-> /login?redirect=%2Fkasbon";
        QTest::newRow("service down") << "down" << "/kasbon" << "error";
        QTest::newRow("disabled") << "disabled" << "/kasbon" << "-> /disabled";
        QTest::newRow("operator without org") << "operator" << "/" << "-> /platform";
        QTest::newRow("no org") << "noOrg" << "/" << "-> /onboarding";
        QTest::newRow("working") << "owner" << "/kasbon/12" << "pass";

        // Route checks.
        QTest::newRow("module off goes to start page") << "cashier" << "/jobs" << "-> /";
        QTest::newRow("no modules at all") << "noModules" << "/jobs" << "-> /profile";
        QTest::newRow("admin at /attendance") << "owner" << "/attendance" << "-> /";
        // /attendance itself sends an admin to / while a record below it passes, so these checks
        // look at the exact path and not only its prefix.
        QTest::newRow("admin on a record below it") << "owner" << "/attendance/r1" << "pass";
        QTest::newRow("employee at /attendance") << "employee" << "/attendance" << "pass";
        QTest::newRow("review without module") << "employee" << "/attendance/review" << "-> /";
        QTest::newRow("review as supervisor") << "supervisor" << "/attendance/review" << "pass";
        // Some sub pages fall back to their parent instead of /, such as /payroll/bonus to
        // /payroll and branch hours to the branch itself.
        QTest::newRow("bonus without settings.manage") << "supervisor" << "/payroll/bonus" << "-> /payroll";
        QTest::newRow("bonus as owner") << "owner" << "/payroll/bonus" << "pass";
        QTest::newRow("branch hours") << "owner" << "/branches/b7/hours" << "-> /branches/b7";
        QTest::newRow("branch hours without module") << "employee" << "/branches/b7/hours" << "-> /";
        QTest::newRow("settings index") << "owner" << "/settings" << "-> /lainnya";
        QTest::newRow("settings/payroll stays") << "owner" << "/settings/payroll" << "pass";
        QTest::newRow("pay settings hidden") << "employee" << "/settings/payroll" << "-> /";
        QTest::newRow("assistant as owner") << "owner" << "/asisten-ai" << "pass";
        QTest::newRow("assistant as employee") << "employee" << "/asisten-ai" << "-> /";
        QTest::newRow("notifications app only") << "employee" << "/notifications" << "pass";
        QTest::newRow("preview") << "owner" << "/preview" << "-> /";
        QTest::newRow("privacy public") << "signedOut" << "/privacy" << "pass";

        // Auth guard.
        QTest::newRow("login signed out") << "signedOut" << "/login" << "pass";
        // A signed-in working user on a login page is sent on to a safe redirect from the query,
        // or to / when it is unsafe. When fetching the user failed or answered 401, the form is
        // shown.
        QTest::newRow("login signed in") << "owner" << "/login" << "-> /";
        QTest::newRow("login with safe redirect")
            << "owner" << "/login?redirect=%2Fkasbon%2F12" << "-> /kasbon/12";
        QTest::newRow("login with unsafe redirect")
            << "owner" << "/login?redirect=%2F%2Fevil.test" << "-> /";
        QTest::newRow("login, disabled") << "disabled" << "/login?redirect=%2Fkasbon" << "-> /disabled";
        QTest::newRow("login, operator") << "operator" << "/register" << "-> /platform";
        QTest::newRow("login, user unknown") << "unknown" << "/login" << "needUser";
        QTest::newRow("login, service down shows form") << "down" << "/login" << "pass";
        QTest::newRow("login, 401 shows form") << "401" << "/forgot-password" << "pass";

        // Disabled and onboarding guards.
        QTest::newRow("disabled page signed out") << "signedOut" << "/disabled" << "-> /login";
        QTest::newRow("disabled page, disabled") << "disabled" << "/disabled" << "pass";
        QTest::newRow("disabled page, working") << "owner" << "/disabled" << "-> /";
        QTest::newRow("disabled page, operator") << "operator" << "/disabled" << "-> /platform";
        QTest::newRow("disabled page, no org") << "noOrg" << "/disabled" << "-> /onboarding";
        QTest::newRow("disabled page, 401") << "401" << "/disabled" << "-> /login";
        QTest::newRow("onboarding signed out") << "signedOut" << "/onboarding" << "-> /login";
        QTest::newRow("onboarding, no org") << "noOrg" << "/onboarding" << "pass";
        QTest::newRow("onboarding, disabled") << "disabled" << "/onboarding" << "-> /disabled";
        QTest::newRow("onboarding, working") << "owner" << "/onboarding" << "-> /";
        QTest::newRow("onboarding, operator") << "operator" << "/onboarding" << "-> /platform";
        // Unlike the login form, onboarding answers error when the service is down.
        QTest::newRow("onboarding, service down") << "down" << "/onboarding" << "error";

        // Console guard.
        QTest::newRow("console signed out")
            << "signedOut" << "/platform/users" << "-> /login?redirect=%2Fplatform%2Fusers";
        QTest::newRow("console, operator") << "operator" << "/platform/users/u1" << "pass";
        QTest::newRow("console, operator at bootstrap") << "operator" << "/platform/bootstrap" << "-> /platform";
        QTest::newRow("console, member at bootstrap") << "owner" << "/platform/bootstrap" << "pass";
        QTest::newRow("console, member elsewhere") << "owner" << "/platform" << "-> /";
        QTest::newRow("console, no org elsewhere") << "noOrg" << "/platform" << "-> /onboarding";
        QTest::newRow("console, disabled") << "disabled" << "/platform" << "-> /disabled";
        QTest::newRow("console, operator with org") << "operatorWithOrg" << "/platform" << "pass";
        QTest::newRow("console, 401") << "401" << "/platform" << "-> /login?redirect=%2Fplatform";
    }
    void guards()
    {
        QFETCH(QString, session);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        // The steps match the shell's order: parse, match the path to a route, sanitize the query
        // against that route's search definition, then evaluate with the named session.
        const Address parsed = parseAddress(address);
        const auto match = matchRoute(parsed.path);
        // Every address in the table must match a route; an unmatched one fails the row before any
        // guard runs.
        QVERIFY(match);
        const QVariantMap search = sanitizeSearch(match->route->search, parsed.search);
        QCOMPARE(describe(evaluateGuards(*match, search, sessionNamed(session))), expected);
    }

    void backTarget_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");
        // from is followed only when it is a safe path that is neither a login address nor
        // /notifications itself; otherwise back goes to /.
        QTest::newRow("notifications from a screen") << "/notifications?from=%2Fkasbon" << "owner" << "/kasbon";
        QTest::newRow("notifications from login") << "/notifications?from=%2Flogin%3Fredirect%3Dx" << "owner" << "/";
        QTest::newRow("notifications from itself") << "/notifications?from=%2Fnotifications" << "owner" << "/";
        QTest::newRow("notifications unsafe from") << "/notifications?from=%2F%2Fevil.test" << "owner" << "/";
        QTest::newRow("notifications without from") << "/notifications" << "owner" << "/";
        QTest::newRow("review with team module") << "/attendance/review" << "owner" << "/employees";
        QTest::newRow("review without team module") << "/attendance/review" << "supervisor" << "/";
        QTest::newRow("bonus rules") << "/payroll/bonus" << "owner" << "/settings/payroll";
        // Query keys can pick the parent: employee=e-9 leads to /employees/e-9, an employee value
        // containing a slash (a%2Fb) is ignored, and screens without a rule go to /lainnya.
        QTest::newRow("one employee's pay") << "/payroll/p1?employee=e9" << "owner" << "/payroll/p1";
        QTest::newRow("pay period") << "/payroll/p1" << "owner" << "/payroll";
        QTest::newRow("record from review") << "/attendance/r1?from=review" << "owner" << "/attendance/review";
        QTest::newRow("record from team") << "/attendance/r1?from=team" << "owner" << "/employees";
        QTest::newRow("record of an employee") << "/attendance/r1?employee=e-9" << "owner" << "/employees/e-9";
        QTest::newRow("record, invalid employee") << "/attendance/r1?employee=a%2Fb" << "owner" << "/attendance";
        QTest::newRow("own record") << "/attendance/r1" << "employee" << "/attendance";
        QTest::newRow("advance") << "/kasbon/12" << "owner" << "/kasbon";
        QTest::newRow("new transaction") << "/transaksi/new" << "owner" << "/transaksi";
        QTest::newRow("employee") << "/employees/e1" << "owner" << "/employees";
        QTest::newRow("branch") << "/branches/b1" << "owner" << "/branches";
        QTest::newRow("role") << "/roles/r1" << "owner" << "/roles";
        QTest::newRow("job") << "/jobs/j1" << "owner" << "/jobs";
        QTest::newRow("anything else") << "/audit" << "owner" << "/lainnya";
        QTest::newRow("profile") << "/profile" << "owner" << "/lainnya";
    }
    void backTarget()
    {
        QFETCH(QString, address);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        const Address parsed = parseAddress(address);
        // Only the user part of the named session is passed, and it matters for module-dependent
        // rows such as review, where owner goes to /employees and supervisor to /.
        QCOMPARE(shell::backTarget(parsed.path, parsed.search, sessionNamed(user).user), expected);
    }
};

QTEST_GUILESS_MAIN(GuardsTest)
#include "tst_guards.moc"
