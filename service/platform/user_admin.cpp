/*
 * Carries out the console's changes to one account. accountToChange looks the user up and refuses
 * the operator's own account. Each action then checks the account's state, changes the store and
 * returns a ConsoleAction naming the action, the user and any counts. When a precondition fails,
 * an action throws a conflict or notFound error instead of changing the store.
 */
#include "service/platform/user_admin.h"

#include "service/auth/password_reset.h"
#include "service/auth/sessions.h"
#include "service/auth/users.h"
#include "service/http/api_error.h"
#include "service/platform/operators.h"
#include "service/store/values.h"

namespace lumora::service::platform {

namespace {

nlohmann::json textOrNull(const std::string& text)
{
    return text.empty() ? nlohmann::json() : nlohmann::json(text);
}

std::string labelOf(const UserRecord& user)
{
    // Falls back to the e-mail when the display name is empty; the result becomes the action's
    // target label.
    return user.displayName.empty() ? user.email : user.displayName;
}

ConsoleAction userAction(const char* action, const UserRecord& user,
                         nlohmann::json metadata = nullptr)
{
    return {action, "user", user.id, labelOf(user), std::move(metadata)};
}

bool loginDisabled(const UserRecord& user)
{
    // Only a membership status of exactly "disabled" counts, so an account with no membership
    // status is never treated as switched off.
    return user.membershipStatus && *user.membershipStatus == "disabled";
}

void requireMember(const UserRecord& user)
{
    // Only kind "member" passes; owner accounts and any other kind are refused with a conflict.
    if (user.kind != "member")
        throw conflict("NOT_MEMBER", "Hanya akun anggota usaha yang masuknya bisa diubah.");
}

} // namespace

UserRecord accountToChange(Connection& db, const Operator& op, const std::string& userId,
                           std::int64_t now)
{
    // The lookup runs under the operator's scope, so it can find a user of any organization.
    auto user = findUser(db, op.scope(), userId, now);
    if (!user)
        throw notFound("Pengguna tidak ditemukan.");
    // Comparing ids stops the console from acting on the operator's own account.
    if (user->id == op.userId())
        throw conflict("OWN_ACCOUNT", "Ini akun kamu. Konsol tidak mengubah akunmu sendiri.");
    return std::move(*user);
}

std::optional<std::string> employeeStatus(Connection& db, const PlatformScope&,
                                          const UserRecord& user)
{
    // An account without an organization gets no lookup and returns nullopt; nullopt is also
    // returned when no employee row matches.
    if (!user.organizationId)
        return std::nullopt;
    auto& q = db.prepare("SELECT status FROM employees WHERE organization_id = ? AND user_id = ?");
    q.bind(1, *user.organizationId);
    q.bind(2, user.id);
    std::optional<std::string> status;
    if (q.executeStep())
        status = q.getColumn(0).getString();
    q.reset();
    return status;
}

nlohmann::json sessionsJson(Connection& db, const PlatformScope&, const std::string& userId,
                            const std::string& currentSessionId, std::int64_t now)
{
    auto list = nlohmann::json::array();
    // Only live sessions are listed. Empty user agent and IP texts become null, and current marks
    // the session whose id equals currentSessionId.
    for (const auto& s : sessions::listLive(db, userId, now)) {
        list.push_back({
            {"id", s.id},
            {"userAgent", textOrNull(s.userAgent)},
            {"ipAddress", textOrNull(s.ipAddress)},
            {"createdAt", isoUtc(s.createdAt)},
            {"lastActiveAt", isoUtc(s.lastActiveAt)},
            {"expiresAt", isoUtc(s.expiresAt)},
            {"current", s.id == currentSessionId},
        });
    }
    return list;
}

ConsoleAction endAllSessions(Connection& db, const PlatformScope&, const UserRecord& user,
                             std::int64_t now)
{
    // The number that revokeAll reports goes into the action's metadata.
    const int ended = sessions::revokeAll(db, user.id, now);
    return userAction("user.sessions.revoke", user, {{"sessions", ended}});
}

ConsoleAction endSession(Connection& db, const PlatformScope&, const UserRecord& user,
                         const std::string& sessionId, std::int64_t now)
{
    // A false result from revoke becomes notFound, which covers a session that is unknown or
    // already over.
    if (!sessions::revoke(db, user.id, sessionId, now))
        throw notFound("Sesi tidak ditemukan atau sudah berakhir.");
    return userAction("user.session.revoke", user, {{"sessionId", sessionId}});
}

ConsoleAction issuePasswordReset(Connection& db, const PlatformScope&, const UserRecord& user,
                                 std::int64_t now, std::string& code)
{
    if (user.email.empty())
        throw conflict("NO_EMAIL", "Akun ini tidak punya email.");
    // A reset would only let a switched-off member set a password he cannot use.
    if (loginDisabled(user))
        throw conflict("LOGIN_DISABLED", "Aktifkan masuk dulu sebelum mengirim reset.");
    // The reset code goes back through the out parameter, not through the ConsoleAction, so it
    // never enters the action's metadata.
    code = password_reset::issue(db, user.id, now);
    return userAction("user.password_reset", user);
}

ConsoleAction disableLogin(Connection& db, const PlatformScope&, const UserRecord& user,
                           std::int64_t now)
{
    requireMember(user);
    if (loginDisabled(user))
        throw conflict("ALREADY_DISABLED", "Masuk akun ini sudah dinonaktifkan.");
    // Every membership the user has is disabled, and all of the user's sessions are then ended so
    // existing logins do not outlive the switch.
    auto& q = db.prepare("UPDATE memberships SET status = 'disabled' WHERE user_id = ?");
    q.bind(1, user.id);
    q.exec();
    const int ended = sessions::revokeAll(db, user.id, now);
    return userAction("user.disable", user, {{"sessions", ended}});
}

ConsoleAction enableLogin(Connection& db, const PlatformScope&, const UserRecord& user)
{
    requireMember(user);
    if (!loginDisabled(user))
        throw conflict("ALREADY_ACTIVE", "Masuk akun ini sudah aktif.");
    // An employee an organization switched off stays off: that is the
    // organization's decision, taken back only from its employee list.
    auto& q = db.prepare(
        "UPDATE memberships SET status = 'active' WHERE user_id = ? AND NOT EXISTS"
        " (SELECT 1 FROM employees e WHERE e.organization_id = memberships.organization_id"
        "  AND e.user_id = memberships.user_id AND e.status = 'disabled')");
    q.bind(1, user.id);
    // Zero changed rows means every membership was held back by a disabled employee row. Nothing
    // is changed, and the conflict names who can undo it.
    if (q.exec() == 0)
        throw conflict("EMPLOYEE_DISABLED",
                       "Karyawan ini dinonaktifkan oleh usahanya. Owner usaha itu yang bisa "
                       "mengaktifkannya lagi.");
    return userAction("user.enable", user);
}

ConsoleAction deleteAccount(Connection& db, const PlatformScope& scope, const UserRecord& user,
                            std::int64_t now)
{
    // Kind "owner" is refused here; that account's operator access has to be removed first.
    if (user.kind == "owner")
        throw conflict("IS_OPERATOR",
                       "Akun ini pengelola layanan. Hapus aksesnya di Pengelola layanan dulu.");
    if (belongsToAnOrganization(db, scope, user.id))
        throw conflict("HAS_ORGANIZATION",
                       "Akun ini masih tergabung di usaha. Hanya akun tanpa usaha yang bisa "
                       "dihapus.");
    // Sessions are ended before the user row is removed.
    sessions::revokeAll(db, user.id, now);
    users::remove(db, user.id);
    // This label prefers the e-mail over the display name, the reverse of labelOf, and the action
    // carries no metadata.
    return {"user.delete", "user", user.id, user.email.empty() ? user.displayName : user.email,
            nullptr};
}

} // namespace lumora::service::platform
