#include "service/assistant/token_routes.h"

#include "service/assistant/token_rules.h"
#include "service/audit/audit_log.h"
#include "service/assistant/tokens.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/organization/catalog.h"
#include "service/store/values.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service::assistant {

namespace {

// Revoked tokens stay listed for a while so the owner can see what was cut
// off; older ones are of no use to anyone.
constexpr int kListLimit = 50;

nlohmann::json instantOrNull(const std::optional<std::int64_t>& at)
{
    return at ? nlohmann::json(isoUtc(*at)) : nlohmann::json(nullptr);
}

// Assistant access reads the whole organization, so only its owner (the
// admin role that also manages roles) hands it out; operators never do.
Member requireTokenManager(const RequestContext& ctx)
{
    Member member = requirePermission(ctx, "role.manage");
    if (member.tenant().roleSlug != catalog::kOwnerSlug || ctx.user().platformOwner)
        throw forbidden("Hanya Owner yang bisa mengatur token asisten AI.");
    return member;
}

Reply listTokens(RequestContext& ctx)
{
    const Member member = requireTokenManager(ctx);
    auto db = ctx.db();
    auto out = nlohmann::json::array();
    for (const auto& t : tokens::list(*db, member.scope(), kListLimit))
        out.push_back({{"id", t.id},
                       {"name", t.name},
                       {"prefix", t.prefix},
                       {"createdAt", isoUtc(t.createdAt)},
                       {"lastUsedAt", instantOrNull(t.lastUsedAt)},
                       {"revokedAt", instantOrNull(t.revokedAt)}});
    return Reply::json({{"tokens", out}});
}

struct NewTokenInput
{
    Member member;
    std::string name;
};

NewTokenInput readNewToken(RequestContext& ctx)
{
    NewTokenInput in{requireTokenManager(ctx), trimmed(textField(ctx.body(), "name"))};
    if (const std::string problem = nameProblem(in.name); !problem.empty())
        throw validationError(problem);
    return in;
}

Reply createToken(RequestContext& ctx, const NewTokenInput& in)
{
    const std::string token = newAssistantToken();
    auto db = ctx.db();
    // Counted and written under one write lock, so two owners pressing at
    // once cannot both take the fifth place.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    if (const std::string problem = limitProblem(tokens::activeCount(*db, in.member.scope()));
        !problem.empty())
        throw conflict("TOKEN_LIMIT", problem);
    const std::string id = tokens::insert(
        *db, in.member.scope(), {in.name, token, in.member.userId(), ctx.now()});
    // The history names the token by its prefix; the secret itself is never kept.
    audit::record(*db, in.member, ctx.now(),
                  {"assistant.token_create", "assistant_token", id, std::nullopt, nullptr,
                   {{"name", in.name}, {"prefix", prefixOf(token)}}, nullptr});
    tx.commit();
    return Reply::json(
        {{"id", id}, {"name", in.name}, {"prefix", prefixOf(token)}, {"token", token}}, 201);
}

struct Revocation
{
    Member member;
    std::string id;
};

Revocation readRevocation(RequestContext& ctx)
{
    return {requireTokenManager(ctx), ctx.pathPart(1)};
}

Reply revokeToken(RequestContext& ctx, const Revocation& in)
{
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    if (!tokens::revoke(*db, in.member.scope(), in.id, ctx.now()))
        throw notFound("Token tidak ditemukan atau sudah dicabut.");
    audit::record(*db, in.member, ctx.now(),
                  {"assistant.token_revoke", "assistant_token", in.id, std::nullopt,
                   {{"revoked", false}}, {{"revoked", true}}, nullptr});
    tx.commit();
    return Reply::json({{"ok", true}});
}

} // namespace

void registerTokenRoutes(Router& router)
{
    router.get("/api/mcp/tokens", listTokens);
    router.post("/api/mcp/tokens", Change{readNewToken, createToken});
    router.del("/api/mcp/tokens/([^/]+)", Change{readRevocation, revokeToken});
}

} // namespace lumora::service::assistant
