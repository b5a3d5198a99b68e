/*
 * Builds the JSON answer that describes the signed-in person. It holds the user's basic fields,
 * every membership with its organization, and the photo version. When the request has an active
 * membership, it also holds the role, permissions, modules and employee record. The database is
 * used inside a single block, and the rest comes from the request context.
 */
#include "service/account/current_user.h"

#include "service/account/avatars.h"

#include <SQLiteCpp/Statement.h>

#include "service/http/request_context.h"

namespace lumora::service {

namespace {

nlohmann::json membershipsJson(Connection& db, const std::string& userId)
{
    // Orders memberships by creation time, with id breaking ties, so the list comes back in the
    // same order on each call.
    auto& q = db.prepare("SELECT o.id, o.name, o.timezone, r.name FROM memberships m"
                            " JOIN organizations o ON o.id = m.organization_id"
                            " JOIN roles r ON r.id = m.role_id"
                            " WHERE m.user_id = ? ORDER BY m.created_at, m.id");
    q.bind(1, userId);
    auto list = nlohmann::json::array();
    while (q.executeStep()) {
        // Each entry nests the organization's name and timezone under "organization".
        list.push_back({{"organizationId", q.getColumn(0).getString()},
                        {"organization",
                         {{"name", q.getColumn(1).getString()},
                          {"timezone", q.getColumn(2).getString()}}},
                        {"roleName", q.getColumn(3).getString()}});
    }
    return list;
}

} // namespace

nlohmann::json currentUserJson(const RequestContext& ctx)
{
    const auto& user = ctx.user();
    const Tenant* tenant = ctx.membership();
    // A disabled membership grants nothing; the client shows only its notice.
    const bool disabled = tenant && tenant->disabled();

    nlohmann::json me;
    me["user"] = {{"id", user.id}, {"email", user.email}, {"name", user.name}};
    me["disabled"] = disabled;
    // Null without an active membership, the organization's id otherwise.
    me["activeOrganizationId"] = tenant ? nlohmann::json(tenant->organizationId) : nullptr;
    me["platformOwner"] = user.platformOwner;
    {
        // The database handle lives only for this block.
        auto db = ctx.db();
        me["memberships"] = membershipsJson(*db, user.id);
        const auto photo = avatars::version(*db, user.id);
        // hasAvatar and avatarVersion come from one lookup: without a photo they are false and
        // null.
        me["profile"] = {{"displayName", user.displayName},
                         {"hasAvatar", photo.has_value()},
                         {"avatarVersion", photo ? nlohmann::json(*photo) : nlohmann::json()}};
    }
    if (tenant) {
        // The role is reported even for a disabled membership, while its permissions and modules
        // come back empty.
        me["role"] = {{"id", tenant->roleId}, {"name", tenant->roleName}, {"slug", tenant->roleSlug}};
        me["permissions"] = disabled ? nlohmann::json::array() : nlohmann::json(tenant->permissions);
        me["modules"] = disabled ? nlohmann::json::array() : nlohmann::json(tenant->modules);
    } else {
        me["role"] = nullptr;
        me["permissions"] = nlohmann::json::array();
        me["modules"] = nlohmann::json::array();
    }
    if (tenant && tenant->employee) {
        const auto& e = *tenant->employee;
        // An empty branchId becomes null in the answer.
        me["employee"] = {{"id", e.id},
                          {"branchId", e.branchId.empty() ? nlohmann::json() : nlohmann::json(e.branchId)},
                          {"attendanceRequired", e.attendanceRequired}};
    } else {
        me["employee"] = nullptr;
    }
    return me;
}

} // namespace lumora::service
