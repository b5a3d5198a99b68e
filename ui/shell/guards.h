#pragma once

#include "core/current_user.h"
#include "ui/shell/route_table.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace lumora::shell {

// What the guards know of the session when they run.
struct SessionSnapshot
{
    enum class User {
        Unknown,      // not fetched yet: the guard asks for it
        Loaded,       // user holds the current user
        Unauthorized, // fetching it was answered with 401
        Failed,       // fetching it failed otherwise (service down, ...)
    };

    bool hasToken = false;
    User userState = User::Unknown;
    CurrentUser user;
};

struct GuardDecision
{
    enum class Kind {
        Pass,     // the screen opens
        Redirect, // go to target instead (replacing the requested address)
        NeedUser, // fetch the current user, then run the guards again
        Error,    // the route error view
    };

    Kind kind = Kind::Pass;
    QString target;

    static GuardDecision pass() { return {Kind::Pass, {}}; }
    static GuardDecision redirect(const QString& to) { return {Kind::Redirect, to}; }
    static GuardDecision needUser() { return {Kind::NeedUser, {}}; }
    static GuardDecision error() { return {Kind::Error, {}}; }
    bool operator==(const GuardDecision&) const = default;
};

// The value when it is a same-site path that cannot leave the program
// ("/x", not "//x", no "\", no "://", no control characters); else nullopt.
std::optional<QString> safeRedirect(const QVariant& value);

QString landingPath(const CurrentUser& user);
QString landingWithRedirect(const CurrentUser& user, const QVariant& redirect);

// Runs the guards of the matched route, outermost first. search: the values
// the route kept.
GuardDecision evaluateGuards(const RouteMatch& match, const QVariantMap& search,
                             const SessionSnapshot& session);

// Where the header's back link leads from path.
QString backTarget(const QString& path, const QVariantMap& search, const CurrentUser& user);

} // namespace lumora::shell
