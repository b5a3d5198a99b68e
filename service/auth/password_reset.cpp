/*
 * Runs the password-reset flow. A request stores the digest of a fresh one-hour code and mails the
 * plain code. A reset finds the code by its digest, hashes the new password, then in one
 * transaction sets the password, spends the user's open codes and revokes their sessions. Codes
 * are matched only through tokenDigest, so the plain code lives only in the mail. Both routes are
 * public and wrap their work in auth_limits::reservedAttempt with per-address or per-email
 * counters.
 */
#include "service/auth/password_reset.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "service/app/mail_outbox.h"
#include "service/auth/auth_limits.h"
#include "service/auth/credentials.h"
#include "service/auth/passwords.h"
#include "service/auth/sessions.h"
#include "service/auth/tokens.h"
#include "service/auth/users.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/store/values.h"

namespace lumora::service {

namespace password_reset {

// Each call adds a row, so a user can hold several live codes at once; a code issued at 1,000
// expires at 3,601,000.
std::string issue(Connection& db, const std::string& userId, std::int64_t now)
{
    const std::string code = newSecretToken();
    auto& q = db.prepare("INSERT INTO password_resets (id, user_id, token_hash, created_at,"
                            " expires_at) VALUES (?, ?, ?, ?, ?)");
    q.bind(1, newId());
    q.bind(2, userId);
    q.bind(3, tokenDigest(code));
    q.bind(4, now);
    q.bind(5, now + kLifetimeMs);
    q.exec();
    return code;
}

std::optional<std::string> userForCode(Connection& db, const std::string& code,
                                       std::int64_t now)
{
    // The expires_at test is strict, so at exactly expires_at the code is already dead.
    auto& q = db.prepare("SELECT user_id FROM password_resets WHERE token_hash = ?"
                            " AND used_at IS NULL AND expires_at > ?");
    q.bind(1, tokenDigest(code));
    q.bind(2, now);
    if (!q.executeStep())
        return std::nullopt;
    return q.getColumn(0).getString();
}

bool complete(Connection& db, const std::string& code, const std::string& passwordHash,
              std::int64_t now)
{
    // IMMEDIATE takes the write lock at the start, so two requests with the same code run one
    // after the other and the second finds used_at set and gets false; an early return leaves tx
    // uncommitted, which SQLiteCpp rolls back.
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
    const auto userId = userForCode(db, code, now);
    if (!userId)
        return false;
    users::setPasswordHash(db, *userId, passwordHash);
    // Spends every open code of the user, not only this one, so codes from older mails stop
    // working too.
    auto& spend = db.prepare("UPDATE password_resets SET used_at = ? WHERE user_id = ?"
                                " AND used_at IS NULL");
    spend.bind(1, now);
    spend.bind(2, *userId);
    spend.exec();
    sessions::revokeAll(db, *userId, now);
    tx.commit();
    return true;
}

Mail resetMail(const users::User& user, const std::string& code)
{
    // Falls back to name when no display name is set.
    const std::string name = user.displayName.empty() ? user.name : user.displayName;
    return {user.email, "Atur ulang kata sandi Lumora",
            "Halo " + name + ",\n\n"
            "Ada permintaan untuk mengatur ulang kata sandi akun Lumora dengan email ini.\n"
            "Kode atur ulang (berlaku 1 jam, sekali pakai):\n\n" + code + "\n\n"
            "Kirim kode ini bersama kata sandi baru ke POST /api/auth/reset-password\n"
            "({\"token\": \"<kode>\", \"newPassword\": \"<kata sandi baru>\"}).\n"
            "Setelah kata sandi diganti, semua sesi lama berakhir.\n\n"
            "Kalau kamu tidak meminta ini, abaikan email ini."};
}

} // namespace password_reset

namespace {

Reply requestReset(RequestContext& ctx)
{
    const std::string email = users::normalizeEmail(textField(ctx.body(), "email"));
    // The per-email counter receives the normalized address, so case and blank variants of one
    // address are passed the same value.
    const std::vector<auth_limits::Counter> mails = {auth_limits::resetByAddress(ctx),
                                                     auth_limits::resetByEmail(email)};
    return auth_limits::reservedAttempt(ctx, {}, mails, [&] {
        credentials::checkEmail(email);
        std::optional<Mail> mail;
        {
            // The inner block releases the connection before the mail is sent.
            auto db = ctx.db();
            if (const auto user = users::findByEmail(*db, email))
                mail = password_reset::resetMail(
                    *user, password_reset::issue(*db, user->id, ctx.now()));
        }
        if (mail)
            ctx.services().mail.send(*mail, ctx.now());
        // The same answer whether or not the address has an account.
        return Reply::json({{"status", true}});
    });
}

Reply resetPassword(RequestContext& ctx)
{
    const std::string code = textField(ctx.body(), "token");
    const std::string password = textField(ctx.body(), "newPassword");
    // A weak new password is not a guess at a code; it is refused uncounted.
    credentials::checkNewPassword(password);
    return auth_limits::reservedAttempt(ctx, {auth_limits::failuresByAddress(ctx)}, {}, [&] {
        // Both failure points throw this same error, so the client cannot tell an unknown or
        // expired code from one spent meanwhile.
        const ApiError invalid(400, "INVALID_TOKEN",
                               "Kode atur ulang tidak valid atau sudah kedaluwarsa.");
        {
            auto db = ctx.db();
            // A cheap look-up first, so a dead code is refused before the slow hash; complete
            // checks again because the code may be spent while hashing.
            if (!password_reset::userForCode(*db, code, ctx.now()))
                throw invalid;
        }
        // Hashing is slow on purpose; it runs without holding the database.
        const std::string hash = ctx.services().passwords.hash(password);
        auto db = ctx.db();
        if (!password_reset::complete(*db, code, hash, ctx.now()))
            throw invalid;
        return Reply::json({{"status", true}});
    });
}

} // namespace

void registerPasswordResetRoutes(Router& router)
{
    router.post("/api/auth/request-password-reset", requestReset, Access::Public);
    router.post("/api/auth/reset-password", resetPassword, Access::Public);
}

} // namespace lumora::service
