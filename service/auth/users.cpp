/*
 * Reads and writes rows of the users table. Every look-up selects the same column list and maps
 * the first row through readOne, and each writer updates one field by id. E-mail addresses are
 * normalized by trimming and lower-casing before storage and look-up, and isValidEmail checks that
 * form.
 */
#include "service/auth/users.h"

#include <algorithm>
#include <cctype>

#include <SQLiteCpp/Statement.h>

#include "service/http/json_body.h"
#include "service/store/values.h"

namespace lumora::service::users {

namespace {

// COALESCE turns a NULL active organization into an empty string, which User treats as none
// chosen.
constexpr const char* kColumns = "id, email, name, display_name, password_hash, platform_owner, "
                                 "COALESCE(active_organization_id, ''), created_at";

std::optional<User> readOne(SQLite::Statement& q)
{
    // Steps once, so only the first matching row is read; no row gives nullopt.
    if (!q.executeStep())
        return std::nullopt;
    User u;
    u.id = q.getColumn(0).getString();
    u.email = q.getColumn(1).getString();
    u.name = q.getColumn(2).getString();
    u.displayName = q.getColumn(3).getString();
    u.passwordHash = q.getColumn(4).getString();
    // create stores platform_owner as 1 or 0, and any nonzero value reads back as true.
    u.platformOwner = q.getColumn(5).getInt() != 0;
    u.activeOrganizationId = q.getColumn(6).getString();
    u.createdAt = q.getColumn(7).getInt64();
    return u;
}

} // namespace

std::string normalizeEmail(const std::string& email)
{
    std::string out = trimmed(email);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isValidEmail(const std::string& e)
{
    // The same plain form the sign-in form accepts: one "@", a local part, and
    // a dotted domain, without blanks or control characters.
    if (e.size() < 3 || e.size() > 254)
        return false;
    const auto at = e.find('@');
    if (at == std::string::npos || at == 0 || e.find('@', at + 1) != std::string::npos)
        return false;
    const std::string domain = e.substr(at + 1);
    const auto dot = domain.find('.');
    // The domain needs a dot that is neither first nor last and no empty label: "a@.c", "a@b." and
    // "a@b..c" fail.
    if (dot == std::string::npos || dot == 0 || domain.back() == '.' ||
        domain.find("..") != std::string::npos)
        return false;
    // Bytes 0x80 and above pass, so non-ASCII UTF-8 addresses are not refused here.
    return std::none_of(e.begin(), e.end(), [](unsigned char c) {
        return c <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == '"' || c == ',';
    });
}

std::optional<User> findById(Connection& db, const std::string& id)
{
    auto& q = db.prepare(std::string("SELECT ") + kColumns + " FROM users WHERE id = ?");
    q.bind(1, id);
    return readOne(q);
}

std::optional<User> findByEmail(Connection& db, const std::string& normalizedEmail)
{
    auto& q = db.prepare(std::string("SELECT ") + kColumns + " FROM users WHERE email = ?");
    q.bind(1, normalizedEmail);
    return readOne(q);
}

User create(Connection& db, const NewUser& n, std::int64_t now)
{
    // The returned User has no active organization, and the INSERT does not name that column.
    User u;
    u.id = newId();
    u.email = n.email;
    u.name = n.name;
    u.displayName = n.displayName;
    u.passwordHash = n.passwordHash;
    u.platformOwner = n.platformOwner;
    u.createdAt = now;
    auto& q = db.prepare("INSERT INTO users (id, email, name, display_name, password_hash, "
                            "platform_owner, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, u.id);
    q.bind(2, u.email);
    q.bind(3, u.name);
    q.bind(4, u.displayName);
    q.bind(5, u.passwordHash);
    q.bind(6, u.platformOwner ? 1 : 0);
    q.bind(7, now);
    q.exec();
    return u;
}

void setPasswordHash(Connection& db, const std::string& userId, const std::string& hash)
{
    auto& q = db.prepare("UPDATE users SET password_hash = ? WHERE id = ?");
    q.bind(1, hash);
    q.bind(2, userId);
    q.exec();
}

void setEmail(Connection& db, const std::string& userId, const std::string& normalizedEmail)
{
    auto& q = db.prepare("UPDATE users SET email = ? WHERE id = ?");
    q.bind(1, normalizedEmail);
    q.bind(2, userId);
    q.exec();
}

void remove(Connection& db, const std::string& userId)
{
    auto& q = db.prepare("DELETE FROM users WHERE id = ?");
    q.bind(1, userId);
    q.exec();
}

void setActiveOrganization(Connection& db, const std::string& userId,
                           const std::string& organizationId)
{
    auto& q = db.prepare("UPDATE users SET active_organization_id = ? WHERE id = ?");
    // The id is bound as given, so an empty string is stored as '' rather than NULL; reads through
    // kColumns show both as empty.
    q.bind(1, organizationId);
    q.bind(2, userId);
    q.exec();
}

} // namespace lumora::service::users
