/*
 * Counts platform-wide activity per day in the console's zone, and finds which organizations were
 * active and when they last were. Attendance and transactions are grouped by their stored
 * local_date text. Jobs, organizations and users have only a millisecond created_at, which SQL
 * shifts by the zone offset and turns into a day. Each statement adds its counts into one
 * DayCounts field of a shared map keyed by day, and the jobs table is queried only when hasTable
 * finds it.
 */
#include "service/platform/activity_counts.h"

#include "service/store/calendar.h"

#include <algorithm>

namespace lumora::service::platform {

namespace {

// The day of a millisecond instant in the console's zone, as SQL.
constexpr const char* kDayOfCreated = "date((created_at + ?3) / 1000, 'unixepoch')";

// The millisecond span of the requested days in the console's zone, from the start of `from` to
// the start of the day after `to`, plus the zone offset that turns created_at into a day.
struct Window
{
    std::int64_t fromMs;
    std::int64_t untilMs; // exclusive
    std::int64_t offsetMs;
};

Window windowOf(const std::string& from, const std::string& to)
{
    // An offset of 420 minutes gives 25,200,000 ms, the value bound to ?3 for the day expression.
    return {instantOf(kPlatformZone, from, 0), instantOf(kPlatformZone, addDays(to, 1), 0),
            static_cast<std::int64_t>(zoneOffsetMinutes(kPlatformZone)) * 60'000};
}

// Adds "day, count" rows of a statement into one field of the day map.
void collect(SQLite::Statement& q, std::map<std::string, DayCounts>& out, int DayCounts::*field)
{
    // Adds rather than assigns, and operator[] starts a missing day at all zeros, so statements
    // that fill different fields share one map entry per day.
    while (q.executeStep())
        out[q.getColumn(0).getString()].*field += q.getColumn(1).getInt();
}

void countByLocalDate(Connection& db, const char* sql, const std::string& from,
                      const std::string& to, std::map<std::string, DayCounts>& out,
                      int DayCounts::*field)
{
    auto& q = db.prepare(sql);
    // ?1 and ?2 are day texts, and BETWEEN includes both ends.
    q.bind(1, from);
    q.bind(2, to);
    collect(q, out, field);
}

void countByCreated(Connection& db, const std::string& sql, const Window& w,
                    std::map<std::string, DayCounts>& out, int DayCounts::*field)
{
    auto& q = db.prepare(sql);
    q.bind(1, static_cast<std::int64_t>(w.fromMs));
    q.bind(2, static_cast<std::int64_t>(w.untilMs));
    q.bind(3, static_cast<std::int64_t>(w.offsetMs));
    collect(q, out, field);
}

} // namespace

bool hasTable(Connection& db, const std::string& table)
{
    auto& q = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, table);
    // True when the schema has at least one row for the name, found with a single step.
    return q.executeStep();
}

std::map<std::string, DayCounts> dailyCounts(Connection& db, const PlatformScope&,
                                             const std::string& from, const std::string& to)
{
    std::map<std::string, DayCounts> out;
    const Window w = windowOf(from, to);
    // An absence the service marked is no activity: only clock-ins count.
    countByLocalDate(db,
                     "SELECT local_date, COUNT(*) FROM attendance_records"
                     " WHERE local_date BETWEEN ?1 AND ?2 AND clock_in_at IS NOT NULL"
                     " GROUP BY local_date",
                     from, to, out, &DayCounts::attendance);
    countByLocalDate(db,
                     "SELECT local_date, COUNT(*) FROM transactions"
                     " WHERE local_date BETWEEN ?1 AND ?2 AND status = 'posted'"
                     " GROUP BY local_date",
                     from, to, out, &DayCounts::transactions);
    if (hasTable(db, "jobs"))
        countByCreated(db,
                       std::string("SELECT ") + kDayOfCreated + ", COUNT(*) FROM jobs"
                           " WHERE created_at >= ?1 AND created_at < ?2 GROUP BY 1",
                       w, out, &DayCounts::jobs);
    countByCreated(db,
                   std::string("SELECT ") + kDayOfCreated + ", COUNT(*) FROM organizations"
                       " WHERE created_at >= ?1 AND created_at < ?2 GROUP BY 1",
                   w, out, &DayCounts::newOrganizations);
    // Platform owner accounts are left out of the new users count.
    countByCreated(db,
                   std::string("SELECT ") + kDayOfCreated + ", COUNT(*) FROM users"
                       " WHERE created_at >= ?1 AND created_at < ?2 AND platform_owner = 0"
                       " GROUP BY 1",
                   w, out, &DayCounts::newUsers);
    return out;
}

int activeOrganizationCount(Connection& db, const PlatformScope&, const std::string& from,
                            const std::string& to)
{
    // UNION removes duplicate organization ids across the sources, so an organization active in
    // several ways counts once.
    std::string sql =
        "SELECT COUNT(*) FROM ("
        " SELECT organization_id FROM attendance_records"
        "  WHERE local_date BETWEEN ?1 AND ?2 AND clock_in_at IS NOT NULL"
        " UNION SELECT organization_id FROM transactions"
        "  WHERE local_date BETWEEN ?1 AND ?2 AND status = 'posted'";
    if (hasTable(db, "jobs"))
        sql += " UNION SELECT organization_id FROM jobs WHERE created_at >= ?3 AND created_at < ?4";
    sql += ")";
    const Window w = windowOf(from, to);
    auto& q = db.prepare(sql);
    q.bind(1, from);
    q.bind(2, to);
    // Binds ?3 and ?4 only when the jobs branch was added to the SQL above, so the bindings match
    // the statement.
    if (hasTable(db, "jobs")) {
        q.bind(3, static_cast<std::int64_t>(w.fromMs));
        q.bind(4, static_cast<std::int64_t>(w.untilMs));
    }
    // COUNT(*) over the union always yields one row, so the single step needs no check.
    q.executeStep();
    return q.getColumn(0).getInt();
}

std::map<std::string, std::string> lastActiveDays(Connection& db, const PlatformScope&)
{
    std::map<std::string, std::string> out;
    const auto keepLatest = [&](SQLite::Statement& q) {
        while (q.executeStep()) {
            // A new organization starts as the empty string, which sorts before any YYYY-MM-DD
            // day. Those texts compare in date order, so std::max keeps the latest day across the
            // three sources.
            std::string& day = out[q.getColumn(0).getString()];
            day = std::max(day, q.getColumn(1).getString());
        }
    };
    keepLatest(db.prepare("SELECT organization_id, MAX(local_date) FROM attendance_records"
                          " WHERE clock_in_at IS NOT NULL GROUP BY organization_id"));
    keepLatest(db.prepare("SELECT organization_id, MAX(local_date) FROM transactions"
                          " WHERE status = 'posted' GROUP BY organization_id"));
    if (hasTable(db, "jobs")) {
        auto& q = db.prepare(std::string("SELECT organization_id, MAX(") + kDayOfCreated +
                             ") FROM jobs GROUP BY organization_id");
        // The day expression reads its offset from the third parameter.
        q.bind(3, static_cast<std::int64_t>(zoneOffsetMinutes(kPlatformZone)) * 60'000);
        keepLatest(q);
    }
    return out;
}

} // namespace lumora::service::platform
