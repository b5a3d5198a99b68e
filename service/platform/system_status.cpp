#include "service/platform/system_status.h"

#include "service/platform/activity_counts.h"
#include "service/store/calendar.h"
#include "service/store/values.h"

#include <chrono>
#include <cmath>

namespace lumora::service::platform {

namespace {

constexpr int kLatestMigrations = 5;

// The main tables, in the order the console lists them before sorting; a
// table an area has not added yet is left out.
constexpr const char* kMainTables[] = {
    "organizations",      "users",         "sessions",           "employees",
    "attendance_records", "jobs",          "cash_advances",      "transactions",
    "payroll_periods",    "notifications", "audit_logs",         "platform_audit_logs",
};

// One light query, timed on the service's own connection.
double databaseLatencyMs(Connection& db)
{
    const auto start = std::chrono::steady_clock::now();
    auto& q = db.prepare("SELECT COUNT(*) FROM organizations");
    q.executeStep();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return std::round(took.count() * 100.0) / 100.0;
}

nlohmann::json tableCounts(Connection& db)
{
    auto out = nlohmann::json::array();
    for (const char* table : kMainTables) {
        if (!hasTable(db, table))
            continue;
        // The name comes from the fixed list above, never from a request.
        auto& q = db.prepare(std::string("SELECT COUNT(*) FROM ") + table);
        q.executeStep();
        out.push_back({{"name", table}, {"rows", q.getColumn(0).getInt64()}});
    }
    return out;
}

int activeSessions(Connection& db, std::int64_t now)
{
    auto& q = db.prepare(
        "SELECT COUNT(*) FROM sessions WHERE revoked_at IS NULL AND expires_at > ?");
    q.bind(1, static_cast<std::int64_t>(now));
    q.executeStep();
    return q.getColumn(0).getInt();
}

} // namespace

std::string serviceVersion()
{
    return LUMORA_SERVICE_VERSION;
}

nlohmann::json systemJson(Connection& db, const PlatformScope&, const ServiceIdentity& identity,
                          std::int64_t now)
{
    const double latency = databaseLatencyMs(db);

    // Steps are named like migration files ("0009_platform") so the console
    // reads their number and title the same way for any database.
    auto migrations = nlohmann::json::array();
    auto& q = db.prepare("SELECT printf('%04d_%s', version, name), applied_at"
                         " FROM schema_migrations ORDER BY version DESC LIMIT ?");
    q.bind(1, kLatestMigrations);
    while (q.executeStep())
        migrations.push_back({{"name", q.getColumn(0).getString()},
                              {"appliedAt", q.getColumn(1).getString()}});
    auto& count = db.prepare("SELECT COUNT(*) FROM schema_migrations");
    count.executeStep();

    return {
        {"service", identity.name},
        {"version", identity.version},
        {"environment", identity.environment},
        {"dbLatencyMs", latency},
        {"now", isoUtc(now)},
        {"today", localDate(kPlatformZone, now)},
        {"activeSessions", activeSessions(db, now)},
        {"tables", tableCounts(db)},
        {"migrations", migrations},
        {"migrationCount", count.getColumn(0).getInt()},
    };
}

} // namespace lumora::service::platform
