/*
 * Stores branches and their attendance rules in SQLite, and every branch query is filtered by the
 * scope's organization id. Reads share one SELECT that left-joins the rule table, and read maps
 * its columns by position into Branch, leaving rule empty when no rule row exists. Writes are
 * single statements: create inserts the branch row and then stores its rule through saveRule,
 * which upserts by branch id. Working days and windows are kept as JSON text and times as clock
 * text, converted through rule_json and the attendance helpers.
 */
#include "service/branches/branches.h"

#include "service/branches/rule_json.h"
#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::branches {

namespace {

// Column positions 0 to 16 here must match the indices used in read; adding a column means
// changing both. Because of the LEFT JOIN, every r column is NULL for a branch without a rule.
const char* const kSelectBranch =
    "SELECT b.id, b.name, b.code, b.address, b.phone, b.timezone, b.latitude, b.longitude,"
    " b.geofence_radius_m, b.max_gps_accuracy_m, b.is_active,"
    " r.working_days, r.windows, r.meal_allowance_amount, r.selfie_required, r.work_end_time,"
    " r.clock_out_required"
    " FROM branches b LEFT JOIN attendance_rules r ON r.branch_id = b.id";

// A NULL column becomes nullopt; any other value is read as text.
std::optional<std::string> optionalText(const SQLite::Column& c)
{
    return c.isNull() ? std::nullopt : std::optional<std::string>(c.getString());
}

std::optional<double> optionalNumber(const SQLite::Column& c)
{
    return c.isNull() ? std::nullopt : std::optional<double>(c.getDouble());
}

// Converts the current row of a kSelectBranch query. q must already be positioned on a row by
// executeStep.
Branch read(SQLite::Statement& q)
{
    Branch b;
    b.id = q.getColumn(0).getString();
    b.name = q.getColumn(1).getString();
    b.code = optionalText(q.getColumn(2));
    b.address = optionalText(q.getColumn(3));
    b.phone = optionalText(q.getColumn(4));
    b.timezone = q.getColumn(5).getString();
    b.latitude = optionalNumber(q.getColumn(6));
    b.longitude = optionalNumber(q.getColumn(7));
    b.geofenceRadiusM = q.getColumn(8).getInt();
    b.maxGpsAccuracyM = q.getColumn(9).getInt();
    // Any nonzero stored value reads as active.
    b.isActive = q.getColumn(10).getInt() != 0;
    // A NULL working_days column is what the LEFT JOIN yields when no rule row exists, and in that
    // case the whole rule stays unset.
    if (!q.getColumn(11).isNull()) {
        attendance::Rule rule;
        rule.workingDays =
            nlohmann::json::parse(q.getColumn(11).getString()).get<std::vector<int>>();
        rule.windows = windowsFrom(nlohmann::json::parse(q.getColumn(12).getString()));
        rule.mealAllowanceAmount = q.getColumn(13).getInt64();
        rule.selfieRequired = q.getColumn(14).getInt() != 0;
        // A NULL work_end_time leaves workEndTime unset.
        if (const auto end = optionalText(q.getColumn(15)))
            rule.workEndTime = attendance::parseClockTime(*end);
        rule.clockOutRequired = q.getColumn(16).getInt() != 0;
        b.rule = std::move(rule);
    }
    return b;
}

} // namespace

// A pin is produced only when both coordinates are present; a lone latitude or longitude gives a
// site with no pin.
attendance::Site Branch::site() const
{
    attendance::Site s;
    if (latitude && longitude)
        s.pin = attendance::Coordinates{*latitude, *longitude};
    s.geofenceRadiusM = geofenceRadiusM;
    s.maxGpsAccuracyM = maxGpsAccuracyM;
    return s;
}

std::optional<Branch> find(Connection& db, const TenantScope& scope,
                           const std::string& branchId)
{
    // Matching on organization as well as id makes another organization's branch read as missing.
    auto& q = db.prepare(std::string(kSelectBranch) + " WHERE b.organization_id = ? AND b.id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, branchId);
    if (!q.executeStep())
        return std::nullopt;
    return read(q);
}

std::vector<Branch> list(Connection& db, const TenantScope& scope)
{
    // is_active DESC puts active branches (1) before archived ones (0). created_at orders branches
    // within each group, and rowid breaks ties between branches created in the same second.
    auto& q = db.prepare(std::string(kSelectBranch) +
                         " WHERE b.organization_id = ?"
                         " ORDER BY b.is_active DESC, b.created_at, b.rowid");
    q.bind(1, scope.organizationId());
    std::vector<Branch> out;
    while (q.executeStep())
        out.push_back(read(q));
    return out;
}

int branchLimit(Connection& db, const TenantScope& scope)
{
    auto& q = db.prepare("SELECT branch_limit FROM organizations WHERE id = ?");
    q.bind(1, scope.organizationId());
    // Falls back to 1 when the organization row is missing.
    return q.executeStep() ? q.getColumn(0).getInt() : 1;
}

void setLocation(Connection& db, const TenantScope& scope, const std::string& branchId,
                 const Location& location)
{
    auto& q = db.prepare("UPDATE branches SET latitude = ?, longitude = ?, geofence_radius_m = ?,"
                         " max_gps_accuracy_m = ? WHERE organization_id = ? AND id = ?");
    // Coordinates are written only as a pair; otherwise both columns become NULL.
    if (location.latitude && location.longitude) {
        q.bind(1, *location.latitude);
        q.bind(2, *location.longitude);
    } else {
        q.bind(1);
        q.bind(2);
    }
    q.bind(3, location.geofenceRadiusM);
    q.bind(4, location.maxGpsAccuracyM);
    q.bind(5, scope.organizationId());
    q.bind(6, branchId);
    q.exec();
}

// Only id, organization, name, timezone and created_at are given, so every other branch column
// takes the table's default. The same now stamps the rule's updated_at.
std::string create(Connection& db, const TenantScope& scope, const std::string& name,
                   const std::string& timezone, const attendance::Rule& rule, std::int64_t now)
{
    const std::string id = newId();
    auto& q = db.prepare("INSERT INTO branches (id, organization_id, name, timezone, created_at)"
                         " VALUES (?, ?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    q.bind(3, name);
    q.bind(4, timezone);
    q.bind(5, now);
    q.exec();
    saveRule(db, scope, id, rule, now);
    return id;
}

void saveDetails(Connection& db, const TenantScope& scope, const Branch& b)
{
    auto& q = db.prepare("UPDATE branches SET name = ?, code = ?, address = ?, phone = ?,"
                         " timezone = ?, latitude = ?, longitude = ?, geofence_radius_m = ?,"
                         " max_gps_accuracy_m = ? WHERE organization_id = ? AND id = ?");
    // An empty optional binds SQL NULL, which is how a cleared code, address or phone is stored.
    const auto bindText = [&](int index, const std::optional<std::string>& value) {
        if (value)
            q.bind(index, *value);
        else
            q.bind(index);
    };
    q.bind(1, b.name);
    bindText(2, b.code);
    bindText(3, b.address);
    bindText(4, b.phone);
    q.bind(5, b.timezone);
    // Follows the same pair rule as setLocation: one coordinate alone is stored as no pin.
    if (b.latitude && b.longitude) {
        q.bind(6, *b.latitude);
        q.bind(7, *b.longitude);
    } else {
        q.bind(6);
        q.bind(7);
    }
    q.bind(8, b.geofenceRadiusM);
    q.bind(9, b.maxGpsAccuracyM);
    q.bind(10, scope.organizationId());
    q.bind(11, b.id);
    q.exec();
}

void setActive(Connection& db, const TenantScope& scope, const std::string& branchId,
               bool active)
{
    auto& q = db.prepare("UPDATE branches SET is_active = ? WHERE organization_id = ? AND id = ?");
    q.bind(1, active ? 1 : 0);
    q.bind(2, scope.organizationId());
    q.bind(3, branchId);
    q.exec();
}

int activeCount(Connection& db, const TenantScope& scope)
{
    // COUNT(*) always yields one row, so the unchecked executeStep and the read of column 0 hold
    // even when there are no branches.
    auto& q = db.prepare("SELECT COUNT(*) FROM branches WHERE organization_id = ? AND is_active = 1");
    q.bind(1, scope.organizationId());
    q.executeStep();
    return q.getColumn(0).getInt();
}

void saveRule(Connection& db, const TenantScope& scope, const std::string& branchId,
              const attendance::Rule& rule, std::int64_t now)
{
    // The upsert keys on branch_id. On conflict it replaces every rule column and updated_at, but
    // organization_id keeps its first value.
    auto& q = db.prepare(
        "INSERT INTO attendance_rules (branch_id, organization_id, working_days, windows,"
        " meal_allowance_amount, selfie_required, work_end_time, clock_out_required, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (branch_id) DO UPDATE SET working_days = excluded.working_days,"
        " windows = excluded.windows, meal_allowance_amount = excluded.meal_allowance_amount,"
        " selfie_required = excluded.selfie_required, work_end_time = excluded.work_end_time,"
        " clock_out_required = excluded.clock_out_required, updated_at = excluded.updated_at");
    q.bind(1, branchId);
    q.bind(2, scope.organizationId());
    // For example, working days {1,2,3,4,5} are stored as the text "[1,2,3,4,5]".
    q.bind(3, nlohmann::json(rule.workingDays).dump());
    q.bind(4, windowsJson(rule.windows).dump());
    q.bind(5, rule.mealAllowanceAmount);
    q.bind(6, rule.selfieRequired ? 1 : 0);
    if (rule.workEndTime)
        q.bind(7, attendance::clockTimeText(*rule.workEndTime));
    else
        q.bind(7);
    q.bind(8, rule.clockOutRequired ? 1 : 0);
    q.bind(9, now);
    q.exec();
}

} // namespace lumora::service::branches
