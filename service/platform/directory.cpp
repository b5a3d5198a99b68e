/*
 * Builds the console's directory of organizations and accounts from the database and shapes each
 * record as JSON. listOrganizations first gathers per-organization counts in three grouped queries
 * plus lastActiveDays, then walks the organizations once and looks each one up in those maps.
 * selectUsers is the single user query behind both searchUsers and findUser. organizationJson and
 * userJson turn the records into the console's field names, with absent values as null.
 */
#include "service/platform/directory.h"

#include "service/platform/activity_counts.h"
#include "service/store/values.h"

#include <map>

namespace lumora::service::platform {

namespace {

// Maps organization id to the second column. An organization with no matching rows gets no key,
// which the lookup in listOrganizations reads as 0.
std::map<std::string, int> countsPerOrganization(Connection& db, const char* sql)
{
    std::map<std::string, int> out;
    auto& q = db.prepare(sql);
    while (q.executeStep())
        out[q.getColumn(0).getString()] = q.getColumn(1).getInt();
    return out;
}

std::optional<std::string> optionalText(const SQLite::Column& column)
{
    // A NULL column becomes none instead of empty text.
    return column.isNull() ? std::nullopt : std::optional<std::string>(column.getString());
}

std::optional<std::int64_t> optionalInstant(const SQLite::Column& column)
{
    return column.isNull() ? std::nullopt : std::optional<std::int64_t>(column.getInt64());
}

// Turns an absent optional into JSON null, else into the value itself.
template <class T>
nlohmann::json orNull(const std::optional<T>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json();
}

// Works like orNull, but the instant is formatted with isoUtc.
nlohmann::json instantOrNull(const std::optional<std::int64_t>& value)
{
    return value ? nlohmann::json(isoUtc(*value)) : nlohmann::json();
}

} // namespace

std::vector<OrganizationRecord> listOrganizations(Connection& db, const PlatformScope& scope)
{
    // Each count covers only active rows: employees and memberships by status, branches by
    // is_active.
    const auto employees = countsPerOrganization(
        db, "SELECT organization_id, COUNT(*) FROM employees WHERE status = 'active'"
            " GROUP BY organization_id");
    const auto branches = countsPerOrganization(
        db, "SELECT organization_id, COUNT(*) FROM branches WHERE is_active = 1"
            " GROUP BY organization_id");
    const auto members = countsPerOrganization(
        db, "SELECT organization_id, COUNT(*) FROM memberships WHERE status = 'active'"
            " GROUP BY organization_id");
    const auto lastActive = lastActiveDays(db, scope);

    std::vector<OrganizationRecord> out;
    // updated_at falls back to created_at, so updatedAt always has a value, while suspended_at and
    // suspended_reason stay optional.
    auto& q = db.prepare(
        "SELECT id, name, is_active, plan, segment, subscription_status, employee_limit,"
        " branch_limit, created_at, COALESCE(updated_at, created_at), suspended_at,"
        " suspended_reason, timezone, locale FROM organizations"
        " ORDER BY created_at DESC, id DESC");
    // Each organization appears once, newest first, with ties ordered by id descending.
    while (q.executeStep()) {
        OrganizationRecord org;
        org.id = q.getColumn(0).getString();
        org.name = q.getColumn(1).getString();
        org.active = q.getColumn(2).getInt() != 0;
        org.plan = q.getColumn(3).getString();
        org.segment = q.getColumn(4).getString();
        org.subscriptionStatus = q.getColumn(5).getString();
        org.employeeLimit = q.getColumn(6).getInt();
        org.branchLimit = q.getColumn(7).getInt();
        org.createdAt = q.getColumn(8).getInt64();
        org.updatedAt = q.getColumn(9).getInt64();
        org.suspendedAt = optionalInstant(q.getColumn(10));
        org.suspendedReason = optionalText(q.getColumn(11));
        org.timezone = q.getColumn(12).getString();
        org.locale = q.getColumn(13).getString();
        // Looks the organization up in one of the maps above; 0 when it has no active rows of that
        // kind.
        const auto count = [&](const std::map<std::string, int>& counts) {
            const auto it = counts.find(org.id);
            return it == counts.end() ? 0 : it->second;
        };
        org.usage = {count(employees), count(branches), count(members)};
        // lastActive stays none when lastActiveDays has no entry for this organization.
        if (const auto it = lastActive.find(org.id); it != lastActive.end())
            org.lastActive = it->second;
        out.push_back(std::move(org));
    }
    return out;
}

nlohmann::json organizationJson(const OrganizationRecord& org)
{
    return {
        {"id", org.id},
        {"name", org.name},
        {"isActive", org.active},
        {"plan", org.plan},
        {"segment", org.segment},
        {"subscriptionStatus", org.subscriptionStatus},
        {"employeeLimit", org.employeeLimit},
        {"branchLimit", org.branchLimit},
        {"usage",
         {{"employees", org.usage.employees},
          {"branches", org.usage.branches},
          {"members", org.usage.members}}},
        {"createdAt", isoUtc(org.createdAt)},
        {"updatedAt", isoUtc(org.updatedAt)},
        {"lastActive", orNull(org.lastActive)},
        {"suspendedAt", instantOrNull(org.suspendedAt)},
        {"suspendedReason", orNull(org.suspendedReason)},
        {"timezone", org.timezone},
        {"locale", org.locale},
    };
}

namespace {

// One statement for the list and for a single account (?4), so both describe
// an account the same way.
std::vector<UserRecord> selectUsers(Connection& db, const std::optional<std::string>& text,
                                    const std::optional<std::string>& userId, int limit,
                                    std::int64_t now)
{
    // A member's organization is the one he works in now: the active one,
    // else the oldest membership.
    auto& q = db.prepare(
        "WITH chosen AS (SELECT u.id AS user_id, COALESCE("
        "  (SELECT m2.id FROM memberships m2 WHERE m2.user_id = u.id"
        "   AND m2.organization_id = u.active_organization_id),"
        "  (SELECT m3.id FROM memberships m3 WHERE m3.user_id = u.id"
        "   ORDER BY m3.created_at LIMIT 1)) AS membership_id FROM users u)"
        " SELECT u.id, CASE WHEN u.display_name <> '' THEN u.display_name ELSE u.name END,"
        " u.email, u.platform_owner, m.organization_id, o.name, r.slug, m.status,"
        " u.created_at, u.last_seen_at,"
        " (SELECT COUNT(*) FROM sessions s WHERE s.user_id = u.id AND s.revoked_at IS NULL"
        "   AND s.expires_at > ?2)"
        " FROM users u JOIN chosen c ON c.user_id = u.id"
        " LEFT JOIN memberships m ON m.id = c.membership_id"
        " LEFT JOIN organizations o ON o.id = m.organization_id"
        " LEFT JOIN roles r ON r.id = m.role_id"
        " WHERE (?1 IS NULL OR instr(lower(u.name), lower(?1)) > 0"
        "   OR instr(lower(u.display_name), lower(?1)) > 0"
        "   OR instr(lower(u.email), lower(?1)) > 0)"
        " AND (?4 IS NULL OR u.id = ?4)"
        " ORDER BY u.created_at DESC, u.id DESC LIMIT ?3");
    // A missing text binds NULL, which makes the search condition true for every account.
    if (text)
        q.bind(1, *text);
    else
        q.bind(1);
    // now decides which sessions count: not revoked and expiring after now.
    q.bind(2, static_cast<std::int64_t>(now));
    // limit is bound on every call; findUser passes 1 because ?4 matches by id.
    q.bind(3, limit);
    if (userId)
        q.bind(4, *userId);
    else
        q.bind(4);
    std::vector<UserRecord> out;
    while (q.executeStep()) {
        UserRecord user;
        user.id = q.getColumn(0).getString();
        user.displayName = q.getColumn(1).getString();
        user.email = q.getColumn(2).getString();
        // A user without any membership has a NULL membership_id in chosen, so the left joins
        // leave organization, role and status empty.
        user.organizationId = optionalText(q.getColumn(4));
        user.organizationName = optionalText(q.getColumn(5));
        user.role = optionalText(q.getColumn(6));
        user.membershipStatus = optionalText(q.getColumn(7));
        // Platform ownership wins over membership, so an owner is "owner" even with an
        // organization. Otherwise a chosen organization makes "member" and none makes "orphan".
        user.kind = q.getColumn(3).getInt() ? "owner" : user.organizationId ? "member" : "orphan";
        user.createdAt = q.getColumn(8).getInt64();
        user.lastSeenAt = optionalInstant(q.getColumn(9));
        user.activeSessions = q.getColumn(10).getInt();
        out.push_back(std::move(user));
    }
    return out;
}

} // namespace

std::vector<UserRecord> searchUsers(Connection& db, const PlatformScope&,
                                    const std::optional<std::string>& text, int limit,
                                    std::int64_t now)
{
    return selectUsers(db, text, std::nullopt, limit, now);
}

// Asks the shared query for at most one row matching the id; an empty result means no such
// account.
std::optional<UserRecord> findUser(Connection& db, const PlatformScope&, const std::string& userId,
                                   std::int64_t now)
{
    auto found = selectUsers(db, std::nullopt, userId, 1, now);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

nlohmann::json userJson(const UserRecord& user)
{
    nlohmann::json organization;
    // organization is null for an account with no chosen membership. A membership whose
    // organization row is missing still yields its id, with an empty name.
    if (user.organizationId)
        organization = {{"id", *user.organizationId}, {"name", user.organizationName.value_or("")}};
    // An empty e-mail is sent as null rather than as an empty string.
    return {
        {"userId", user.id},
        {"displayName", user.displayName},
        {"email", user.email.empty() ? nlohmann::json() : nlohmann::json(user.email)},
        {"kind", user.kind},
        {"organization", organization},
        {"membershipRole", orNull(user.role)},
        {"membershipStatus", orNull(user.membershipStatus)},
        {"createdAt", isoUtc(user.createdAt)},
        {"lastSeenAt", instantOrNull(user.lastSeenAt)},
        {"activeSessions", user.activeSessions},
    };
}

} // namespace lumora::service::platform
