/*
 * Handles email sign-in, sign-up and sign-out. Sign-in and sign-up run inside
 * auth_limits::reservedAttempt, so their counters are reserved up front and then kept or given
 * back depending on whether the attempt was refused or succeeded. Both end in sessionReply, which
 * starts a session and returns the user, the session id and expiry, with the token in a header.
 */
#include "service/auth/auth_routes.h"

#include <sqlite3.h>

#include <SQLiteCpp/Exception.h>

#include "service/auth/auth_limits.h"
#include "service/auth/credentials.h"
#include "service/auth/password_reset.h"
#include "service/auth/passwords.h"
#include "service/auth/sessions.h"
#include "service/auth/users.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/store/values.h"

namespace lumora::service {

namespace {

nlohmann::json userJson(const users::User& u)
{
    return {{"id", u.id}, {"email", u.email}, {"name", u.name}};
}

// A new session for the user; its token leaves the service only in the
// set-auth-token header of this answer.
Reply sessionReply(RequestContext& ctx, const users::User& user)
{
    // The lambda limits the connection to starting the session, so it is released before the reply
    // is built.
    sessions::Started started = [&] {
        auto db = ctx.db();
        return sessions::start(*db, user.id, ctx.userAgent(), ctx.clientAddress(), ctx.now());
    }();
    Reply reply = Reply::json({{"user", userJson(user)},
                               {"session", {{"id", started.session.id},
                                            {"expiresAt", isoUtc(started.session.expiresAt)}}}});
    reply.header("set-auth-token", started.token);
    // no-store keeps an answer that carries a token out of caches.
    reply.header("Cache-Control", "no-store");
    return reply;
}

Reply signIn(RequestContext& ctx)
{
    const auto& body = ctx.body();
    const std::string email = users::normalizeEmail(textField(body, "email"));
    const std::string password = textField(body, "password");
    const auth_limits::Counter accountFromHere = auth_limits::signInByAccountAndAddress(ctx, email);
    // All three are failure counters: they are kept when the attempt is refused and given back
    // when it succeeds.
    const std::vector<auth_limits::Counter> failures = {
        auth_limits::failuresByAddress(ctx), accountFromHere, auth_limits::signInByAccount(email)};

    return auth_limits::reservedAttempt(ctx, failures, {}, [&] {
        credentials::checkEmail(email);
        const auto user = [&] {
            auto db = ctx.db();
            return users::findByEmail(*db, email);
        }();
        const auto& hasher = ctx.services().passwords;
        bool ok = false;
        // With no user, the password still goes through the hasher via verifyNobody, and a missing
        // account then takes the same refusal path as a wrong password.
        if (user)
            ok = hasher.verify(user->passwordHash, password);
        else
            hasher.verifyNobody(password);
        if (!ok)
            throw ApiError(401, "INVALID_EMAIL_OR_PASSWORD", "Email atau kata sandi salah.");
        // A success clears this account's count from this address; the other counters only get
        // back the event reserved for this attempt.
        ctx.services().rateLimiter.clear(accountFromHere.key);
        // Dereferencing user is sound here because ok can only be true when a user was found.
        return sessionReply(ctx, *user);
    });
}

Reply signUp(RequestContext& ctx)
{
    const auto& body = ctx.body();
    const std::string name = trimmed(textField(body, "name"));
    const std::string email = users::normalizeEmail(textField(body, "email"));
    const std::string password = textField(body, "password");

    return auth_limits::reservedAttempt(
        ctx, {auth_limits::failuresByAddress(ctx)}, {auth_limits::signUpsByAddress(ctx)}, [&] {
            // Built once and thrown in two places: by the early check and when the insert hits a
            // constraint.
            const ApiError taken(422, "USER_ALREADY_EXISTS",
                                 "Email ini sudah terdaftar. Masuk, atau pakai email lain.");
            // Names must be 2 to 100 characters long after trimming.
            if (characterCount(name) < 2)
                throw validationError("Nama minimal 2 huruf.");
            if (characterCount(name) > 100)
                throw validationError("Nama maksimal 100 huruf.");
            credentials::checkEmail(email);
            credentials::checkNewPassword(password);
            {
                // The early check only gives a quick answer; a concurrent sign-up can still take
                // the email before the insert, which the catch below handles.
                auto db = ctx.db();
                if (users::findByEmail(*db, email))
                    throw taken;
            }
            // Hashing is slow on purpose; it runs without holding the database.
            const std::string hash = ctx.services().passwords.hash(password);
            users::User user;
            try {
                auto db = ctx.db();
                user = users::create(*db, {email, name, name, hash, false}, ctx.now());
            } catch (const SQLite::Exception& e) {
                if (e.getErrorCode() == SQLITE_CONSTRAINT)
                    throw taken; // registered by a concurrent request meanwhile
                // Other SQLite errors pass through unchanged, and reservedAttempt then gives back
                // every reserved event.
                throw;
            }
            return sessionReply(ctx, user);
        });
}

Reply signOut(RequestContext& ctx)
{
    auto db = ctx.db();
    // Revokes the caller's current session by its id and answers with no content.
    sessions::revoke(*db, ctx.user().id, ctx.session().id, ctx.now());
    return Reply::noContent();
}

} // namespace

void registerAuthRoutes(Router& router, Services& services)
{
    (void)services;
    // Sign-in and sign-up are public; sign-out keeps the router's default access, since it reads
    // the signed-in user and session.
    router.post("/api/auth/sign-in/email", signIn, Access::Public);
    router.post("/api/auth/sign-up/email", signUp, Access::Public);
    router.post("/api/auth/sign-out", signOut);
    registerPasswordResetRoutes(router);
}

} // namespace lumora::service
