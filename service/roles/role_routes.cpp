/*
 * Serves the roles editor over HTTP with one list route and four changing routes. Each change is
 * split into a reader, which checks the permission and validates the body, and a handler, which
 * writes. Every handler opens an IMMEDIATE transaction, rereads the saved role and writes. Where
 * the lists change, it checks that someone can still manage roles. It then records an audit entry
 * with before and after JSON and commits last. A throw before commit leaves the SQLiteCpp
 * transaction uncommitted, so it is rolled back when destroyed and nothing of the change is kept.
 */
#include "service/roles/role_routes.h"

#include "service/audit/audit_log.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/organization/catalog.h"
#include "service/roles/rules.h"
#include "service/roles/store.h"

#include <SQLiteCpp/Transaction.h>
#include <algorithm>

namespace lumora::service {

namespace {

using roles::store::Role;

const char* const kNotFound = "Peran tidak ditemukan.";

// The lists go out in the catalogue order the store returns them in. Modules are sent under the
// key visible, the same key readChange reads back.
nlohmann::json roleJson(const Role& r)
{
    return {{"id", r.id},
            {"name", r.name},
            {"slug", r.slug},
            {"isSystem", r.isSystem},
            {"memberCount", r.memberCount},
            {"permissions", r.permissions},
            {"visible", r.modules},
            {"assignable", r.assignable}};
}

// Built fresh for every list request, in the catalogue's own order. Each module entry is an object
// holding only its key.
nlohmann::json catalogJson()
{
    auto modules = nlohmann::json::array();
    for (const auto& key : catalog::modules())
        modules.push_back({{"key", key}});
    auto permissions = nlohmann::json::array();
    for (const auto& p : catalog::permissions())
        permissions.push_back({{"key", p.key}, {"group", p.group}});
    return {{"modules", modules}, {"permissions", permissions}};
}

// The editor is open to those who manage roles and, read-only, to those
// whose role shows it.
Member requireRoleReader(const RequestContext& ctx)
{
    // binary_search assumes the tenant's module list is kept sorted. A member passes by holding
    // the manage permission or by the tenant showing the roles module.
    const Member member = requireMember(ctx);
    const auto& modules = member.tenant().modules;
    if (!member.holds(roles::kManagePermission) &&
        !std::binary_search(modules.begin(), modules.end(), std::string(roles::kRolesModule)))
        throw forbidden("Kamu tidak punya akses ke peran.");
    return member;
}

Reply listRoles(RequestContext& ctx)
{
    const Member member = requireRoleReader(ctx);
    auto list = nlohmann::json::array();
    {
        // The connection handle lives only for the read and is gone before the catalogue and reply
        // are built.
        auto db = ctx.db();
        for (const auto& r : roles::store::list(*db, member.scope()))
            list.push_back(roleJson(r));
    }
    return Reply::json({{"roles", list}, {"catalog", catalogJson()}});
}

// A change that would leave nobody able to open the editor and change roles
// is undone before it is kept.
void refuseLockout(Connection& db, const TenantScope& scope)
{
    // This runs inside the open transaction after the write, so the count already sees the new
    // lists. A count of zero throws, and the uncommitted transaction then undoes the write.
    if (roles::store::activeMembersWith(db, scope, roles::kManagePermission,
                                        roles::kRolesModule) == 0)
        throw conflict("LAST_ROLE_MANAGER",
                       "Tidak bisa: setidaknya satu anggota aktif harus tetap bisa membuka dan "
                       "mengatur peran.");
}

Role savedRole(Connection& db, const TenantScope& scope, const std::string& id)
{
    return orNotFound(roles::store::find(db, scope, id), kNotFound);
}

struct NewRole
{
    Member member;
    std::string name;
};

NewRole readNewRole(RequestContext& ctx)
{
    const Member member = requirePermission(ctx, roles::kManagePermission);
    // The name is checked before the handler opens any transaction, so a bad name never touches
    // the database.
    const roles::NameCheck check = roles::checkName(textField(ctx.body(), "name"));
    if (!check.name)
        throw validationError(check.message);
    return {member, *check.name};
}

Reply createRole(RequestContext& ctx, const NewRole& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    // IMMEDIATE takes SQLite's write lock at the start, so no other writer can slip in between the
    // reread and the writes.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // A new role starts with no permissions and the custom start modules. It is reread so the
    // reply and audit show the stored form, with no before state.
    const std::string id =
        roles::store::insertCustom(*db, scope, in.name, roles::customStartModules(), ctx.now());
    const nlohmann::json role = roleJson(savedRole(*db, scope, id));
    audit::record(*db, in.member, ctx.now(),
                  {"role.create", "role", id, std::nullopt, nullptr, role, nullptr});
    tx.commit();
    // 201 marks the created role; the body matches the shape of the other role replies.
    return Reply::json({{"role", role}}, 201);
}

struct RoleChange
{
    Member member;
    std::string roleId;
    std::optional<std::string> name;
    std::optional<std::vector<std::string>> permissions;
    std::optional<std::vector<std::string>> modules;
};

RoleChange readChange(RequestContext& ctx)
{
    // The role id is the one path segment the route pattern captures. The three optional fields
    // stay empty unless the body sends them.
    RoleChange in{requirePermission(ctx, roles::kManagePermission), ctx.pathPart(1), {}, {}, {}};
    const nlohmann::json& body = ctx.body();
    if (body.contains("name")) {
        const roles::NameCheck check = roles::checkName(textField(body, "name"));
        if (!check.name)
            throw validationError(check.message);
        in.name = check.name;
    }
    if (body.contains("permissions")) {
        roles::KeyListCheck check = roles::checkPermissionList(body["permissions"]);
        if (!check.keys)
            throw validationError(check.message);
        in.permissions = std::move(check.keys);
    }
    if (body.contains("visible")) {
        roles::KeyListCheck check = roles::checkModuleList(body["visible"]);
        if (!check.keys)
            throw validationError(check.message);
        in.modules = std::move(check.keys);
    }
    // A body with none of name, permissions or visible, including one with only unknown fields, is
    // refused rather than treated as a no-op.
    if (!in.name && !in.permissions && !in.modules)
        throw validationError("Tidak ada yang diubah.");
    return in;
}

Reply changeRole(RequestContext& ctx, const RoleChange& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const Role before = savedRole(*db, scope, in.roleId);
    // Sending the saved name does not count as a rename, so a built-in role may be sent its own
    // name without error.
    const bool renamed = in.name && *in.name != before.name;
    if (renamed && before.isSystem)
        throw validationError("Nama peran bawaan tidak bisa diubah.");
    // A list that is not sent falls back to the saved one. Both sides are in catalogue order, so
    // != compares content, not sending order.
    const auto& permissions = in.permissions ? *in.permissions : before.permissions;
    const auto& modules = in.modules ? *in.modules : before.modules;
    const bool listsChanged = permissions != before.permissions || modules != before.modules;
    // When nothing differs, the current role is returned with no write and no audit entry. The
    // transaction closes with nothing in it.
    if (!renamed && !listsChanged)
        return Reply::json({{"role", roleJson(before)}});

    if (renamed)
        roles::store::rename(*db, scope, before.id, *in.name);
    if (listsChanged) {
        roles::store::replaceLists(*db, scope, before.id, permissions, modules);
        // A rename alone cannot change who manages roles, so the lockout check runs only when the
        // lists changed.
        refuseLockout(*db, scope);
    }
    const nlohmann::json after = roleJson(savedRole(*db, scope, before.id));
    audit::record(*db, in.member, ctx.now(),
                  {listsChanged ? "role.permissions" : "role.update", "role", before.id,
                   std::nullopt, roleJson(before), after, nullptr});
    tx.commit();
    return Reply::json({{"role", after}});
}

struct RoleAction
{
    Member member;
    std::string roleId;
};

RoleAction readRoleAction(RequestContext& ctx)
{
    return {requirePermission(ctx, roles::kManagePermission), ctx.pathPart(1)};
}

// Back to the template's lists; a custom role goes back to what it started with.
Reply resetRole(RequestContext& ctx, const RoleAction& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const Role before = savedRole(*db, scope, in.roleId);
    std::vector<std::string> permissions;
    std::vector<std::string> modules = roles::customStartModules();
    // A built-in role whose slug has a template takes the template's lists. A custom role, or a
    // built-in one without a template, gets no permissions and the start modules.
    if (const auto* t = before.isSystem ? catalog::roleTemplate(before.slug) : nullptr) {
        permissions = t->permissions;
        modules = t->modules;
    }
    roles::store::replaceLists(*db, scope, before.id, permissions, modules);
    // Resetting the role that carries management can remove the last manager, so the reset is
    // refused then.
    refuseLockout(*db, scope);
    const Role after = savedRole(*db, scope, before.id);
    // An audit entry is written only if the reset really changed a list, and its extra data marks
    // it as a reset.
    if (after.permissions != before.permissions || after.modules != before.modules)
        audit::record(*db, in.member, ctx.now(),
                      {"role.permissions", "role", before.id, std::nullopt, roleJson(before),
                       roleJson(after), {{"reset", true}}});
    tx.commit();
    return Reply::json({{"role", roleJson(after)}});
}

Reply deleteRole(RequestContext& ctx, const RoleAction& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const Role role = savedRole(*db, scope, in.roleId);
    if (role.isSystem)
        throw conflict("SYSTEM_ROLE", "Peran bawaan tidak bisa dihapus.");
    // memberCount also counts employees without a login, so a role held only by such employees is
    // still refused. A role with a count of zero holds no membership, so deleting it cannot lower
    // the manager count, and no lockout check is needed.
    if (role.memberCount > 0)
        throw conflict("ROLE_IN_USE", "Peran ini masih punya anggota. Pindahkan anggotanya dulu.");
    roles::store::remove(*db, scope, role.id);
    audit::record(*db, in.member, ctx.now(),
                  {"role.delete", "role", role.id, std::nullopt, roleJson(role), nullptr, nullptr});
    tx.commit();
    return Reply::json({{"ok", true}});
}

} // namespace

void registerRoleRoutes(Router& router, Services& services)
{
    (void)services;
    // Matches one path segment with no slash in it.
    const std::string id = "([^/]+)";
    router.get("/api/roles", listRoles);
    // Each Change pairs a reader with the handler that writes.
    router.post("/api/roles", Change{readNewRole, createRole});
    router.patch("/api/roles/" + id, Change{readChange, changeRole});
    router.post("/api/roles/" + id + "/reset", Change{readRoleAction, resetRole});
    router.del("/api/roles/" + id, Change{readRoleAction, deleteRole});
}

} // namespace lumora::service
