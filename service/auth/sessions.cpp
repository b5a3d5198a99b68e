/*
 * Stores sign-in sessions in the sessions table, keyed by the digest of a random token. start
 * creates a session and returns the plain token once, and findLive turns a presented token back
 * into a session. noteActivity refreshes the session's timestamps, and revoke and revokeAll end
 * sessions by setting revoked_at. A session is live only while revoked_at is NULL and expires_at
 * is after now, the same test in every query. Starting a session and noting activity both update
 * users.last_seen_at.
 */
#include "service/auth/sessions.h"

#include <SQLiteCpp/Statement.h>

#include "service/auth/tokens.h"
#include "service/store/values.h"

namespace lumora::service::sessions {

namespace {

constexpr std::int64_t kActivityResolutionMs = 60 * 1000;

// COALESCE reads stored NULLs back as empty strings, the inverse of bindTextOrNull.
constexpr const char* kColumns =
    "id, user_id, COALESCE(user_agent, ''), COALESCE(ip_address, ''), created_at, "
    "last_active_at, expires_at";

Session readRow(SQLite::Statement& q)
{
    Session s;
    s.id = q.getColumn(0).getString();
    s.userId = q.getColumn(1).getString();
    s.userAgent = q.getColumn(2).getString();
    s.ipAddress = q.getColumn(3).getString();
    s.createdAt = q.getColumn(4).getInt64();
    s.lastActiveAt = q.getColumn(5).getInt64();
    s.expiresAt = q.getColumn(6).getInt64();
    return s;
}

// Empty text is stored as NULL, so a missing user agent or address is NULL in the table.
void bindTextOrNull(SQLite::Statement& q, int index, const std::string& value)
{
    if (value.empty())
        q.bind(index);
    else
        q.bind(index, value);
}

} // namespace

Started start(Connection& db, const std::string& userId, const std::string& userAgent,
              const std::string& ipAddress, std::int64_t now)
{
    Started started;
    started.token = newSecretToken();
    Session& s = started.session;
    s.id = newId();
    s.userId = userId;
    // Keeps only the first 512 bytes of the user agent.
    s.userAgent = userAgent.substr(0, 512);
    s.ipAddress = ipAddress;
    s.createdAt = now;
    s.lastActiveAt = now;
    s.expiresAt = now + kLifetimeMs;

    auto& q = db.prepare("INSERT INTO sessions (id, user_id, token_hash, user_agent, ip_address, "
                            "created_at, last_active_at, expires_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, s.id);
    q.bind(2, s.userId);
    q.bind(3, tokenDigest(started.token));
    bindTextOrNull(q, 4, s.userAgent);
    bindTextOrNull(q, 5, s.ipAddress);
    q.bind(6, s.createdAt);
    q.bind(7, s.lastActiveAt);
    q.bind(8, s.expiresAt);
    q.exec();

    auto& seen = db.prepare("UPDATE users SET last_seen_at = ? WHERE id = ?");
    seen.bind(1, now);
    seen.bind(2, userId);
    seen.exec();
    return started;
}

std::optional<Session> findLive(Connection& db, const std::string& token, std::int64_t now)
{
    // An empty token is refused without a query.
    if (token.empty())
        return std::nullopt;
    auto& q = db.prepare(std::string("SELECT ") + kColumns +
                                " FROM sessions WHERE token_hash = ? AND revoked_at IS NULL"
                                " AND expires_at > ?");
    q.bind(1, tokenDigest(token));
    q.bind(2, now);
    if (!q.executeStep())
        return std::nullopt;
    return readRow(q);
}

void noteActivity(Connection& db, const Session& session, std::int64_t now)
{
    // Compares against the lastActiveAt that findLive read: last 1,000,000 and now 1,030,000
    // differ by 30,000, less than 60,000, so nothing is written.
    if (now - session.lastActiveAt < kActivityResolutionMs)
        return;
    auto& q = db.prepare("UPDATE sessions SET last_active_at = ? WHERE id = ?");
    q.bind(1, now);
    q.bind(2, session.id);
    q.exec();
    auto& seen = db.prepare("UPDATE users SET last_seen_at = ? WHERE id = ?");
    seen.bind(1, now);
    seen.bind(2, session.userId);
    seen.exec();
}

std::vector<Session> listLive(Connection& db, const std::string& userId, std::int64_t now)
{
    auto& q = db.prepare(std::string("SELECT ") + kColumns +
                                " FROM sessions WHERE user_id = ? AND revoked_at IS NULL"
                                " AND expires_at > ? ORDER BY created_at DESC, id");
    q.bind(1, userId);
    q.bind(2, now);
    std::vector<Session> out;
    while (q.executeStep())
        out.push_back(readRow(q));
    return out;
}

bool revoke(Connection& db, const std::string& userId, const std::string& sessionId,
            std::int64_t now)
{
    // Matching on user_id too means a session id of another user changes nothing and yields false;
    // an expired or already revoked session also yields false.
    auto& q = db.prepare("UPDATE sessions SET revoked_at = ? WHERE id = ? AND user_id = ?"
                            " AND revoked_at IS NULL AND expires_at > ?");
    q.bind(1, now);
    q.bind(2, sessionId);
    q.bind(3, userId);
    q.bind(4, now);
    return q.exec() > 0;
}

int revokeAll(Connection& db, const std::string& userId, std::int64_t now)
{
    auto& q = db.prepare("UPDATE sessions SET revoked_at = ? WHERE user_id = ?"
                            " AND revoked_at IS NULL AND expires_at > ?");
    q.bind(1, now);
    q.bind(2, userId);
    q.bind(3, now);
    // exec returns the number of changed rows, that is, the sessions that were still live.
    return q.exec();
}

} // namespace lumora::service::sessions
