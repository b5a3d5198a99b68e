/*
 * Handles the clock-in and clock-out POST routes. For each request, readClock first checks the
 * permission and parses the form. clock then does the whole check-and-write in one immediate
 * SQLite transaction. It finds the caller's own active employee and replays a kept answer for a
 * repeated idempotency key. It then judges time and position, writes or closes the record, and
 * stores the selfie. Finally it keeps the answer, writes the audit entry, notifies reviewers and
 * commits. A throw before commit leaves the transaction uncommitted, so refusals store nothing.
 * Clock-in answers 201 and clock-out 200, each with the record as JSON.
 */
#include "service/attendance/clock_routes.h"

#include "service/attendance/clock_form.h"
#include "service/attendance/evaluation.h"
#include "service/attendance/local_time.h"
#include "service/attendance/records.h"
#include "service/attendance/view.h"
#include "service/audit/audit_log.h"
#include "service/branches/branches.h"
#include "service/branches/view.h"
#include "service/employees/employees.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/router.h"
#include "service/notifications/notify.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>

namespace lumora::service::attendance {

namespace {

enum class Action { ClockIn, ClockOut };

// This name is stored with a kept answer, compared on replay, and used as the suffix of the audit
// action.
const char* actionName(Action action)
{
    return action == Action::ClockIn ? "clock_in" : "clock_out";
}

int firstStart(const Rule& rule)
{
    // Finds the earliest window start. For example, windows starting at 480 and 420 give 420,
    // which the too-early message shows as 07:00. With no windows the result is 0.
    const auto first = std::min_element(
        rule.windows.begin(), rule.windows.end(),
        [](const RuleWindow& a, const RuleWindow& b) { return a.start < b.start; });
    return first == rule.windows.end() ? 0 : first->start;
}

// A clock-in the branch's time rule does not allow; the code is the reason,
// in capitals, so the phone's queue can tell the cases apart.
ApiError refusedByRule(const std::string& reason, const Rule& rule)
{
    std::string message;
    if (reason == kReasonNonWorkingDay)
        message = "Hari ini bukan hari kerja cabang ini.";
    else if (reason == kReasonTooEarly)
        message = "Terlalu awal. Absen masuk dibuka pukul " + clockTimeText(firstStart(rule)) + ".";
    else if (reason == kReasonAfterWindow)
        message = "Di luar jam absen masuk cabang ini.";
    else
        message = "Cabang ini belum punya jendela jam absen.";
    // The code is the reason with each ASCII letter upper-cased; all other characters stay as they
    // are.
    std::string code = reason;
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The status is 422 rather than 400 because the form itself was readable; the branch rule is
    // what refuses it.
    return ApiError(422, code, message);
}

// The caller's own active employee record: clock events are always one's own.
employees::Employee clockingEmployee(Connection& db, const Member& member)
{
    // A member with no employee id gets 400 NO_EMPLOYEE_RECORD. A missing or non-active employee
    // record gets 403 EMPLOYEE_DISABLED.
    if (member.employeeId().empty())
        throw ApiError(400, "NO_EMPLOYEE_RECORD", "Belum punya data karyawan. Hubungi Owner.");
    auto employee = employees::find(db, member.scope(), member.employeeId());
    if (!employee || employee->status != "active")
        throw ApiError(403, "EMPLOYEE_DISABLED", "Data karyawanmu nonaktif. Hubungi Owner.");
    return *employee;
}

std::string recordAnswer(const store::Record& record)
{
    // Builds the body {"record": ...}. This same text is sent now and kept for replays.
    JsonWriter out;
    out.beginObject().key("record");
    writeRecord(out, record);
    out.endObject();
    return out.take();
}

Reply keptReply(int status, std::string answer)
{
    Reply reply = Reply::bytes(std::move(answer), "application/json; charset=utf-8");
    reply.status = status;
    return reply;
}

store::Event eventOf(const ClockForm& form, const PositionVerdict& position,
                     const Submission& submission, std::int64_t at)
{
    store::Event e;
    e.at = at;
    e.deviceAt = form.deviceAt;
    e.latitude = form.sample.at.latitude;
    e.longitude = form.sample.at.longitude;
    e.accuracyM = form.sample.accuracyM;
    e.distanceM = position.distanceM;
    e.geofenceOk = position.geofenceOk;
    e.accuracyOk = position.accuracyOk;
    // Only whether a selfie came is recorded here; saveSelfie stores the bytes separately.
    e.hasSelfie = form.selfie.has_value();
    e.flags = eventFlags(position, submission);
    return e;
}

// Reviewers hear about a record only when this event is what put it on
// their list; a record already waiting was announced before.
void tellReviewers(Connection& db, const Member& member, const employees::Employee& employee,
                   const store::Record& record, bool neededReviewBefore, std::int64_t now)
{
    // Some cases traced through this check. A clock-out that puts a clean record up for review
    // notifies; one on a record already waiting does not. A clock-in has no previous record, so
    // any clock-in that needs review notifies.
    if (!record.needsReview || neededReviewBefore)
        return;
    notifications::notify(
        db, member.scope(),
        notifications::usersHolding(db, member.scope(), "attendance.review", member.userId()),
        {"Absen perlu ditinjau",
         "Absen " + employee.displayName + " tanggal " + record.localDate + " perlu dicek.",
         "/attendance/" + record.id},
        now);
}

// Exactly once per idempotency key: the whole check-and-write runs under the
// database lock in one transaction, so a repeated or concurrent send with the
// same key finds the first one's answer and returns it unchanged. Refusals
// store nothing and keep no answer.
struct ClockRequest
{
    Member member;
    Action action;
    ClockForm form;
};

ClockRequest readClock(RequestContext& ctx, Action action)
{
    // The permission depends on the action. It is checked before the form is parsed, so a refused
    // caller's upload is never read.
    Member member = requirePermission(
        ctx, action == Action::ClockIn ? "attendance.clock_in" : "attendance.clock_out");
    return {std::move(member), action, readClockForm(ctx.http())};
}

Reply clock(RequestContext& ctx, const ClockRequest& in)
{
    const Member& member = in.member;
    const Action action = in.action;
    const ClockForm& form = in.form;

    auto db = ctx.db();
    // IMMEDIATE takes the write lock at the start. Two sends with the same key therefore cannot
    // both miss the kept-answer lookup before either one writes.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const employees::Employee employee = clockingEmployee(*db, member);
    // Without a key there is no replay, and every send is processed anew.
    if (!form.idempotencyKey.empty()) {
        if (const auto kept = store::keptAnswer(*db, member.scope(), employee.id, form.idempotencyKey)) {
            // For example, a key first used for a clock-in and then sent to clock-out gets a
            // 409-style conflict instead of the clock-in's answer.
            if (kept->action != actionName(action))
                throw conflict("IDEMPOTENCY_KEY_REUSED",
                               "Kunci idempotensi ini sudah dipakai untuk absen yang lain.");
            // A replay returns the kept status and bytes unchanged, with no new audit entry or
            // notification.
            return keptReply(kept->status, kept->answer);
        }
    }

    Submission submission;
    submission.offline = form.offline;
    submission.deviceAtMs = form.deviceAt;
    submission.receivedAtMs = ctx.now();
    // The photo is matched by checksum against this employee's earlier selfies. A match only adds
    // a flag to the event; it does not refuse it.
    submission.photoSeenBefore = form.selfie && store::selfieSeen(*db, member.scope(), employee.id,
                                                                   form.selfieChecksum);

    std::optional<store::Record> stored;
    std::optional<store::Record> previous; // the open record a clock-out closes
    int status = 200;
    if (action == Action::ClockIn) {
        if (!employee.branch)
            throw conflict("NO_BRANCH", "Kamu belum terdaftar di cabang mana pun. Hubungi Owner.");
        const auto branch = branches::find(*db, member.scope(), employee.branch->id);
        if (!branch)
            throw conflict("NO_BRANCH", "Cabangmu tidak ditemukan. Hubungi Owner.");
        const Rule rule = branch->rule.value_or(Rule{});
        // An offline send may be back-dated to the device time, but never later than the time of
        // receipt. The local date, weekday and minute come from this instant in the branch's zone.
        const std::int64_t at = eventInstant(submission);
        const LocalMoment local = localMoment(branch->timezone, at);
        // One record is allowed per employee per local date. Any existing record for that date
        // refuses a second clock-in.
        if (store::forDay(*db, member.scope(), employee.id, local.date))
            throw conflict("ALREADY_CLOCKED_IN", "Kamu sudah absen masuk hari ini.");
        const TimeVerdict time = judgeTime(rule, local.weekday, local.minuteOfDay);
        // The time rule is judged before the selfie rule, so a too-early send without a selfie
        // gets the time refusal.
        if (time.reason != kReasonOk)
            throw refusedByRule(time.reason, rule);
        if (rule.selfieRequired && !form.selfie)
            throw validationError("Cabang ini mewajibkan selfie saat absen masuk.");

        // Position never refuses a clock here. Its verdict only fills in the distance, the ok bits
        // and flags that may put the record up for review.
        const PositionVerdict position = judgePosition(branch->site(), form.sample);
        store::NewRecord n;
        n.employeeId = employee.id;
        n.branchId = branch->id;
        n.localDate = local.date;
        n.status = time.window->status;
        n.score = time.window->score;
        n.mealEligible = time.window->mealEligible;
        // The employee's own meal amount, when set, stands over the branch's.
        n.mealAllowanceAmount = employee.mealAllowanceAmount.value_or(rule.mealAllowanceAmount);
        n.clockIn = eventOf(form, position, submission, at);
        // For example, a late status without the late-reviewed flag, or any unsettled flag such as
        // outside-geofence, marks the record for review.
        n.needsReview = clockInNeedsReview(n.status, n.clockIn->flags);
        n.now = ctx.now();
        const std::string id = store::insert(*db, member.scope(), n);
        if (form.selfie)
            store::saveSelfie(*db, member.scope(), employee.id, id, "clock_in",
                              form.selfieChecksum, *form.selfie, ctx.now());
        // The record is read back after the insert, so the answer, kept copy and audit all show it
        // as stored.
        stored = store::find(*db, member.scope(), id);
        status = 201;
    } else {
        // This looks for the employee's latest open record; the lookup is not limited to today's
        // date.
        const auto open = store::latestOpen(*db, member.scope(), employee.id);
        if (!open)
            throw conflict("NOT_CLOCKED_IN", "Belum ada absen masuk yang menunggu absen pulang.");
        // It is read before the update so it can serve as the audit's before image and show
        // whether the record was already waiting for review.
        previous = store::find(*db, member.scope(), open->id);
        const auto branch = branches::find(*db, member.scope(), open->branchId);
        const PositionVerdict position = judgePosition(branch->site(), form.sample);
        // A device clock cannot put the departure before the arrival.
        const std::int64_t at = std::max(eventInstant(submission), *open->clockInAt);
        const store::Event out = eventOf(form, position, submission, at);
        // Review is never cleared here: a record already needing review keeps needing it. A false
        // return is reported as ALREADY_CLOCKED_OUT.
        if (!store::setClockOut(*db, member.scope(), open->id, out,
                                open->needsReview || clockOutNeedsReview(out.flags), ctx.now()))
            throw conflict("ALREADY_CLOCKED_OUT", "Kamu sudah absen pulang.");
        if (form.selfie)
            store::saveSelfie(*db, member.scope(), employee.id, open->id, "clock_out",
                              form.selfieChecksum, *form.selfie, ctx.now());
        stored = store::find(*db, member.scope(), open->id);
    }

    // The exact bytes sent now are the ones kept, so a later replay returns identical text.
    std::string answer = recordAnswer(*stored);
    if (!form.idempotencyKey.empty())
        store::keepAnswer(*db, member.scope(), employee.id, form.idempotencyKey,
                          stored->id, {actionName(action), status, answer}, ctx.now());
    // The audit before image is empty for a clock-in, and the offline marker goes into the extra
    // data.
    audit::record(*db, member, ctx.now(),
                  {std::string("attendance.") + actionName(action), "attendance_record",
                   stored->id, std::nullopt,
                   previous ? recordJson(*previous) : nlohmann::json(), recordJson(*stored),
                   {{"offline", form.offline}}});
    tellReviewers(*db, member, employee, *stored, previous && previous->needsReview, ctx.now());
    // The commit comes last, so a throw from keepAnswer, the audit or notify also rolls back the
    // record and the selfie.
    tx.commit();
    return keptReply(status, std::move(answer));
}

} // namespace

// In each route, the first function authorises and reads the form, and the second is clock.
void registerClockRoutes(Router& router)
{
    router.post("/api/attendance/clock-in",
                Change<ClockRequest>{
                    [](RequestContext& ctx) { return readClock(ctx, Action::ClockIn); }, clock});
    router.post("/api/attendance/clock-out",
                Change<ClockRequest>{
                    [](RequestContext& ctx) { return readClock(ctx, Action::ClockOut); }, clock});
}

} // namespace lumora::service::attendance
