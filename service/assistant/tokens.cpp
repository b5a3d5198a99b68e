/*
 * Reads and writes the assistant_tokens table. It lists and counts per organization, inserts a new
 * token as its prefix and digest, revokes, finds an active token by the digest of its text, and
 * stamps its last use. Every statement except the lookup filters by organization id. The lookup
 * takes its organization from the matching row instead.
 */
#include "service/assistant/tokens.h"

#include "service/assistant/token_rules.h"
#include "service/auth/tokens.h"
#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::assistant::tokens {

namespace {

// One minute in milliseconds. noteUse skips its write while the stored use is younger than this,
// so both times must be in the same unit.
constexpr std::int64_t kUseResolutionMs = 60 * 1000;

// A NULL column becomes nullopt rather than 0, so a token never used or never revoked is told
// apart from one stamped at time 0.
std::optional<std::int64_t> optionalInt(SQLite::Statement& q, int column)
{
    if (q.getColumn(column).isNull())
        return std::nullopt;
    return q.getColumn(column).getInt64();
}

} // namespace

std::vector<Token> list(Connection& db, const TenantScope& scope, int limit)
{
    // Active tokens sort first because revoked_at IS NOT NULL is 0 for them. Each group is newest
    // first, and id breaks ties. The limit applies after sorting, so revoked rows are the first
    // dropped.
    auto& q = db.prepare("SELECT id, name, prefix, created_at, last_used_at, revoked_at"
                         " FROM assistant_tokens WHERE organization_id = ?"
                         " ORDER BY revoked_at IS NOT NULL, created_at DESC, id LIMIT ?");
    q.bind(1, scope.organizationId());
    q.bind(2, limit);
    std::vector<Token> out;
    while (q.executeStep()) {
        Token t;
        t.id = q.getColumn(0).getString();
        t.name = q.getColumn(1).getString();
        t.prefix = q.getColumn(2).getString();
        t.createdAt = q.getColumn(3).getInt64();
        t.lastUsedAt = optionalInt(q, 4);
        t.revokedAt = optionalInt(q, 5);
        out.push_back(std::move(t));
    }
    return out;
}

int activeCount(Connection& db, const TenantScope& scope)
{
    auto& q = db.prepare("SELECT COUNT(*) FROM assistant_tokens"
                         " WHERE organization_id = ? AND revoked_at IS NULL");
    q.bind(1, scope.organizationId());
    // COUNT(*) always yields exactly one row, so the step's result needs no check.
    q.executeStep();
    return q.getColumn(0).getInt();
}

std::string insert(Connection& db, const TenantScope& scope, const NewToken& token)
{
    const std::string id = newId();
    auto& q = db.prepare("INSERT INTO assistant_tokens (id, organization_id, created_by, name,"
                         " prefix, token_hash, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    q.bind(3, token.createdBy);
    q.bind(4, token.name);
    q.bind(5, prefixOf(token.token));
    q.bind(6, tokenDigest(token.token));
    q.bind(7, token.createdAt);
    q.exec();
    return id;
}

bool revoke(Connection& db, const TenantScope& scope, const std::string& id, std::int64_t now)
{
    auto& q = db.prepare("UPDATE assistant_tokens SET revoked_at = ?"
                         " WHERE organization_id = ? AND id = ? AND revoked_at IS NULL");
    q.bind(1, now);
    q.bind(2, scope.organizationId());
    q.bind(3, id);
    // No changed row covers an unknown id, another organization's id and an already revoked token
    // alike, so a second revoke returns false.
    return q.exec() > 0;
}

std::optional<Holder> findActive(Connection& db, const std::string& token)
{
    if (token.empty())
        return std::nullopt;
    // The token decides the organization; nothing the caller sends can.
    auto& q = db.prepare("SELECT t.id, t.organization_id, o.name, o.timezone, t.last_used_at,"
                         " o.is_active FROM assistant_tokens t JOIN organizations o ON o.id = t.organization_id"
                         " WHERE t.token_hash = ? AND t.revoked_at IS NULL");
    // Matching is by digest, so the plain text is never stored or compared. The UNIQUE token_hash
    // means at most one row matches.
    q.bind(1, tokenDigest(token));
    if (!q.executeStep())
        return std::nullopt;
    Holder h;
    h.tokenId = q.getColumn(0).getString();
    h.organizationId = q.getColumn(1).getString();
    h.organizationName = q.getColumn(2).getString();
    h.timezone = q.getColumn(3).getString();
    h.lastUsedAt = optionalInt(q, 4);
    // An is_active of 0 marks the organization suspended; any other value counts as active.
    h.organizationSuspended = q.getColumn(5).getInt() == 0;
    return h;
}

void noteUse(Connection& db, const Holder& holder, std::int64_t now)
{
    // With a last use at 100000 and now at 150000, the gap of 50000 is under 60000, so nothing is
    // written. At 160000 the gap equals 60000 and the write happens. A never-used token always
    // writes.
    if (holder.lastUsedAt && now - *holder.lastUsedAt < kUseResolutionMs)
        return;
    auto& q = db.prepare("UPDATE assistant_tokens SET last_used_at = ?"
                         " WHERE organization_id = ? AND id = ?");
    q.bind(1, now);
    q.bind(2, holder.organizationId);
    q.bind(3, holder.tokenId);
    q.exec();
}

} // namespace lumora::service::assistant::tokens
