/*
 * SQLite access for attendance records and the rows around them: adjustments, selfies, kept clock
 * answers and the per-organization version. Every statement either filters by the caller's
 * organization id or stores it with the new row. Records are read through one shared SELECT whose
 * column order read() depends on. Filters become parameterized WHERE clauses through Conditions,
 * and snapshots move between structs and stored JSON through snapshotJson and snapshotFrom.
 * Reviews, corrections and escalation each end by rewriting the flag lists with flagsText and
 * setting needs_review.
 */
#include "service/attendance/records.h"

#include "service/attendance/evaluation.h"
#include "service/attendance/local_time.h"
#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>
#include <nlohmann/json.hpp>

namespace lumora::service::attendance::store {

namespace {

// This column order is the index order read() uses, so adding or moving a column means renumbering
// every getColumn after it. The inner joins leave out a record whose employee or branch row is
// missing.
const char* const kSelectRecord =
    "SELECT r.id, r.employee_id, e.display_name, r.branch_id, b.name, b.timezone, r.local_date,"
    " r.status, r.score, r.meal_eligible, r.meal_allowance_amount,"
    " r.clock_in_at, r.clock_in_device_at, r.clock_in_latitude, r.clock_in_longitude,"
    " r.clock_in_accuracy_m, r.clock_in_distance_m, r.clock_in_geofence_ok,"
    " r.clock_in_accuracy_ok, r.clock_in_has_selfie, r.clock_in_flags,"
    " r.clock_out_at, r.clock_out_device_at, r.clock_out_latitude, r.clock_out_longitude,"
    " r.clock_out_accuracy_m, r.clock_out_distance_m, r.clock_out_geofence_ok,"
    " r.clock_out_accuracy_ok, r.clock_out_has_selfie, r.clock_out_flags,"
    " r.needs_review, r.created_at, r.updated_at"
    " FROM attendance_records r"
    " JOIN employees e ON e.id = r.employee_id"
    " JOIN branches b ON b.id = r.branch_id";

// A NULL column becomes an empty optional instead of the 0 that getInt64 would give.
std::optional<std::int64_t> optionalInt(const SQLite::Column& c)
{
    return c.isNull() ? std::nullopt : std::optional<std::int64_t>(c.getInt64());
}

std::optional<double> optionalNumber(const SQLite::Column& c)
{
    return c.isNull() ? std::nullopt : std::optional<double>(c.getDouble());
}

// Maps one row of kSelectRecord to a Record by fixed column index.
Record read(SQLite::Statement& q)
{
    Record r;
    r.id = q.getColumn(0).getString();
    r.employeeId = q.getColumn(1).getString();
    r.employeeDisplayName = q.getColumn(2).getString();
    r.branchId = q.getColumn(3).getString();
    r.branchName = q.getColumn(4).getString();
    r.branchTimezone = q.getColumn(5).getString();
    r.localDate = q.getColumn(6).getString();
    r.status = q.getColumn(7).getString();
    r.score = q.getColumn(8).getInt();
    r.mealEligible = q.getColumn(9).getInt() != 0;
    r.mealAllowanceAmount = q.getColumn(10).getInt64();
    // clockInAt keeps the NULL of a record inserted without a clock-in, while clockIn.at falls
    // back to 0 for code that needs a number.
    r.clockInAt = optionalInt(q.getColumn(11));
    r.clockIn.at = r.clockInAt.value_or(0);
    r.clockIn.deviceAt = optionalInt(q.getColumn(12));
    // Latitude, longitude and accuracy read as 0 when NULL; only the distance keeps NULL, which
    // stands for no branch pin.
    r.clockIn.latitude = q.getColumn(13).getDouble();
    r.clockIn.longitude = q.getColumn(14).getDouble();
    r.clockIn.accuracyM = q.getColumn(15).getDouble();
    r.clockIn.distanceM = optionalNumber(q.getColumn(16));
    r.clockIn.geofenceOk = q.getColumn(17).getInt() != 0;
    r.clockIn.accuracyOk = q.getColumn(18).getInt() != 0;
    r.clockIn.hasSelfie = q.getColumn(19).getInt() != 0;
    r.clockIn.flags = flagsFrom(q.getColumn(20).getString());
    // A record has a clock-out exactly when clock_out_at is set; otherwise the other clock-out
    // columns are not read.
    if (!q.getColumn(21).isNull()) {
        Event out;
        out.at = q.getColumn(21).getInt64();
        out.deviceAt = optionalInt(q.getColumn(22));
        out.latitude = q.getColumn(23).getDouble();
        out.longitude = q.getColumn(24).getDouble();
        out.accuracyM = q.getColumn(25).getDouble();
        out.distanceM = optionalNumber(q.getColumn(26));
        out.geofenceOk = q.getColumn(27).getInt() != 0;
        out.accuracyOk = q.getColumn(28).getInt() != 0;
        out.hasSelfie = q.getColumn(29).getInt() != 0;
        out.flags = flagsFrom(q.getColumn(30).getString());
        r.clockOut = std::move(out);
    }
    r.needsReview = q.getColumn(31).getInt() != 0;
    r.createdAt = q.getColumn(32).getInt64();
    r.updatedAt = q.getColumn(33).getInt64();
    return r;
}

// WHERE conditions with their bound values, so that no sent text ever becomes SQL.
struct Conditions
{
    // Each condition starts with AND, because callers append sql after WHERE r.organization_id =
    // ?.
    std::string sql;
    std::vector<std::string> values;

    // An absent value adds neither a condition nor a parameter, so the placeholders in sql and the
    // entries in values stay in the same order.
    void add(const std::string& condition, const std::optional<std::string>& value)
    {
        if (!value)
            return;
        sql += " AND " + condition;
        values.push_back(*value);
    }

    // Binds the organization of "WHERE r.organization_id = ?" first.
    void bind(SQLite::Statement& q, const TenantScope& scope) const
    {
        q.bind(1, scope.organizationId());
        for (std::size_t i = 0; i < values.size(); ++i)
            q.bind(static_cast<int>(i + 2), values[i]);
    }
    // The first free parameter index after the organization and the filter values, used for LIMIT:
    // three values put it at 5.
    int nextIndex() const { return static_cast<int>(values.size() + 2); }
};

Conditions conditionsOf(const Filter& f)
{
    Conditions c;
    // onlyEmployeeId and employeeId are separate ANDed conditions; when both are set to different
    // ids, no row matches.
    c.add("r.employee_id = ?", f.onlyEmployeeId);
    c.add("r.local_date >= ?", f.from);
    c.add("r.local_date <= ?", f.to);
    c.add("r.employee_id = ?", f.employeeId);
    c.add("r.branch_id = ?", f.branchId);
    c.add("r.status = ?", f.status);
    if (f.needsReview)
        c.add("r.needs_review = ?", std::string(*f.needsReview ? "1" : "0"));
    return c;
}

// All three overloads bind SQL NULL for an empty optional; the bool one stores 1 or 0.
void bindOptional(SQLite::Statement& q, int index, const std::optional<std::int64_t>& value)
{
    if (value)
        q.bind(index, *value);
    else
        q.bind(index);
}

void bindOptional(SQLite::Statement& q, int index, const std::optional<double>& value)
{
    if (value)
        q.bind(index, *value);
    else
        q.bind(index);
}

void bindOptional(SQLite::Statement& q, int index, const std::optional<bool>& value)
{
    if (value)
        q.bind(index, *value ? 1 : 0);
    else
        q.bind(index);
}

// Reads stored adjustment JSON back. json::at throws on a missing key and get throws on a wrong
// type. A null clock-out check or instant becomes an empty optional, and so does instant text that
// parseInstant rejects.
Snapshot snapshotFrom(const std::string& text)
{
    const auto j = nlohmann::json::parse(text);
    const auto instant = [&](const char* name) -> std::optional<std::int64_t> {
        if (j.at(name).is_null())
            return std::nullopt;
        return parseInstant(j.at(name).get<std::string>());
    };
    const auto maybe = [&](const char* name) -> std::optional<bool> {
        if (j.at(name).is_null())
            return std::nullopt;
        return j.at(name).get<bool>();
    };
    Snapshot s;
    s.status = j.at("status").get<std::string>();
    s.clockInAt = instant("clockInAt");
    s.clockOutAt = instant("clockOutAt");
    s.mealEligible = j.at("mealEligible").get<bool>();
    s.score = j.at("score").get<int>();
    s.clockInGeofenceOk = j.at("clockInGeofenceOk").get<bool>();
    s.clockInAccuracyOk = j.at("clockInAccuracyOk").get<bool>();
    s.clockOutGeofenceOk = maybe("clockOutGeofenceOk");
    s.clockOutAccuracyOk = maybe("clockOutAccuracyOk");
    return s;
}

} // namespace

std::string flagsText(const std::vector<std::string>& flags)
{
    // Stored as a JSON array: a list holding NORMAL becomes ["NORMAL"].
    return nlohmann::json(flags).dump();
}

std::vector<std::string> flagsFrom(const std::string& text)
{
    // Stored lists are written by flagsText: codes in capitals and underscores,
    // so splitting on quotes reads them without a JSON parser on the list path.
    std::vector<std::string> out;
    std::size_t at = 0;
    // Pairs quotes in turn: ["NORMAL","GPS_OVERRIDE"] gives NORMAL and GPS_OVERRIDE. An unmatched
    // last quote ends the loop, and [] gives no flags.
    while ((at = text.find('"', at)) != std::string::npos) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos)
            break;
        out.push_back(text.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return out;
}

// Looks the id up inside the organization, so a record of another organization reads as missing.
std::optional<Record> find(Connection& db, const TenantScope& scope, const std::string& id)
{
    auto& q = db.prepare(std::string(kSelectRecord) + " WHERE r.organization_id = ? AND r.id = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, id);
    if (!q.executeStep())
        return std::nullopt;
    return read(q);
}

std::int64_t listVersion(Connection& db, const TenantScope& scope)
{
    auto& q = db.prepare("SELECT version FROM attendance_versions WHERE organization_id = ?");
    q.bind(1, scope.organizationId());
    // With no version row yet, the version reads as 0.
    return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

// Fields are separated by the 0x1f unit separator, and a present value is written with a leading
// =. So an absent field and an empty one give different keys: no employeeId adds only the
// separator, while an empty employeeId adds the separator and =. needsReview and limit close the
// key.
std::string listKey(const TenantScope& scope, const Filter& f)
{
    std::string key = scope.organizationId();
    for (const auto* part : {&f.onlyEmployeeId, &f.from, &f.to, &f.employeeId, &f.branchId,
                             &f.status}) {
        key += '\x1f';
        if (*part)
            key += "=" + **part;
    }
    key += '\x1f';
    key += f.needsReview ? (*f.needsReview ? "1" : "0") : "";
    key += '\x1f' + std::to_string(f.limit);
    return key;
}

std::vector<Record> list(Connection& db, const TenantScope& scope, const Filter& filter)
{
    const Conditions c = conditionsOf(filter);
    // Newest day first, then latest clock-in, with rowid breaking ties so a page has a stable
    // order.
    auto& q = db.prepare(std::string(kSelectRecord) + " WHERE r.organization_id = ?" + c.sql +
                         " ORDER BY r.local_date DESC, r.clock_in_at DESC, r.rowid DESC LIMIT ?");
    c.bind(q, scope);
    q.bind(c.nextIndex(), filter.limit);
    std::vector<Record> out;
    // Reserves room for a full page up front.
    out.reserve(static_cast<std::size_t>(filter.limit));
    while (q.executeStep())
        out.push_back(read(q));
    return out;
}

Counts count(Connection& db, const TenantScope& scope, const Filter& filter)
{
    const Conditions c = conditionsOf(filter);
    // Each SUM adds the 0 or 1 of a comparison, which counts the matches per status, and COALESCE
    // turns the NULL of an empty match set into 0. No LIMIT is applied, so the counts cover every
    // matching record, not only the listed page.
    auto& q = db.prepare("SELECT COUNT(*), COALESCE(SUM(r.status = 'present'), 0),"
                         " COALESCE(SUM(r.status = 'late'), 0),"
                         " COALESCE(SUM(r.status = 'half_day'), 0),"
                         " COALESCE(SUM(r.status = 'absent'), 0),"
                         " COALESCE(SUM(r.needs_review), 0)"
                         " FROM attendance_records r WHERE r.organization_id = ?" +
                         c.sql);
    c.bind(q, scope);
    Counts out;
    // An aggregate without GROUP BY returns one row, so the if only guards the read.
    if (q.executeStep()) {
        out.total = q.getColumn(0).getInt64();
        out.present = q.getColumn(1).getInt64();
        out.late = q.getColumn(2).getInt64();
        out.halfDay = q.getColumn(3).getInt64();
        out.absent = q.getColumn(4).getInt64();
        out.needsReview = q.getColumn(5).getInt64();
    }
    return out;
}

// Only the first matching row is read.
std::optional<Record> forDay(Connection& db, const TenantScope& scope,
                             const std::string& employeeId, const std::string& localDate)
{
    auto& q = db.prepare(std::string(kSelectRecord) +
                         " WHERE r.organization_id = ? AND r.employee_id = ? AND r.local_date = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    q.bind(3, localDate);
    if (!q.executeStep())
        return std::nullopt;
    return read(q);
}

std::optional<Record> latestOpen(Connection& db, const TenantScope& scope,
                                 const std::string& employeeId)
{
    // Open means clocked in and not yet clocked out; when there are several, the latest clock-in
    // wins.
    auto& q = db.prepare(std::string(kSelectRecord) +
                         " WHERE r.organization_id = ? AND r.employee_id = ?"
                         " AND r.clock_out_at IS NULL AND r.clock_in_at IS NOT NULL"
                         " ORDER BY r.clock_in_at DESC LIMIT 1");
    q.bind(1, scope.organizationId());
    q.bind(2, employeeId);
    if (!q.executeStep())
        return std::nullopt;
    return read(q);
}

std::string insert(Connection& db, const TenantScope& scope, const NewRecord& n)
{
    // newId supplies the record id, which is returned so callers can attach selfies and kept
    // answers to it.
    const std::string id = newId();
    auto& q = db.prepare(
        "INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date,"
        " status, score, meal_eligible, meal_allowance_amount, clock_in_at, clock_in_device_at,"
        " clock_in_latitude, clock_in_longitude, clock_in_accuracy_m, clock_in_distance_m,"
        " clock_in_geofence_ok, clock_in_accuracy_ok, clock_in_has_selfie, clock_in_flags,"
        " needs_review, created_at, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Without a clock-in, a default Event supplies the position and flag columns, and clock_in_at
    // is bound NULL.
    const Event in = n.clockIn.value_or(Event{});
    q.bind(1, id);
    q.bind(2, scope.organizationId());
    q.bind(3, n.employeeId);
    q.bind(4, n.branchId);
    q.bind(5, n.localDate);
    q.bind(6, n.status);
    q.bind(7, n.score);
    q.bind(8, n.mealEligible ? 1 : 0);
    q.bind(9, n.mealAllowanceAmount);
    bindOptional(q, 10, n.clockIn ? std::optional<std::int64_t>(in.at) : std::nullopt);
    bindOptional(q, 11, in.deviceAt);
    q.bind(12, in.latitude);
    q.bind(13, in.longitude);
    q.bind(14, in.accuracyM);
    bindOptional(q, 15, in.distanceM);
    q.bind(16, in.geofenceOk ? 1 : 0);
    q.bind(17, in.accuracyOk ? 1 : 0);
    q.bind(18, in.hasSelfie ? 1 : 0);
    q.bind(19, flagsText(in.flags));
    q.bind(20, n.needsReview ? 1 : 0);
    q.bind(21, n.now);
    q.bind(22, n.now);
    q.exec();
    return id;
}

// The clock_out_at IS NULL guard makes the update apply at most once. A second clock-out, or an
// unknown or foreign record, changes no row and returns false.
bool setClockOut(Connection& db, const TenantScope& scope, const std::string& recordId,
                 const Event& e, bool needsReview, std::int64_t now)
{
    auto& q = db.prepare(
        "UPDATE attendance_records SET clock_out_at = ?, clock_out_device_at = ?,"
        " clock_out_latitude = ?, clock_out_longitude = ?, clock_out_accuracy_m = ?,"
        " clock_out_distance_m = ?, clock_out_geofence_ok = ?, clock_out_accuracy_ok = ?,"
        " clock_out_has_selfie = ?, clock_out_flags = ?, needs_review = ?, updated_at = ?"
        " WHERE id = ? AND clock_out_at IS NULL AND organization_id = ?");
    q.bind(1, e.at);
    bindOptional(q, 2, e.deviceAt);
    q.bind(3, e.latitude);
    q.bind(4, e.longitude);
    q.bind(5, e.accuracyM);
    bindOptional(q, 6, e.distanceM);
    q.bind(7, e.geofenceOk ? 1 : 0);
    q.bind(8, e.accuracyOk ? 1 : 0);
    q.bind(9, e.hasSelfie ? 1 : 0);
    q.bind(10, flagsText(e.flags));
    q.bind(11, needsReview ? 1 : 0);
    q.bind(12, now);
    q.bind(13, recordId);
    q.bind(14, scope.organizationId());
    return q.exec() == 1;
}

void setFlagsAndReview(Connection& db, const TenantScope& scope, const std::string& recordId,
                       const std::vector<std::string>& clockInFlags,
                       const std::vector<std::string>& clockOutFlags, bool needsReview,
                       std::int64_t now)
{
    // Only the flags, needs_review and updated_at change; the record's times and status stay as
    // they are.
    auto& q = db.prepare("UPDATE attendance_records SET clock_in_flags = ?, clock_out_flags = ?,"
                         " needs_review = ?, updated_at = ? WHERE id = ? AND organization_id = ?");
    q.bind(1, flagsText(clockInFlags));
    q.bind(2, flagsText(clockOutFlags));
    q.bind(3, needsReview ? 1 : 0);
    q.bind(4, now);
    q.bind(5, recordId);
    q.bind(6, scope.organizationId());
    q.exec();
}

// Instants are written as UTC text through isoUtc and absent clock-out values as JSON null, the
// form snapshotFrom reads back.
nlohmann::json snapshotJson(const Snapshot& s)
{
    const auto instant = [](const std::optional<std::int64_t>& at) {
        return at ? nlohmann::json(isoUtc(*at)) : nlohmann::json(nullptr);
    };
    const auto maybe = [](const std::optional<bool>& b) {
        return b ? nlohmann::json(*b) : nlohmann::json(nullptr);
    };
    return {{"status", s.status},
            {"clockInAt", instant(s.clockInAt)},
            {"clockOutAt", instant(s.clockOutAt)},
            {"mealEligible", s.mealEligible},
            {"score", s.score},
            {"clockInGeofenceOk", s.clockInGeofenceOk},
            {"clockInAccuracyOk", s.clockInAccuracyOk},
            {"clockOutGeofenceOk", maybe(s.clockOutGeofenceOk)},
            {"clockOutAccuracyOk", maybe(s.clockOutAccuracyOk)}};
}

Snapshot snapshotOf(const Record& r)
{
    Snapshot s;
    s.status = r.status;
    s.clockInAt = r.clockInAt;
    s.mealEligible = r.mealEligible;
    s.score = r.score;
    s.clockInGeofenceOk = r.clockIn.geofenceOk;
    s.clockInAccuracyOk = r.clockIn.accuracyOk;
    // The clock-out fields stay empty when the record has no clock-out, and snapshotJson writes
    // them as null.
    if (r.clockOut) {
        s.clockOutAt = r.clockOut->at;
        s.clockOutGeofenceOk = r.clockOut->geofenceOk;
        s.clockOutAccuracyOk = r.clockOut->accuracyOk;
    }
    return s;
}

void applyCorrection(Connection& db, const TenantScope& scope, const Record& record,
                     const Snapshot& next,
                     const std::vector<std::string>& clockInFlags,
                     const std::vector<std::string>& clockOutFlags, std::int64_t now)
{
    // A correction always clears needs_review, whatever flags it leaves.
    auto& q = db.prepare(
        "UPDATE attendance_records SET status = ?, score = ?, meal_eligible = ?,"
        " clock_in_at = ?, clock_in_geofence_ok = ?, clock_in_accuracy_ok = ?, clock_in_flags = ?,"
        " clock_out_at = ?, clock_out_geofence_ok = ?, clock_out_accuracy_ok = ?,"
        " clock_out_flags = ?, needs_review = 0, updated_at = ? WHERE id = ?"
        " AND organization_id = ?");
    q.bind(1, next.status);
    q.bind(2, next.score);
    q.bind(3, next.mealEligible ? 1 : 0);
    bindOptional(q, 4, next.clockInAt);
    q.bind(5, next.clockInGeofenceOk ? 1 : 0);
    q.bind(6, next.clockInAccuracyOk ? 1 : 0);
    q.bind(7, flagsText(clockInFlags));
    bindOptional(q, 8, next.clockOutAt);
    bindOptional(q, 9, next.clockOutGeofenceOk);
    bindOptional(q, 10, next.clockOutAccuracyOk);
    q.bind(11, flagsText(clockOutFlags));
    q.bind(12, now);
    q.bind(13, record.id);
    q.bind(14, scope.organizationId());
    q.exec();
    // The second statement depends on whether the correction removes or adds a clock-out. Changing
    // the time of an existing clock-out needs neither.
    if (!next.clockOutAt && record.clockOut) {
        // A clock-out that is taken back leaves nothing of itself behind.
        auto& clear = db.prepare(
            "UPDATE attendance_records SET clock_out_device_at = NULL, clock_out_latitude = NULL,"
            " clock_out_longitude = NULL, clock_out_accuracy_m = NULL,"
            " clock_out_distance_m = NULL, clock_out_has_selfie = 0"
            " WHERE id = ? AND organization_id = ?");
        clear.bind(1, record.id);
        clear.bind(2, scope.organizationId());
        clear.exec();
        removeSelfie(db, scope, record.id, "clock_out");
    } else if (next.clockOutAt && !record.clockOut) {
        // A clock-out added by a supervisor has no position of its own.
        auto& fill = db.prepare(
            "UPDATE attendance_records SET clock_out_latitude = 0, clock_out_longitude = 0,"
            " clock_out_accuracy_m = 0 WHERE id = ? AND organization_id = ?");
        fill.bind(1, record.id);
        fill.bind(2, scope.organizationId());
        fill.exec();
    }
}

void addAdjustment(Connection& db, const TenantScope& scope, const std::string& recordId,
                   const Adjustment& a)
{
    auto& q = db.prepare(
        "INSERT INTO attendance_adjustments (id, organization_id, record_id, actor_user_id,"
        " reason, previous, next, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // An empty id gets a fresh newId.
    q.bind(1, a.id.empty() ? newId() : a.id);
    q.bind(2, scope.organizationId());
    q.bind(3, recordId);
    q.bind(4, a.actorUserId);
    q.bind(5, a.reason);
    // Both snapshots are stored as JSON text in the snapshotJson form.
    q.bind(6, snapshotJson(a.previous).dump());
    q.bind(7, snapshotJson(a.next).dump());
    q.bind(8, a.createdAt);
    q.exec();
}

std::vector<Adjustment> adjustments(Connection& db, const TenantScope& scope,
                                    const std::string& recordId)
{
    // The LEFT JOIN keeps adjustments whose actor has no user row; created_at orders them, with
    // rowid as the tie-break.
    auto& q = db.prepare(
        "SELECT a.id, a.previous, a.next, a.actor_user_id, u.display_name, u.name, a.reason,"
        " a.created_at FROM attendance_adjustments a LEFT JOIN users u ON u.id = a.actor_user_id"
        " WHERE a.organization_id = ? AND a.record_id = ? ORDER BY a.created_at, a.rowid");
    q.bind(1, scope.organizationId());
    q.bind(2, recordId);
    std::vector<Adjustment> out;
    while (q.executeStep()) {
        Adjustment a;
        a.id = q.getColumn(0).getString();
        a.previous = snapshotFrom(q.getColumn(1).getString());
        a.next = snapshotFrom(q.getColumn(2).getString());
        a.actorUserId = q.getColumn(3).getString();
        // The display name is used when set and non-empty, otherwise the user's name. With no user
        // row, actorDisplayName stays unset.
        if (!q.getColumn(4).isNull() && !q.getColumn(4).getString().empty())
            a.actorDisplayName = q.getColumn(4).getString();
        else if (!q.getColumn(5).isNull())
            a.actorDisplayName = q.getColumn(5).getString();
        a.reason = q.getColumn(6).getString();
        a.createdAt = q.getColumn(7).getInt64();
        out.push_back(std::move(a));
    }
    return out;
}

void saveSelfie(Connection& db, const TenantScope& scope, const std::string& employeeId,
                const std::string& recordId, const std::string& kind, const std::string& checksum,
                const std::string& bytes, std::int64_t now)
{
    // INSERT OR REPLACE replaces a row that conflicts on a unique key instead of failing.
    auto& q = db.prepare("INSERT OR REPLACE INTO attendance_selfies (record_id, kind,"
                         " organization_id, employee_id, checksum, bytes, created_at)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, recordId);
    q.bind(2, kind);
    q.bind(3, scope.organizationId());
    q.bind(4, employeeId);
    q.bind(5, checksum);
    // Bound as a blob of the exact byte count, so zero bytes inside the picture are kept.
    q.bind(6, bytes.data(), static_cast<int>(bytes.size()));
    q.bind(7, now);
    q.exec();
}

// Deleting a selfie that is not stored changes nothing.
void removeSelfie(Connection& db, const TenantScope& scope, const std::string& recordId,
                  const std::string& kind)
{
    auto& q = db.prepare("DELETE FROM attendance_selfies"
                         " WHERE record_id = ? AND kind = ? AND organization_id = ?");
    q.bind(1, recordId);
    q.bind(2, kind);
    q.bind(3, scope.organizationId());
    q.exec();
}

std::optional<std::string> selfie(Connection& db, const TenantScope& scope,
                                  const std::string& recordId, const std::string& kind)
{
    auto& q = db.prepare("SELECT bytes FROM attendance_selfies"
                         " WHERE organization_id = ? AND record_id = ? AND kind = ?");
    q.bind(1, scope.organizationId());
    q.bind(2, recordId);
    q.bind(3, kind);
    if (!q.executeStep())
        return std::nullopt;
    const auto column = q.getColumn(0);
    // Copies the blob out while the statement still points at this row.
    return std::string(static_cast<const char*>(column.getBlob()),
                       static_cast<std::size_t>(column.getBytes()));
}

// Matches any stored selfie of this employee in the organization with the same checksum, across
// all records and both kinds.
bool selfieSeen(Connection& db, const TenantScope& scope, const std::string& employeeId,
                const std::string& checksum)
{
    auto& q = db.prepare("SELECT 1 FROM attendance_selfies"
                         " WHERE employee_id = ? AND checksum = ? AND organization_id = ? LIMIT 1");
    q.bind(1, employeeId);
    q.bind(2, checksum);
    q.bind(3, scope.organizationId());
    return q.executeStep();
}

std::optional<KeptAnswer> keptAnswer(Connection& db, const TenantScope& scope,
                                     const std::string& employeeId,
                                     const std::string& idempotencyKey)
{
    auto& q = db.prepare("SELECT action, status, answer FROM attendance_clock_requests"
                         " WHERE employee_id = ? AND idempotency_key = ? AND organization_id = ?");
    q.bind(1, employeeId);
    q.bind(2, idempotencyKey);
    q.bind(3, scope.organizationId());
    if (!q.executeStep())
        return std::nullopt;
    // The action, status and answer text kept for an earlier request with the same idempotency
    // key.
    return KeptAnswer{q.getColumn(0).getString(), q.getColumn(1).getInt(),
                      q.getColumn(2).getString()};
}

void keepAnswer(Connection& db, const TenantScope& scope, const std::string& employeeId,
                const std::string& idempotencyKey, const std::string& recordId,
                const KeptAnswer& answer, std::int64_t now)
{
    // Stores the answer under the employee and the idempotency key, so keptAnswer can return it
    // for a repeated request.
    auto& q = db.prepare("INSERT INTO attendance_clock_requests (employee_id, idempotency_key,"
                         " organization_id, action, record_id, status, answer, created_at)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, employeeId);
    q.bind(2, idempotencyKey);
    q.bind(3, scope.organizationId());
    q.bind(4, answer.action);
    q.bind(5, recordId);
    q.bind(6, answer.status);
    q.bind(7, answer.answer);
    q.bind(8, now);
    q.exec();
}

// Marks open records whose clock-in is old enough as REVIEW_REQUIRED and returns how many it
// changed. The SQL is a coarse pre-filter: still open, clocked in at or before now minus sixteen
// hours, and not yet flagged. isStaleOpen then decides using the branch's own local today date.
// Every candidate is collected before any update, so the select has finished stepping before
// setFlagsAndReview writes.
int escalateStaleOpen(Connection& db, const TenantScope& scope, std::int64_t now)
{
    struct Candidate
    {
        std::string id;
        std::string localDate;
        std::string timezone;
        std::int64_t clockInAt;
        std::string flags;
        std::string outFlags;
    };
    std::vector<Candidate> candidates;
    {
        auto& q = db.prepare(
            "SELECT r.id, r.local_date, b.timezone, r.clock_in_at, r.clock_in_flags,"
            " r.clock_out_flags FROM attendance_records r JOIN branches b ON b.id = r.branch_id"
            " WHERE r.organization_id = ? AND r.clock_out_at IS NULL"
            " AND r.clock_in_at IS NOT NULL AND r.clock_in_at <= ?"
            " AND r.clock_in_flags NOT LIKE '%REVIEW_REQUIRED%'");
        q.bind(1, scope.organizationId());
        q.bind(2, now - kStaleOpenMs);
        while (q.executeStep())
            candidates.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(),
                                  q.getColumn(2).getString(), q.getColumn(3).getInt64(),
                                  q.getColumn(4).getString(), q.getColumn(5).getString()});
    }
    int escalated = 0;
    for (const auto& c : candidates) {
        // localMoment throws std::invalid_argument for a zone the service does not support, and
        // that exception leaves the loop.
        if (!isStaleOpen(c.localDate, c.clockInAt, localMoment(c.timezone, now).date, now))
            continue;
        std::vector<std::string> flags = flagsFrom(c.flags);
        addFlag(flags, kReviewRequired);
        // The clock-out flags are written back unchanged, and needs_review is set.
        setFlagsAndReview(db, scope, c.id, flags, flagsFrom(c.outFlags), true, now);
        ++escalated;
    }
    return escalated;
}

} // namespace lumora::service::attendance::store
