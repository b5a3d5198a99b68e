/*
 * Serves two read-only attendance views for the caller's organization. today finds the caller's
 * employee, the open record still waiting for clock-out, the branch that applies and the record
 * for the local day, then reports what a clock-in at that branch would get right now. preview
 * judges a chosen branch at a given instant, and checks geofence and accuracy too when the client
 * sends a position sample. Both build their verdict through evaluationJson, which joins the time
 * rule and the position check into one allowed flag and one reason.
 */
#include "service/attendance/today_routes.h"

#include "service/attendance/clock_form.h"
#include "service/attendance/evaluation.h"
#include "service/attendance/local_time.h"
#include "service/attendance/records.h"
#include "service/attendance/view.h"
#include "service/branches/branches.h"
#include "service/branches/view.h"
#include "service/employees/employees.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/query_params.h"
#include "service/http/router.h"

#include <array>

namespace lumora::service::attendance {

namespace {

// What a clock-in at this branch would get at `at`: the time rule always, the
// position only when a sample is given (then flags are the event's flags).
nlohmann::json evaluationJson(const branches::Branch& branch, std::int64_t at,
                              const std::optional<Sample>& sample)
{
    // The local weekday and minute of day come from the branch's own zone, so one instant can fall
    // on different days at branches in different zones.
    const LocalMoment local = localMoment(branch.timezone, at);
    // A branch without its own rule is judged by a default-constructed Rule.
    const TimeVerdict time = judgeTime(branch.rule.value_or(Rule{}), local.weekday,
                                       local.minuteOfDay);
    // Position fields start as null, so a preview without a sample shows they were not checked
    // rather than reporting a pass. When no time window matched, status is null, score is 0 and
    // meals are not eligible.
    nlohmann::json out = {{"branchId", branch.id},
                          {"localDate", local.date},
                          {"localTime", local.time()},
                          {"status", time.window ? nlohmann::json(time.window->status)
                                                 : nlohmann::json(nullptr)},
                          {"score", time.window ? time.window->score : 0},
                          {"mealEligible", time.window && time.window->mealEligible},
                          {"flags", nlohmann::json::array()},
                          {"geofenceOk", nullptr},
                          {"accuracyOk", nullptr},
                          {"distanceM", nullptr}};
    std::string reason = time.reason;
    if (sample) {
        const PositionVerdict position = judgePosition(branch.site(), *sample);
        out["flags"] = eventFlags(position, Submission{});
        out["geofenceOk"] = position.geofenceOk;
        out["accuracyOk"] = position.accuracyOk;
        out["distanceM"] = position.distanceM ? nlohmann::json(*position.distanceM)
                                              : nlohmann::json(nullptr);
        // A time refusal wins: the position reason replaces the time reason only when time was ok,
        // so when both fail the answer names the time rule.
        if (reason == kReasonOk)
            reason = position.reason;
    }
    out["reason"] = reason;
    // allowed follows only from the final reason, so it is true exactly when every check that ran
    // returned kReasonOk.
    out["allowed"] = reason == kReasonOk;
    return out;
}

nlohmann::json employeeJson(const employees::Employee& e)
{
    return {{"id", e.id},
            {"displayName", e.displayName},
            {"status", e.status},
            {"branchId", e.branch ? nlohmann::json(e.branch->id) : nlohmann::json(nullptr)},
            {"attendanceRequired", e.attendanceRequired}};
}

Reply today(RequestContext& ctx)
{
    const Member member =
        requireAnyPermission(ctx, {"attendance.clock_in", "attendance.clock_out", "attendance.view_own"},
                             "Kamu tidak punya izin melihat absensi.");
    const Tenant& tenant = member.tenant();
    auto db = ctx.db();
    // Runs before every read below, so the open record and the day record read afterwards reflect
    // whatever it changed.
    store::escalateStaleOpen(*db, member.scope(), ctx.now());

    std::optional<employees::Employee> employee;
    if (tenant.employee)
        employee = employees::find(*db, member.scope(), tenant.employee->id);
    std::optional<store::Record> open;
    if (employee)
        open = store::latestOpen(*db, member.scope(), employee->id);

    // The branch of the open record if one waits for its clock-out, else the
    // employee's own branch.
    std::optional<branches::Branch> branch;
    if (open)
        branch = branches::find(*db, member.scope(), open->branchId);
    else if (employee && employee->branch)
        branch = branches::find(*db, member.scope(), employee->branch->id);

    // Without a branch, the organization's zone decides the local day.
    const std::string zone = branch ? branch->timezone : tenant.timezone;
    const LocalMoment now = localMoment(zone, ctx.now());
    std::optional<store::Record> record;
    // A record for today's local date wins; otherwise an open record from an earlier day is shown,
    // so an employee who never clocked out still sees it.
    if (employee)
        record = store::forDay(*db, member.scope(), employee->id, now.date);
    if (!record && open)
        record = open;

    // Without a branch there is nothing to judge, so the evaluation carries only the local date
    // and time and always refuses with no_branch.
    nlohmann::json evaluation = branch ? evaluationJson(*branch, ctx.now(), std::nullopt)
                                       : nlohmann::json{{"localDate", now.date},
                                                        {"localTime", now.time()},
                                                        {"allowed", false},
                                                        {"reason", "no_branch"}};
    nlohmann::json answer = {
        {"evaluation", evaluation},
        {"branch", branch ? branches::branchJson(*branch) : nlohmann::json(nullptr)},
        {"record", record ? recordJson(*record) : nlohmann::json(nullptr)},
        {"open", record && record->open()},
        {"employee", employee ? employeeJson(*employee) : nlohmann::json(nullptr)},
    };
    // Staleness is judged on the local date in the zone stored with the open record, not on the
    // zone chosen above.
    if (open && isStaleOpen(open->localDate, *open->clockInAt,
                            localMoment(open->branchTimezone, ctx.now()).date, ctx.now()))
        answer["staleOpen"] = {{"localDate", open->localDate}, {"recordId", open->id}};
    return Reply::json(answer);
}

Reply preview(RequestContext& ctx)
{
    const Member member =
        requireAnyPermission(ctx, {"attendance.clock_in", "attendance.clock_out", "branch.view",
                                   "branch.update", "settings.manage"},
                             "Kamu tidak punya izin melihat absensi.");
    const Tenant& tenant = member.tenant();
    const auto latitude = queryText(ctx, "latitude");
    const auto longitude = queryText(ctx, "longitude");
    const auto accuracy = queryText(ctx, "accuracyM");
    std::optional<Sample> sample;
    // The three position values come together or not at all; sending only some is a validation
    // error, not a silent time-only preview.
    if (latitude || longitude || accuracy) {
        if (!latitude || !longitude || !accuracy)
            throw validationError("latitude, longitude dan accuracyM dikirim bersama.");
        sample = readSample(*latitude, *longitude, *accuracy);
    }
    std::int64_t at = ctx.now();
    // at lets a caller ask about any instant; without it the preview is for now.
    if (const auto atText = queryText(ctx, "at")) {
        const auto parsed = parseInstant(*atText);
        if (!parsed)
            throw validationError("Kolom at bukan waktu yang valid.");
        at = *parsed;
    }

    std::optional<branches::Branch> branch;
    {
        // The connection is held only for the branch lookup; its scope ends before evaluation,
        // which does not use the database.
        auto db = ctx.db();
        // An explicit branchId wins, else the caller's employee branch; with neither, the request
        // is refused with 409 before any lookup.
        std::string branchId = queryText(ctx, "branchId").value_or("");
        if (branchId.empty() && tenant.employee)
            branchId = tenant.employee->branchId;
        if (branchId.empty())
            throw ApiError(409, "NO_BRANCH", "Kamu belum terdaftar di cabang mana pun.");
        branch = branches::find(*db, member.scope(), branchId);
    }
    if (!branch)
        throw notFound("Cabang tidak ditemukan.");
    // When the branch has no rule, a selfie is required.
    const bool selfieRequired = branch->rule ? branch->rule->selfieRequired : true;
    return Reply::json({{"evaluation", evaluationJson(*branch, at, sample)},
                        {"branch", branches::branchJson(*branch)},
                        {"selfieRequired", selfieRequired}});
}

} // namespace

void registerTodayRoutes(Router& router)
{
    router.get("/api/attendance/today", today);
    router.get("/api/attendance/preview", preview);
}

} // namespace lumora::service::attendance
