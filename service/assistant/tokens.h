#pragma once

#include "service/store/database.h"
#include "service/store/tenant_scope.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Assistant tokens as stored: the digest, never the token. Every query that
// lists or changes them is limited to one organization.
namespace lumora::service::assistant::tokens {

struct Token
{
    std::string id;
    std::string name;
    std::string prefix;
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> lastUsedAt;
    std::optional<std::int64_t> revokedAt;
};

// Newest first; revoked ones included (at most `limit` rows in all).
std::vector<Token> list(Connection& db, const TenantScope& scope, int limit);

int activeCount(Connection& db, const TenantScope& scope);

struct NewToken
{
    std::string name;
    std::string token; // hashed here, never stored as it is
    std::string createdBy;
    std::int64_t createdAt = 0;
};
std::string insert(Connection& db, const TenantScope& scope, const NewToken& token);

// False when there is no active token with that id in the organization.
bool revoke(Connection& db, const TenantScope& scope, const std::string& id, std::int64_t now);

// The active token the text belongs to, with its organization: how an
// assistant's request learns whose data it may read.
struct Holder
{
    std::string tokenId;
    std::string organizationId;
    std::string organizationName;
    std::string timezone;
    std::optional<std::int64_t> lastUsedAt;
    bool organizationSuspended = false;
};
std::optional<Holder> findActive(Connection& db, const std::string& token);

// Notes a use; written at most once a minute per token, so an assistant's
// burst of reads does not turn into a burst of writes.
void noteUse(Connection& db, const Holder& holder, std::int64_t now);

} // namespace lumora::service::assistant::tokens
