/*
 * Registers the operator console's account routes and the bootstrap route. Every handler here
 * except bootstrap first resolves the calling operator with requireOperator. Changes go through
 * applyLogged, so each change and its log entry run together on one connection; reads open the
 * database and build JSON directly. Routes built with Change run a reader on the body and hand its
 * parsed result to the handler. Bootstrap needs only a signed-in user and is limited by failure
 * counters instead.
 */
#include "service/platform/account_console_routes.h"

#include "service/app/mail_outbox.h"
#include "service/auth/auth_limits.h"
#include "service/auth/password_reset.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/platform/bootstrap.h"
#include "service/platform/console_log.h"
#include "service/platform/directory.h"
#include "service/platform/operator_gate.h"
#include "service/platform/operators.h"
#include "service/platform/user_admin.h"

namespace lumora::service {

namespace {

using namespace platform;

// The number of history entries the user detail returns at once; further entries are reached
// through nextCursor.
constexpr int kHistoryPage = 20;

// Wrong secrets per client address and per account: the secret is long, but
// guessing it must stay slow all the same.
constexpr RatePolicy kBootstrapPerAddress{5, 15 * 60 * 1000};
// Keyed by the caller's user id, so switching client addresses does not reset the count for one
// account.
constexpr RatePolicy kBootstrapPerAccount{5, 15 * 60 * 1000};

Reply done()
{
    return Reply::json({{"status", true}});
}

// Runs one change on the account named in the path, with its log entry.
template <class Change>
Reply changeAccount(RequestContext& ctx, Change change)
{
    const Operator op = requireOperator(ctx);
    const std::string userId = ctx.pathPart(1);
    auto db = ctx.db();
    applyLogged(*db, op.scope(), op.actor(), ctx.now(), [&](Connection& c) {
        // accountToChange runs inside the logged transaction, so the account is looked up on the
        // same connection the change then writes through; the change's result is handed back to
        // applyLogged.
        const UserRecord user = accountToChange(c, op, userId, ctx.now());
        return change(c, op.scope(), user);
    });
    return done();
}

Reply userDetail(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    const std::string userId = ctx.pathPart(1);
    ActivityFilter filter;
    filter.targetType = "user";
    filter.targetId = userId;
    filter.limit = kHistoryPage;

    auto db = ctx.db();
    const UserRecord user =
        orNotFound(findUser(*db, op.scope(), userId, ctx.now()), "Pengguna tidak ditemukan.");
    nlohmann::json json = userJson(user);
    // employeeStatus is added only when the account has one; otherwise the key is absent, not
    // null.
    if (const auto status = employeeStatus(*db, op.scope(), user))
        json["employeeStatus"] = *status;
    const ActivityPage history = listActivity(*db, op.scope(), filter);
    return Reply::json(
        {{"user", json},
         {"sessions", sessionsJson(*db, op.scope(), userId, ctx.session().id, ctx.now())},
         {"history",
          {{"entries", history.entries},
           {"nextCursor",
            history.next ? nlohmann::json(cursorText(*history.next)) : nlohmann::json()}}}});
}

Reply userSessions(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    const std::string userId = ctx.pathPart(1);
    auto db = ctx.db();
    // The found record is discarded; the lookup makes an unknown id give not-found instead of an
    // empty session list.
    orNotFound(findUser(*db, op.scope(), userId, ctx.now()), "Pengguna tidak ditemukan.");
    return Reply::json(
        {{"sessions", sessionsJson(*db, op.scope(), userId, ctx.session().id, ctx.now())}});
}

Reply revokeAllSessions(RequestContext& ctx)
{
    return changeAccount(ctx, [&](Connection& c, const PlatformScope& scope, const UserRecord& u) {
        return endAllSessions(c, scope, u, ctx.now());
    });
}

Reply revokeOneSession(RequestContext& ctx)
{
    // Capture 2 of the route pattern is the session id; the user id stays capture 1, which
    // changeAccount reads.
    const std::string sessionId = ctx.pathPart(2);
    return changeAccount(ctx, [&](Connection& c, const PlatformScope& scope, const UserRecord& u) {
        return endSession(c, scope, u, sessionId, ctx.now());
    });
}

Reply sendPasswordReset(RequestContext& ctx)
{
    // Filled by issuePasswordReset inside the transaction, then used to build the mail. Both live
    // outside the inner block so that they outlast the database handle.
    std::string code;
    std::optional<Mail> mail;
    {
        const Operator op = requireOperator(ctx);
        const std::string userId = ctx.pathPart(1);
        auto db = ctx.db();
        applyLogged(*db, op.scope(), op.actor(), ctx.now(), [&](Connection& c) {
            const UserRecord user = accountToChange(c, op, userId, ctx.now());
            return issuePasswordReset(c, op.scope(), user, ctx.now(), code);
        });
        // The mail is built from the account re-read after the transaction. If that lookup finds
        // nothing, no mail is sent, although the reset was already issued.
        if (const auto account = users::findById(*db, userId))
            mail = password_reset::resetMail(*account, code);
    }
    // Written once the code is kept, and without holding the database.
    if (mail)
        ctx.services().mail.send(*mail, ctx.now());
    return done();
}

Reply disableUser(RequestContext& ctx)
{
    return changeAccount(ctx, [&](Connection& c, const PlatformScope& scope, const UserRecord& u) {
        return disableLogin(c, scope, u, ctx.now());
    });
}

Reply enableUser(RequestContext& ctx)
{
    return changeAccount(ctx, [](Connection& c, const PlatformScope& scope, const UserRecord& u) {
        return enableLogin(c, scope, u);
    });
}

Reply deleteUser(RequestContext& ctx)
{
    return changeAccount(ctx, [&](Connection& c, const PlatformScope& scope, const UserRecord& u) {
        return deleteAccount(c, scope, u, ctx.now());
    });
}

Reply listOperators(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    return Reply::json({{"owners", operatorsJson(*db, op)}});
}

struct NewOperator
{
    std::string email;
};

NewOperator readNewOperator(RequestContext& ctx)
{
    (void)requireOperator(ctx);
    // The email is normalized before the empty check, so an address that normalizes to nothing is
    // rejected too.
    NewOperator in{users::normalizeEmail(textField(ctx.body(), "email"))};
    if (in.email.empty())
        throw validationError("Email akun wajib diisi.");
    return in;
}

Reply addOperatorByEmail(RequestContext& ctx, const NewOperator& in)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    applyLogged(*db, op.scope(), op.actor(), ctx.now(),
                [&](Connection& c) { return addOperator(c, op.scope(), in.email); });
    return done();
}

Reply removeOperatorById(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    const std::string userId = ctx.pathPart(1);
    auto db = ctx.db();
    applyLogged(*db, op.scope(), op.actor(), ctx.now(),
                [&](Connection& c) { return removeOperator(c, op, userId); });
    return done();
}

struct BootstrapRequest
{
    std::string secret;
};

// The result of ctx.user() is discarded: the call is there to require a signed-in account before
// the body is read. No operator is needed for this route.
BootstrapRequest readBootstrap(RequestContext& ctx)
{
    (void)ctx.user();
    BootstrapRequest in{textField(ctx.body(), "secret")};
    if (in.secret.empty())
        throw validationError("Rahasia bootstrap wajib diisi.");
    return in;
}

Reply bootstrap(RequestContext& ctx, const BootstrapRequest& in, const std::string& configured)
{
    const users::User& caller = ctx.user();
    // Three counters guard each attempt: one per client address, one per caller account, and the
    // shared per-address failure counter from auth_limits.
    const std::vector<auth_limits::Counter> failures = {
        {"bootstrap:" + ctx.clientAddress(), kBootstrapPerAddress},
        {"bootstrap-account:" + caller.id, kBootstrapPerAccount},
        auth_limits::failuresByAddress(ctx),
    };
    return auth_limits::reservedAttempt(ctx, failures, {}, [&] {
        // The closed and wrong-secret checks run inside reservedAttempt's callback, so every
        // answer, even on a closed bootstrap, is only reached through the limiter.
        if (configured.empty())
            throw ApiError(403, "BOOTSTRAP_CLOSED",
                           "Bootstrap ditutup: layanan berjalan tanpa rahasia bootstrap.");
        if (!bootstrapSecretMatches(configured, in.secret))
            throw ApiError(403, "WRONG_SECRET", "Rahasia bootstrap salah.");
        auto db = ctx.db();
        // The database is opened and the caller claimed only after the secret matches.
        BootstrapClaim::claim(*db, caller, ctx.now());
        return done();
    });
}

} // namespace

void registerAccountConsoleRoutes(Router& router)
{
    // Matches one path segment as a regex capture. pathPart(n) reads the n-th capture, so in the
    // single-session route capture 1 is the user and capture 2 the session.
    const std::string id = "([^/]+)";
    router.get("/api/platform/users/" + id, userDetail);
    router.get("/api/platform/users/" + id + "/sessions", userSessions);
    router.post("/api/platform/users/" + id + "/sessions/revoke", revokeAllSessions);
    router.del("/api/platform/users/" + id + "/sessions/" + id, revokeOneSession);
    router.post("/api/platform/users/" + id + "/password-reset", sendPasswordReset);
    router.post("/api/platform/users/" + id + "/disable", disableUser);
    router.post("/api/platform/users/" + id + "/enable", enableUser);
    router.del("/api/platform/users/" + id, deleteUser);
    router.get("/api/platform/owners", listOperators);
    // Change runs readNewOperator on the body, then addOperatorByEmail with its result.
    router.post("/api/platform/owners", Change{readNewOperator, addOperatorByEmail});
    router.del("/api/platform/owners/" + id, removeOperatorById);
}

void registerBootstrapRoute(Router& router, std::string secret)
{
    // The secret is moved into the handler's capture and kept for the life of the route. An empty
    // secret still registers the route, which then answers BOOTSTRAP_CLOSED.
    router.post("/api/platform/bootstrap",
                Change<BootstrapRequest>{readBootstrap,
                                         [secret = std::move(secret)](RequestContext& ctx,
                                                                      const BootstrapRequest& in) {
                                             return bootstrap(ctx, in, secret);
                                         }});
}

} // namespace lumora::service
