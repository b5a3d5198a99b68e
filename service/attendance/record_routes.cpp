/*
 * HTTP handlers for attendance records: a filtered list with counts, one record with its
 * adjustments, a stored selfie, marking a record reviewed and applying a correction. Each handler
 * first resolves the caller into a Viewer, then reads through the store functions in that viewer's
 * organization scope. The list answer is cached per filter and reused while the organization's
 * attendance version stays the same. The two changing routes each run in an IMMEDIATE transaction:
 * reread the record, write the change, write an audit entry with the record before and after, then
 * commit.
 */
#include "service/attendance/record_routes.h"

#include "service/attendance/access.h"
#include "service/audit/audit_log.h"
#include "service/attendance/corrections.h"
#include "service/attendance/evaluation.h"
#include "service/attendance/list_cache.h"
#include "service/attendance/records.h"
#include "service/attendance/view.h"
#include "service/store/calendar.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/query_params.h"
#include "service/http/router.h"

#include <SQLiteCpp/Transaction.h>

#include <memory>

namespace lumora::service::attendance {

namespace {

constexpr int kDefaultLimit = 200;
constexpr int kMaxLimit = 500;

ApiError recordNotFound()
{
    return notFound("Catatan absensi tidak ditemukan.");
}

// Builds the store filter from query parameters. Malformed dates, unknown statuses, or a
// needsReview other than 1, true, 0 or false raise a validation error. A viewer without
// whole-organization access is pinned to their own employee id, and asking for another employee is
// forbidden rather than silently narrowed.
store::Filter filterFrom(const RequestContext& ctx, const Viewer& viewer)
{
    store::Filter f;
    f.from = queryText(ctx, "from");
    f.to = queryText(ctx, "to");
    f.employeeId = queryText(ctx, "employeeId");
    f.branchId = queryText(ctx, "branchId");
    f.status = queryText(ctx, "status");
    if ((f.from && !service::isIsoDate(*f.from)) ||
        (f.to && !service::isIsoDate(*f.to)))
        throw validationError("Tanggal harus berbentuk YYYY-MM-DD.");
    if (f.status && !isRecordStatus(*f.status))
        throw validationError("Status absensi tidak dikenal.");
    if (const auto review = queryText(ctx, "needsReview")) {
        if (*review == "1" || *review == "true")
            f.needsReview = true;
        else if (*review == "0" || *review == "false")
            f.needsReview = false;
        else
            throw validationError("needsReview harus 1 atau 0.");
    }
    f.limit = kDefaultLimit;
    f.limit = limitParam(ctx, kDefaultLimit, kMaxLimit);
    if (!viewer.wholeOrganization) {
        if (f.employeeId && *f.employeeId != viewer.ownEmployeeId)
            throw forbidden("Kamu hanya bisa melihat absensimu sendiri.");
        // Without an employee record there is nothing of one's own to see.
        f.onlyEmployeeId = viewer.ownEmployeeId;
    }
    return f;
}

Reply listRecords(RequestContext& ctx, ListCache& cache)
{
    const Viewer viewer = viewerOf(requireMember(ctx));
    const store::Filter filter = filterFrom(ctx, viewer);
    // The key covers the organization and every filter field, so two viewers share a cached answer
    // only when they would get the same rows.
    const std::string key = store::listKey(viewer.scope, filter);
    std::vector<store::Record> records;
    store::Counts counts;
    std::int64_t version = 0;
    {
        auto db = ctx.db();
        // Stale open records are escalated before the version is read, so a list changed by that
        // escalation is not answered from an older cache entry.
        store::escalateStaleOpen(*db, viewer.scope, ctx.now());
        version = store::listVersion(*db, viewer.scope);
        if (auto kept = cache.find(key, version))
            return Reply::bytes(std::move(*kept), "application/json; charset=utf-8");
        records = store::list(*db, viewer.scope, filter);
        counts = store::count(*db, viewer.scope, filter);
    }
    // The connection was released at the end of the block above, so a long list holds it only for
    // the queries.
    JsonWriter out;
    out.reserve(records.size() * 1100 + 256); // a record is about a kilobyte
    out.beginObject().key("records").beginArray();
    for (const auto& r : records)
        writeRecord(out, r);
    out.endArray().key("counts");
    writeCounts(out, counts);
    out.endObject();
    // The text is copied into the cache before take moves it into the reply.
    cache.keep(key, version, out.text());
    return Reply::bytes(out.take(), "application/json; charset=utf-8");
}

nlohmann::json detailOf(Connection& db, const store::Record& record, const TenantScope& scope)
{
    auto list = nlohmann::json::array();
    for (const auto& a : store::adjustments(db, scope, record.id))
        list.push_back(adjustmentJson(a));
    return {{"record", recordJson(record)},
            {"adjustments", list},
            {"timezone", record.branchTimezone}};
}

// A record the caller may see; another organization's, or someone else's
// outside the caller's view, is as unknown as a missing one.
store::Record visibleRecord(Connection& db, const Viewer& viewer, const std::string& id)
{
    auto record = store::find(db, viewer.scope, id);
    if (!record || !sees(viewer, *record))
        throw recordNotFound();
    return *record;
}

Reply getRecord(RequestContext& ctx)
{
    const Viewer viewer = viewerOf(requireMember(ctx));
    auto db = ctx.db();
    const store::Record record = visibleRecord(*db, viewer, ctx.pathPart(1));
    return Reply::json(detailOf(*db, record, viewer.scope));
}

Reply getSelfie(RequestContext& ctx)
{
    const Viewer viewer = viewerOf(requireMember(ctx));
    // kind is checked before the database is opened; only clock_in and clock_out name a stored
    // photo.
    const std::string kind = ctx.http().get_param_value("kind");
    if (kind != "clock_in" && kind != "clock_out")
        throw validationError("kind harus clock_in atau clock_out.");
    std::optional<std::string> bytes;
    {
        auto db = ctx.db();
        const store::Record record = visibleRecord(*db, viewer, ctx.pathPart(1));
        bytes = store::selfie(*db, viewer.scope, record.id, kind);
    }
    if (!bytes)
        throw notFound("Foto tidak ditemukan.");
    Reply reply = Reply::bytes(std::move(*bytes), "image/jpeg");
    // Private caching for five minutes lets the viewer's own client reuse the photo, while shared
    // caches must not keep it.
    reply.header("Cache-Control", "private, max-age=300");
    return reply;
}

// A change to one record by a supervisor: who, what he sees, which record and,
// for a correction, what he sent.
struct RecordChange
{
    Member member;
    Viewer viewer;
    std::string recordId;
    std::optional<CorrectionRequest> correction;
};

// The reading half of a review: it checks the attendance.review permission before any transaction
// is opened, and markReviewed does the writing.
RecordChange readReview(RequestContext& ctx)
{
    Member member = requirePermission(ctx, "attendance.review");
    Viewer viewer = viewerOf(member);
    return {std::move(member), std::move(viewer), ctx.pathPart(1), std::nullopt};
}

Reply markReviewed(RequestContext& ctx, const RecordChange& change)
{
    const Member& member = change.member;
    const Viewer& viewer = change.viewer;
    auto db = ctx.db();
    // IMMEDIATE takes the write lock at the start, so the record read below cannot change before
    // the flags derived from it are stored.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Record record = visibleRecord(*db, viewer, change.recordId);
    refuseOwnRecord(member, record);
    // Reviewing settles the clock-in side: LATE_REVIEWED is added to its flags, and
    // needsReviewAfterCheck decides from both sides' flags whether anything stays open.
    std::vector<std::string> in = record.clockIn.flags;
    addFlag(in, kLateReviewed);
    const std::vector<std::string> out =
        record.clockOut ? record.clockOut->flags : std::vector<std::string>{};
    store::setFlagsAndReview(*db, viewer.scope, record.id, in, out, needsReviewAfterCheck(in, out), ctx.now());
    // The record is read again after the update, so the answer and the audit entry show the stored
    // result, while recordJson(record) gives the state before.
    nlohmann::json answer =
        detailOf(*db, *store::find(*db, viewer.scope, record.id), viewer.scope);
    audit::record(*db, member, ctx.now(),
                  {"attendance.review", "attendance_record", record.id, std::nullopt,
                   recordJson(record), answer["record"], nullptr});
    // Commit comes last, so the change and its audit entry are kept or lost together.
    tx.commit();
    return Reply::json(answer);
}

RecordChange readCorrectionRequest(RequestContext& ctx)
{
    Member member = requirePermission(ctx, "attendance.correct");
    Viewer viewer = viewerOf(member);
    CorrectionRequest request = readCorrection(ctx.body());
    // Declaring GPS valid needs attendance.override on top of attendance.correct.
    if (request.markGpsValid)
        requirePermission(ctx, "attendance.override");
    return {std::move(member), std::move(viewer), ctx.pathPart(1), std::move(request)};
}

Reply correct(RequestContext& ctx, const RecordChange& change)
{
    const Member& member = change.member;
    const Viewer& viewer = change.viewer;
    const CorrectionRequest& request = *change.correction;

    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Record record = visibleRecord(*db, viewer, change.recordId);
    refuseOwnRecord(member, record);
    // applyTo derives the next snapshot and both flag lists from the record as read inside this
    // transaction.
    const Correction c = applyTo(record, request);
    store::applyCorrection(*db, viewer.scope, record, c.next, c.clockInFlags, c.clockOutFlags, ctx.now());
    store::Adjustment adjustment;
    // The previous snapshot comes from the record read before applyCorrection, so the adjustment
    // keeps the values the correction replaced. No id is set, so addAdjustment makes a new one.
    adjustment.previous = store::snapshotOf(record);
    adjustment.next = c.next;
    adjustment.actorUserId = member.userId();
    adjustment.reason = request.reason;
    adjustment.createdAt = ctx.now();
    store::addAdjustment(*db, viewer.scope, record.id, adjustment);
    nlohmann::json answer =
        detailOf(*db, *store::find(*db, viewer.scope, record.id), viewer.scope);
    audit::record(*db, member, ctx.now(),
                  {"attendance.correct", "attendance_record", record.id, request.reason,
                   recordJson(record), answer["record"], nullptr});
    tx.commit();
    return Reply::json(answer);
}

} // namespace

void registerRecordRoutes(Router& router)
{
    // Matches one non-empty path segment, which the handlers read with pathPart(1).
    const std::string id = "([^/]+)";
    // One per service: answers never cross from one database to another.
    auto cache = std::make_shared<ListCache>();
    // The lambda holds a shared_ptr, so the cache lives as long as the registered route.
    router.get("/api/attendance/records",
               [cache](RequestContext& ctx) { return listRecords(ctx, *cache); });
    router.get("/api/attendance/records/" + id, getRecord);
    router.get("/api/attendance/records/" + id + "/selfie", getSelfie);
    router.post("/api/attendance/records/" + id + "/reviewed", Change{readReview, markReviewed});
    router.post("/api/attendance/records/" + id + "/corrections",
                Change{readCorrectionRequest, correct});
}

} // namespace lumora::service::attendance
