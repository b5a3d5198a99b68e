/*
 * Decides, for a matched route and the session as it is now, whether to show the screen, fetch the
 * user first, show an error or go elsewhere. evaluateGuards picks one guard by the route's guard
 * kind. Each guard checks the token, then the user's load state through awaitUser, then the
 * account and the organization, and App routes add routeCheck for the route's own rule. The file
 * also keeps redirect targets to in-app paths and works out where the back action leads.
 */
#include "ui/shell/guards.h"

#include "core/permissions.h"
#include "ui/shell/navigation.h"
#include "ui/shell/address.h"

namespace lumora::shell {

namespace perm = lumora::permissions;

std::optional<QString> safeRedirect(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (!text.startsWith(u'/') || text.startsWith(QStringLiteral("//")) || text.contains(u'\\')
        || text.contains(QStringLiteral("://")))
        return std::nullopt;
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return std::nullopt;
    }
    return text;
}

QString landingPath(const CurrentUser& user)
{
    // The order matters: a disabled account goes to "/disabled" even with an organization, and a
    // platform owner with an organization lands on "/", not "/platform".
    if (user.isDisabled())
        return QStringLiteral("/disabled");
    if (user.hasActiveOrganization())
        return QStringLiteral("/");
    if (user.isPlatformOwner())
        return QStringLiteral("/platform");
    return QStringLiteral("/onboarding");
}

QString landingWithRedirect(const CurrentUser& user, const QVariant& redirect)
{
    // The redirect is honoured only for an enabled user with an organization; an unusable one
    // falls back to the landing path.
    if (user.isDisabled() || !user.hasActiveOrganization())
        return landingPath(user);
    return safeRedirect(redirect).value_or(landingPath(user));
}

namespace {

using Kind = GuardDecision::Kind;
using User = SessionSnapshot::User;

QString loginWith(const std::optional<QString>& redirect)
{
    if (!redirect)
        return QStringLiteral("/login");
    // The value is percent-encoded as a whole: a redirect of "/kasbon/12" gives
    // "/login?redirect=%2Fkasbon%2F12".
    return formatAddress(QStringLiteral("/login"), {{QStringLiteral("redirect"), *redirect}});
}

// Where a user without an organization goes.
QString withoutOrganization(const CurrentUser& user)
{
    return user.isPlatformOwner() ? QStringLiteral("/platform") : QStringLiteral("/onboarding");
}

// The user or the decision that replaces it: fetch it, or handle a failed
// fetch the way the app guard does (401 → sign-in with the way back).
std::optional<GuardDecision> awaitUser(const SessionSnapshot& session, const QString& login)
{
    switch (session.userState) {
    case User::Unknown:
        // The user is not loaded yet, so the decision is to fetch it rather than to judge an empty
        // user.
        return GuardDecision::needUser();
    case User::Unauthorized:
        return GuardDecision::redirect(login);
    case User::Failed:
        return GuardDecision::error();
    case User::Loaded:
        break;
    }
    return std::nullopt;
}

// Returns where an App route sends this user instead, or nothing when the screen may show.
std::optional<QString> routeCheck(const RouteMatch& match, const CurrentUser& user)
{
    const Route& route = *match.route;
    switch (route.check) {
    case RouteCheck::None:
        return std::nullopt;
    case RouteCheck::Module:
        return requireModule(user, route.module);
    case RouteCheck::AttendanceArea:
        if (auto to = requireAttendanceArea(user))
            return to;
        // Admins are sent on from the attendance home itself, but deeper attendance pages stay
        // open to them.
        if (match.path == u"/attendance" && perm::roleKind(user) == perm::RoleKind::Admin)
            return startPage(user);
        return std::nullopt;
    case RouteCheck::BonusRules:
        if (auto to = requireModule(user, route.module))
            return to;
        if (!perm::hasPermission(user, QStringLiteral("settings.manage")))
            return QStringLiteral("/payroll");
        return std::nullopt;
    case RouteCheck::BranchHours:
        if (auto to = requireModule(user, route.module))
            return to;
        // Once the module check passes, this route always goes on to its branch's page: a branchId
        // of 4 gives "/branches/4".
        return QStringLiteral("/branches/") + match.params.value(QStringLiteral("branchId")).toString();
    case RouteCheck::SettingsIndex:
        return QStringLiteral("/lainnya");
    case RouteCheck::PaySettings:
        if (!perm::canSeePaySettings(user))
            return startPage(user);
        return std::nullopt;
    case RouteCheck::Assistant:
        if (!perm::canUseAssistant(user))
            return startPage(user);
        return std::nullopt;
    }
    return std::nullopt;
}

GuardDecision appGuard(const RouteMatch& match, const QVariantMap& search,
                       const SessionSnapshot& session)
{
    // This is the address being entered, so sign-in can come back to it; if it fails safeRedirect,
    // sign-in opens without a way back.
    const auto redirect = safeRedirect(formatAddress(match.path, search));
    if (!session.hasToken)
        return GuardDecision::redirect(loginWith(redirect));
    if (auto waiting = awaitUser(session, loginWith(redirect)))
        return *waiting;
    const CurrentUser& user = session.user;
    if (user.isDisabled())
        return GuardDecision::redirect(QStringLiteral("/disabled"));
    if (!user.hasActiveOrganization())
        return GuardDecision::redirect(withoutOrganization(user));
    // Route rules run last, once the user is known to be enabled and in an organization.
    if (auto to = routeCheck(match, user))
        return GuardDecision::redirect(*to);
    return GuardDecision::pass();
}

// Guards the sign-in screens: they show without a token, and a user already known to be fine is
// sent on, to the redirect value when it is usable.
GuardDecision authGuard(const QVariantMap& search, const SessionSnapshot& session)
{
    if (!session.hasToken)
        return GuardDecision::pass();
    if (session.userState == User::Unknown)
        return GuardDecision::needUser();
    // A failed fetch of the user does not keep anybody from signing in.
    if (session.userState != User::Loaded)
        return GuardDecision::pass();
    const CurrentUser& user = session.user;
    if (user.isDisabled())
        return GuardDecision::redirect(QStringLiteral("/disabled"));
    if (!user.hasActiveOrganization())
        return GuardDecision::redirect(withoutOrganization(user));
    // Only an enabled user with an organization reaches this point, so landingWithRedirect chooses
    // between the redirect and "/".
    return GuardDecision::redirect(landingWithRedirect(user, search.value(QStringLiteral("redirect"))));
}

GuardDecision disabledGuard(const SessionSnapshot& session)
{
    if (!session.hasToken)
        return GuardDecision::redirect(QStringLiteral("/login"));
    if (auto waiting = awaitUser(session, QStringLiteral("/login")))
        return *waiting;
    const CurrentUser& user = session.user;
    // Only a disabled user stays here; anyone else goes to "/", or, without an organization, to
    // the page withoutOrganization picks.
    if (!user.isDisabled())
        return GuardDecision::redirect(user.hasActiveOrganization() ? QStringLiteral("/")
                                                                    : withoutOrganization(user));
    return GuardDecision::pass();
}

GuardDecision onboardingGuard(const SessionSnapshot& session)
{
    if (!session.hasToken)
        return GuardDecision::redirect(QStringLiteral("/login"));
    if (auto waiting = awaitUser(session, QStringLiteral("/login")))
        return *waiting;
    const CurrentUser& user = session.user;
    if (user.isDisabled())
        return GuardDecision::redirect(QStringLiteral("/disabled"));
    // Onboarding shows only for users who have no organization and are not platform owners.
    if (user.hasActiveOrganization())
        return GuardDecision::redirect(QStringLiteral("/"));
    if (user.isPlatformOwner())
        return GuardDecision::redirect(QStringLiteral("/platform"));
    return GuardDecision::pass();
}

GuardDecision consoleGuard(const RouteMatch& match, const QVariantMap& search,
                           const SessionSnapshot& session)
{
    const auto redirect = safeRedirect(formatAddress(match.path, search));
    if (!session.hasToken)
        return GuardDecision::redirect(loginWith(redirect));
    if (auto waiting = awaitUser(session, loginWith(redirect)))
        return *waiting;
    const CurrentUser& user = session.user;
    if (user.isDisabled())
        return GuardDecision::redirect(QStringLiteral("/disabled"));
    const bool bootstrap = match.path == u"/platform/bootstrap";
    // Platform owners see every console page except bootstrap, which sends them to "/platform".
    if (user.isPlatformOwner())
        return bootstrap ? GuardDecision::redirect(QStringLiteral("/platform")) : GuardDecision::pass();
    // The bootstrap screen is how the first operator claims the console.
    if (bootstrap)
        return GuardDecision::pass();
    // Other users leave the console: to "/" with an organization, to "/onboarding" without one.
    return GuardDecision::redirect(user.hasActiveOrganization() ? QStringLiteral("/")
                                                                : QStringLiteral("/onboarding"));
}

} // namespace

GuardDecision evaluateGuards(const RouteMatch& match, const QVariantMap& search,
                             const SessionSnapshot& session)
{
    // match.route must be set; ToHome sends to "/" whatever the session.
    switch (match.route->guard) {
    case RouteGuard::None:
        return GuardDecision::pass();
    case RouteGuard::ToHome:
        return GuardDecision::redirect(QStringLiteral("/"));
    case RouteGuard::App:
        return appGuard(match, search, session);
    case RouteGuard::Auth:
        return authGuard(search, session);
    case RouteGuard::Disabled:
        return disabledGuard(session);
    case RouteGuard::Onboarding:
        return onboardingGuard(session);
    case RouteGuard::Console:
        return consoleGuard(match, search, session);
    }
    return GuardDecision::pass();
}

// Works out where the back action leads from a path. The first matching rule wins, so specific
// paths are checked before the general area prefixes.
QString backTarget(const QString& path, const QVariantMap& search, const CurrentUser& user)
{
    if (path == u"/notifications") {
        const auto from = safeRedirect(search.value(QStringLiteral("from")));
        if (!from)
            return QStringLiteral("/");
        const QString fromPath = pathPart(*from);
        // Going back to notifications or sign-in would loop, so those fall back to "/". Any other
        // safe "from", such as "/kasbon/12?tab=2", is returned whole with its query.
        if (fromPath == u"/notifications" || fromPath == u"/login")
            return QStringLiteral("/");
        return *from;
    }
    if (path == u"/attendance/review")
        return perm::hasModule(user, QStringLiteral("employees")) ? QStringLiteral("/employees")
                                                                  : QStringLiteral("/");
    // This is checked before the general "/payroll/" rule below, which this path would otherwise
    // fall into.
    if (path == u"/payroll/bonus")
        return QStringLiteral("/settings/payroll");
    if (path.startsWith(QStringLiteral("/payroll/"))
        && !search.value(QStringLiteral("employee")).toString().isEmpty())
        return path;
    if (path.startsWith(QStringLiteral("/attendance/"))) {
        const QString from = search.value(QStringLiteral("from")).toString();
        if (from == u"review")
            return QStringLiteral("/attendance/review");
        if (from == u"team")
            return QStringLiteral("/employees");
        // The employee value passes through the attendance record's search rule, and only a value
        // it keeps leads to that employee's page.
        const QVariantMap kept =
            sanitizeSearch(SearchRule::AttendanceRecord,
                           {{QStringLiteral("employee"), search.value(QStringLiteral("employee"))}});
        if (kept.contains(QStringLiteral("employee")))
            return QStringLiteral("/employees/") + kept.value(QStringLiteral("employee")).toString();
        return QStringLiteral("/attendance");
    }
    for (const char* area : {"/attendance", "/jobs", "/kasbon", "/transaksi", "/payroll", "/roles",
                             "/employees", "/branches"}) {
        const QString list = QString::fromLatin1(area);
        // Maps a detail page to its list: "/kasbon/12" gives "/kasbon", while "/kasbonx" matches
        // no area.
        if (path.startsWith(list + u'/'))
            return list;
    }
    return QStringLiteral("/lainnya");
}

} // namespace lumora::shell
