/*
 * Registers the organization routes: creating an organization during onboarding, reading the
 * active one with its branches, and renaming it. Creation is a Change whose parser checks the
 * caller and the body before createOrganization writes; the write itself is a single transaction
 * inside organizations::createWithOwner. Reading needs only membership. Renaming requires
 * organization.manage and writes the new name and its audit entry in one immediate transaction.
 */
#include "service/organization/organization_routes.h"

#include "service/audit/audit_log.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/organization/organizations.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service {

namespace {

// A new organization with the caller as its owner.
struct NewOrganization
{
    std::string name;
    std::string timezone;
    std::string ownerName;
};

NewOrganization readNewOrganization(RequestContext& ctx)
{
    const auto& user = ctx.user();
    // Platform owners may not create an organization, which would make them a member of one.
    if (user.platformOwner)
        throw forbidden("Pengelola layanan tidak bisa sekaligus jadi anggota usaha.");
    if (ctx.membershipDisabled())
        // Starting a new organization must not be a way around being disabled.
        throw ApiError(403, "ACCOUNT_DISABLED", "Akun dinonaktifkan. Hubungi Owner.");

    // The name is trimmed before its length is checked. The timezone is not trimmed, so it must
    // match one of the three zone names exactly.
    const std::string name = trimmed(textField(ctx.body(), "name"));
    const std::string timezone = textField(ctx.body(), "timezone");
    // The same 2 to 100 bound is enforced again in renameOrganization.
    if (characterCount(name) < 2)
        throw validationError("Nama usaha minimal 2 huruf.");
    if (characterCount(name) > 100)
        throw validationError("Nama usaha maksimal 100 huruf.");
    if (!organizations::isSupportedTimezone(timezone))
        throw validationError("Zona waktu harus Asia/Jakarta, Asia/Makassar, atau Asia/Jayapura.");
    // The owner's employee name falls back to user.name when the display name is empty.
    return {name, timezone, user.displayName.empty() ? user.name : user.displayName};
}

Reply createOrganization(RequestContext& ctx, const NewOrganization& in)
{
    std::string id;
    {
        auto db = ctx.db();
        id = organizations::createWithOwner(*db, in.name, in.timezone, ctx.user().id, in.ownerName,
                                            ctx.now());
    }
    return Reply::json(
        {{"organization", {{"id", id}, {"name", in.name}, {"timezone", in.timezone}}}}, 201);
}

Reply currentOrganization(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    const Tenant& tenant = member.tenant();
    auto branches = nlohmann::json::array();
    {
        auto db = ctx.db();
        for (const auto& b : organizations::branches(*db, member.scope()))
            branches.push_back({{"id", b.id},
                                {"name", b.name},
                                {"timezone", b.timezone},
                                {"isActive", b.active}});
    }
    // Name and timezone come from the member's tenant, while branches come from a fresh query.
    return Reply::json({{"id", tenant.organizationId},
                        {"name", tenant.organizationName},
                        {"timezone", tenant.timezone},
                        {"branches", branches}});
}

Reply renameOrganization(RequestContext& ctx)
{
    const Member member = requirePermission(ctx, "organization.manage");
    const std::string name = trimmed(textField(ctx.body(), "name"));
    if (characterCount(name) < 2)
        throw validationError("Nama usaha minimal 2 huruf.");
    if (characterCount(name) > 100)
        throw validationError("Nama usaha maksimal 100 huruf.");
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const std::string& id = member.scope().organizationId();
    organizations::rename(*db, member.scope(), name);
    // The old name is taken from the tenant that was loaded before the update, so the audit entry
    // records both the before and after values.
    audit::record(*db, member, ctx.now(),
                  {"organization.update", "organization", id, std::nullopt,
                   {{"name", member.tenant().organizationName}}, {{"name", name}}, nullptr});
    tx.commit();
    return Reply::json({{"id", member.scope().organizationId()}, {"name", name}});
}

} // namespace

void registerOrganizationRoutes(Router& router, Services& services)
{
    (void)services;
    router.post("/api/organizations", Change{readNewOrganization, createOrganization});
    router.get("/api/organizations/current", currentOrganization);
    router.patch("/api/organizations/current", renameOrganization);
}

} // namespace lumora::service
