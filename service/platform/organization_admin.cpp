/*
 * Builds the console's read-only views of one organization and performs its activate and delete
 * writes. Per-day activity is gathered into a map keyed by local date, then walked day by day so
 * days without records still appear, as zeros. Several queries test hasTable first and fall back
 * to zero or empty results when the table is absent. The writes use the Connection they are given
 * and leave logging to the caller.
 */
#include "service/platform/organization_admin.h"

#include "service/platform/activity_counts.h"
#include "service/store/calendar.h"
#include "service/store/values.h"

#include <map>

namespace lumora::service::platform {

namespace {

// A window of 30 days counting today, so it starts 29 days back.
constexpr int kInsightDays = 30;

int countOf(Connection& db, const std::string& sql, const std::string& organizationId)
{
    auto& q = db.prepare(sql);
    q.bind(1, organizationId);
    return q.executeStep() ? q.getColumn(0).getInt() : 0;
}

// Rows of "day, count" for the organization between two days.
void collectDays(Connection& db, const std::string& sql, const std::string& organizationId,
                 const std::string& from, const std::string& to, std::map<std::string, DayCounts>& out,
                 int DayCounts::*field)
{
    auto& q = db.prepare(sql);
    q.bind(1, organizationId);
    q.bind(2, from);
    q.bind(3, to);
    // The member pointer picks which DayCounts field the counts add to, so the three sources share
    // one map; operator[] creates a value-initialized entry for a day seen first here.
    while (q.executeStep())
        out[q.getColumn(0).getString()].*field += q.getColumn(1).getInt();
}

std::map<std::string, DayCounts> organizationDays(Connection& db, const std::string& organizationId,
                                                  const std::string& from, const std::string& to)
{
    std::map<std::string, DayCounts> days;
    // Same notion of activity as the console's overview: clock-ins, posted
    // till transactions and jobs recorded.
    collectDays(db,
                "SELECT local_date, COUNT(*) FROM attendance_records WHERE organization_id = ?1"
                " AND local_date BETWEEN ?2 AND ?3 AND clock_in_at IS NOT NULL GROUP BY local_date",
                organizationId, from, to, days, &DayCounts::attendance);
    collectDays(db,
                "SELECT local_date, COUNT(*) FROM transactions WHERE organization_id = ?1"
                " AND local_date BETWEEN ?2 AND ?3 AND status = 'posted' GROUP BY local_date",
                organizationId, from, to, days, &DayCounts::transactions);
    // Only jobs is tested for existence; when that table is absent, every day's jobs count stays
    // zero.
    if (hasTable(db, "jobs"))
        collectDays(db,
                    "SELECT local_date, COUNT(*) FROM jobs WHERE organization_id = ?1"
                    " AND local_date BETWEEN ?2 AND ?3 GROUP BY local_date",
                    organizationId, from, to, days, &DayCounts::jobs);
    return days;
}

int tableCount(Connection& db, const char* table, const std::string& organizationId)
{
    if (!hasTable(db, table))
        return 0;
    // The table name is spliced into the SQL text because a table name can't be a bound parameter;
    // the callers here pass literal names.
    return countOf(db, std::string("SELECT COUNT(*) FROM ") + table + " WHERE organization_id = ?",
                   organizationId);
}

nlohmann::json optionalInstantJson(const SQLite::Column& column)
{
    return column.isNull() ? nlohmann::json() : nlohmann::json(isoUtc(column.getInt64()));
}

} // namespace

std::optional<OrganizationRecord> findOrganization(Connection& db, const PlatformScope& scope,
                                                   const std::string& organizationId)
{
    // Finds the organization by scanning the full listOrganizations result, so the record carries
    // what that list computes, such as usage and lastActive; no match gives nullopt.
    for (OrganizationRecord& org : listOrganizations(db, scope))
        if (org.id == organizationId)
            return std::move(org);
    return std::nullopt;
}

nlohmann::json insightsJson(Connection& db, const PlatformScope&, const OrganizationRecord& org,
                            const std::string& today)
{
    // -(30 - 1) = -29, so from and today bound 30 days inclusive, matching the BETWEEN in the day
    // queries.
    const std::string from = addDays(today, -(kInsightDays - 1));
    const auto days = organizationDays(db, org.id, from, today);
    DayCounts last30;
    auto series = nlohmann::json::array();
    // Day strings are compared with <=, just as BETWEEN compares them in the queries; each day
    // gets one series point, with zero counts when the map has no entry, and the sums make last30.
    for (std::string day = from; day <= today; day = addDays(day, 1)) {
        const auto it = days.find(day);
        const DayCounts c = it == days.end() ? DayCounts{} : it->second;
        last30.attendance += c.attendance;
        last30.jobs += c.jobs;
        last30.transactions += c.transactions;
        series.push_back({{"date", day}, {"attendance", c.attendance}, {"jobs", c.jobs},
                          {"transactions", c.transactions}});
    }

    auto roles = nlohmann::json::array();
    // Counts members per role slug, whatever their membership status; the inner join drops
    // memberships whose role_id has no roles row. The largest groups come first, with slug
    // breaking ties.
    auto& r = db.prepare("SELECT r.slug, COUNT(*) FROM memberships m JOIN roles r ON r.id = m.role_id"
                         " WHERE m.organization_id = ? GROUP BY r.slug ORDER BY COUNT(*) DESC, r.slug");
    r.bind(1, org.id);
    while (r.executeStep())
        roles.push_back({{"role", r.getColumn(0).getString()}, {"count", r.getColumn(1).getInt()}});

    auto branches = nlohmann::json::array();
    // The subquery counts only active employees assigned to that branch; it is column 5, while
    // column 4 is the creation time, and the loop below reads them out of order.
    auto& b = db.prepare("SELECT b.id, b.name, b.timezone, b.is_active, b.created_at,"
                         " (SELECT COUNT(*) FROM employees e WHERE e.organization_id = b.organization_id"
                         "  AND e.branch_id = b.id AND e.status = 'active')"
                         " FROM branches b WHERE b.organization_id = ? ORDER BY b.created_at, b.id");
    b.bind(1, org.id);
    while (b.executeStep())
        branches.push_back({{"id", b.getColumn(0).getString()},
                            {"name", b.getColumn(1).getString()},
                            {"timezone", b.getColumn(2).getString()},
                            {"isActive", b.getColumn(3).getInt() != 0},
                            {"employees", b.getColumn(5).getInt()},
                            {"createdAt", isoUtc(b.getColumn(4).getInt64())}});

    // employeesActive reuses the figure already on the record, while employees counts every
    // employees row of the organization; tables that are absent give 0.
    return {
        {"lastActive", org.lastActive ? nlohmann::json(*org.lastActive) : nlohmann::json()},
        {"last30",
         {{"attendance", last30.attendance}, {"jobs", last30.jobs}, {"transactions", last30.transactions}}},
        {"series", series},
        {"roles", roles},
        {"totals",
         {{"employees", tableCount(db, "employees", org.id)},
          {"employeesActive", org.usage.employees},
          {"attendance", tableCount(db, "attendance_records", org.id)},
          {"jobs", tableCount(db, "jobs", org.id)},
          {"cashAdvances", tableCount(db, "cash_advances", org.id)},
          {"transactions", tableCount(db, "transactions", org.id)},
          {"payrollPeriods", tableCount(db, "payroll_periods", org.id)}}},
        {"branches", branches},
    };
}

nlohmann::json membersJson(Connection& db, const PlatformScope&, const std::string& organizationId)
{
    auto users = nlohmann::json::array();
    // NULLIF turns an empty display name into NULL so COALESCE falls back to name. The LEFT JOIN
    // keeps members whose role is gone, giving a null role, and lastSeenAt is the newest
    // last_active_at across all of the user's sessions, or null when there are none.
    auto& q = db.prepare(
        "SELECT u.id, COALESCE(NULLIF(u.display_name, ''), u.name), u.email, r.slug, m.status,"
        " (SELECT MAX(s.last_active_at) FROM sessions s WHERE s.user_id = u.id)"
        " FROM memberships m JOIN users u ON u.id = m.user_id"
        " LEFT JOIN roles r ON r.id = m.role_id"
        " WHERE m.organization_id = ? ORDER BY m.created_at, u.id");
    q.bind(1, organizationId);
    while (q.executeStep())
        users.push_back({{"userId", q.getColumn(0).getString()},
                         {"displayName", q.getColumn(1).getString()},
                         {"email", q.getColumn(2).getString()},
                         {"membershipRole", q.getColumn(3).isNull() ? nlohmann::json() : nlohmann::json(q.getColumn(3).getString())},
                         {"membershipStatus", q.getColumn(4).getString()},
                         {"lastSeenAt", optionalInstantJson(q.getColumn(5))}});
    return users;
}

OrgActivityPage organizationActivity(Connection& db, const PlatformScope&, const std::string& organizationId,
                                     const std::optional<Cursor>& before, int limit)
{
    OrgActivityPage page;
    // With no audit_logs table the result is an empty page with no next cursor.
    if (!hasTable(db, "audit_logs"))
        return page;
    // Keyset paging: without a cursor ?2 is NULL and every row qualifies; with one, only rows
    // strictly before (at, id) in the (created_at, id) order. Example: cursor (1000, "b") admits
    // rows at 999, and at 1000 only ids below "b".
    auto& q = db.prepare(
        "SELECT id, action, COALESCE(actor_display_name, ''), entity_type, created_at FROM audit_logs"
        " WHERE organization_id = ?1 AND (?2 IS NULL OR created_at < ?2 OR (created_at = ?2 AND id < ?3))"
        " ORDER BY created_at DESC, id DESC LIMIT ?4");
    q.bind(1, organizationId);
    if (before) {
        q.bind(2, static_cast<std::int64_t>(before->at));
        q.bind(3, before->id);
    } else {
        q.bind(2);
        q.bind(3);
    }
    // One row more than the page is fetched only to learn whether another page exists.
    q.bind(4, limit + 1);
    int rows = 0;
    while (q.executeStep()) {
        const std::int64_t at = q.getColumn(4).getInt64();
        const std::string id = q.getColumn(0).getString();
        // When the extra row arrives, the cursor comes from the last kept entry, not from this
        // row, because the next query asks for rows strictly before it. With limit 30, row 31 sets
        // next from row 30 and is dropped.
        if (++rows > limit) {
            const auto& last = page.entries.back();
            page.next = Cursor{last.at("_at").get<std::int64_t>(), last.at("id").get<std::string>()};
            break;
        }
        page.entries.push_back({{"id", id},
                                {"action", q.getColumn(1).getString()},
                                {"actor", {{"displayName", q.getColumn(2).getString()}}},
                                {"entityType", q.getColumn(3).getString()},
                                {"createdAt", isoUtc(at)},
                                {"_at", at}});
    }
    // _at held the raw instant only for building the cursor, so it is stripped before the entries
    // are returned.
    for (auto& entry : page.entries)
        entry.erase("_at");
    return page;
}

nlohmann::json storageJson(Connection& db, const PlatformScope&, const std::string& organizationId)
{
    struct Size
    {
        std::int64_t bytes = 0;
        int objects = 0;
    };
    // A missing table reports zero bytes and zero objects; bytes are the summed length() of each
    // stored blob, 0 when there are none.
    const auto measure = [&](const char* table, const char* sql) {
        Size s;
        if (!hasTable(db, table))
            return s;
        auto& q = db.prepare(sql);
        q.bind(1, organizationId);
        if (q.executeStep()) {
            s.objects = q.getColumn(0).getInt();
            s.bytes = q.getColumn(1).getInt64();
        }
        return s;
    };
    const Size selfie = measure("attendance_selfies",
                                "SELECT COUNT(*), COALESCE(SUM(length(bytes)), 0) FROM attendance_selfies"
                                " WHERE organization_id = ?");
    const Size receipt = measure("job_receipts",
                                 "SELECT COUNT(*), COALESCE(SUM(length(bytes)), 0) FROM job_receipts"
                                 " WHERE organization_id = ?");
    // Members' profile photos are the organization's other files; a business
    // has no logo of its own yet.
    const Size other = measure("user_avatars",
                               "SELECT COUNT(*), COALESCE(SUM(length(a.bytes)), 0) FROM user_avatars a"
                               " JOIN memberships m ON m.user_id = a.user_id WHERE m.organization_id = ?");
    const auto part = [](const Size& s) { return nlohmann::json{{"bytes", s.bytes}, {"objects", s.objects}}; };
    // truncated is always false here and logo is always a zero entry; the total adds only the
    // three measured categories.
    return {{"bytes", selfie.bytes + receipt.bytes + other.bytes},
            {"objects", selfie.objects + receipt.objects + other.objects},
            {"truncated", false},
            {"byCategory",
             {{"selfie", part(selfie)}, {"receipt", part(receipt)}, {"logo", part({})}, {"other", part(other)}}}};
}

void activate(Connection& db, const PlatformScope&, const std::string& organizationId, std::int64_t now)
{
    // Clears both suspension fields along with setting is_active; an unknown id updates no row and
    // raises no error.
    auto& q = db.prepare("UPDATE organizations SET is_active = 1, suspended_at = NULL,"
                         " suspended_reason = NULL, updated_at = ? WHERE id = ?");
    q.bind(1, static_cast<std::int64_t>(now));
    q.bind(2, organizationId);
    q.exec();
}

int deleteOrganization(Connection& db, const PlatformScope&, const std::string& organizationId)
{
    // Logins that only this organization gave: removed with it, so the
    // people can register again with the same e-mail.
    auto& logins = db.prepare(
        "DELETE FROM users WHERE platform_owner = 0 AND id IN"
        " (SELECT user_id FROM memberships WHERE organization_id = ?1)"
        " AND id NOT IN (SELECT user_id FROM memberships WHERE organization_id <> ?1)");
    logins.bind(1, organizationId);
    // Must run before the organization row is deleted, because it finds the users through this
    // organization's memberships. Members who also belong to another organization are kept, as are
    // operators; exec gives the number of users removed.
    const int deletedUsers = logins.exec();
    // Every record of the organization hangs off it and goes with it.
    auto& org = db.prepare("DELETE FROM organizations WHERE id = ?");
    org.bind(1, organizationId);
    org.exec();
    return deletedUsers;
}

} // namespace lumora::service::platform
