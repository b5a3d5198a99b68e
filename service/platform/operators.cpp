/*
 * Lists, grants and revokes console access, which is the platform_owner flag on the users table.
 * addOperator and removeOperator check their preconditions in order, then call setOperator and
 * return a ConsoleAction describing the change; neither writes a log entry itself.
 */
#include "service/platform/operators.h"

#include "service/auth/users.h"
#include "service/http/api_error.h"
#include "service/store/values.h"

namespace lumora::service::platform {

namespace {

std::string nameOf(const users::User& user)
{
    return user.displayName.empty() ? user.name : user.displayName;
}

} // namespace

nlohmann::json operatorsJson(Connection& db, const Operator& op)
{
    // ORDER BY id <> ? sorts on a 0/1 value: the caller's own row gives 0 and comes first, then
    // the others by created_at, with id breaking ties.
    auto& q = db.prepare(
        "SELECT id, CASE WHEN display_name <> '' THEN display_name ELSE name END, email,"
        " created_at FROM users WHERE platform_owner = 1"
        " ORDER BY id <> ?, created_at, id");
    q.bind(1, op.userId());
    auto list = nlohmann::json::array();
    while (q.executeStep()) {
        // An empty e-mail is sent as JSON null rather than as an empty string.
        const std::string email = q.getColumn(2).getString();
        list.push_back({
            {"userId", q.getColumn(0).getString()},
            {"displayName", q.getColumn(1).getString()},
            {"email", email.empty() ? nlohmann::json() : nlohmann::json(email)},
            {"createdAt", isoUtc(q.getColumn(3).getInt64())},
        });
    }
    return list;
}

ConsoleAction addOperator(Connection& db, const PlatformScope& scope, const std::string& email)
{
    // The emptiness check runs on the normalized form, so input that normalizes to nothing is
    // refused before any lookup.
    const std::string normalized = users::normalizeEmail(email);
    if (normalized.empty())
        throw validationError("Email akun wajib diisi.");
    const auto user = users::findByEmail(db, normalized);
    if (!user)
        throw notFound("Email belum terdaftar. Konsol tidak membuat akun baru.");
    if (user->platformOwner)
        throw conflict("ALREADY_OPERATOR", "Akun ini sudah pengelola layanan.");
    // Console access reads across every organization; a member holding it
    // would see his competitors.
    if (belongsToAnOrganization(db, scope, user->id))
        throw conflict("HAS_ORGANIZATION",
                       "Akun ini anggota usaha. Pengelola layanan tidak bisa sekaligus jadi "
                       "anggota usaha.");
    // Reached only after all three checks pass; the returned action names the account and keeps
    // its e-mail as detail.
    setOperator(db, scope, user->id, true);
    return {"owner.add", "owner", user->id, nameOf(*user), {{"email", user->email}}};
}

ConsoleAction removeOperator(Connection& db, const Operator& op, const std::string& userId)
{
    // Checked before any lookup, so removing your own account always fails with OWN_ACCOUNT.
    if (userId == op.userId())
        throw conflict("OWN_ACCOUNT", "Kamu tidak bisa menghapus diri sendiri.");
    const auto user = users::findById(db, userId);
    if (!user || !user->platformOwner)
        throw notFound("Pengelola layanan tidak ditemukan.");
    // The count includes the account being removed: with two operators it is 2 and removal goes
    // ahead, leaving one; at 1 it is refused.
    if (operatorCount(db, op.scope()) <= 1)
        throw conflict("LAST_OPERATOR", "Pengelola terakhir tidak bisa dihapus.");
    setOperator(db, op.scope(), userId, false);
    return {"owner.remove", "owner", user->id, nameOf(*user), {{"email", user->email}}};
}

bool belongsToAnOrganization(Connection& db, const PlatformScope&, const std::string& userId)
{
    auto& q = db.prepare("SELECT 1 FROM memberships WHERE user_id = ? LIMIT 1");
    q.bind(1, userId);
    // A single step with LIMIT 1 answers existence without counting; a membership of any status
    // counts.
    const bool found = q.executeStep();
    q.reset();
    return found;
}

int operatorCount(Connection& db, const PlatformScope&)
{
    auto& q = db.prepare("SELECT COUNT(*) FROM users WHERE platform_owner = 1");
    q.executeStep();
    const int count = q.getColumn(0).getInt();
    q.reset();
    return count;
}

void setOperator(Connection& db, const PlatformScope&, const std::string& userId, bool on)
{
    auto& q = db.prepare("UPDATE users SET platform_owner = ? WHERE id = ?");
    q.bind(1, on ? 1 : 0);
    q.bind(2, userId);
    q.exec();
}

} // namespace lumora::service::platform
