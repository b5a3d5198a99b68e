/*
 * Serves the receipt photo of one job at /api/jobs/{id}/receipt. An upload runs as a Change.
 * readUpload checks permission, the multipart form and the JPEG before any database work.
 * saveReceipt then works inside one immediate transaction: it loads the job the member may see,
 * asks decide whether a receipt is allowed, stores the bytes and writes an audit entry with the
 * job before and after. getReceipt returns the stored bytes as image/jpeg to any member who can
 * see the job.
 */
#include "service/jobs/receipt_routes.h"

#include "service/attendance/jpeg.h"
#include "service/audit/audit_log.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/router.h"
#include "service/jobs/access.h"
#include "service/jobs/view.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service {

namespace {

using namespace jobs;

// 2 × 1024 × 1024 = 2,097,152 bytes of file content; a file of exactly that size still passes the
// check below.
constexpr std::size_t kMaxReceiptBytes = 2 * 1024 * 1024;
// The phone's camera sheet sends the photo under the field name it uses for
// every picture it takes.
constexpr const char* kPhotoField = "selfie";

struct ReceiptUpload
{
    Member member;
    std::string jobId;
    std::string jpeg;
};

ReceiptUpload readUpload(RequestContext& ctx)
{
    const Member member = requireAnyPermission(ctx, {"job.update_own", "job.update_all"},
                                               "Kamu tidak boleh mengunggah nota pekerjaan.");
    const httplib::Request& request = ctx.http();
    if (!request.is_multipart_form_data())
        throw ApiError(400, "BAD_REQUEST", "Foto nota harus dikirim sebagai formulir multipart.");
    if (!request.has_file(kPhotoField))
        throw validationError("Foto nota tidak ikut terkirim.");
    // Copied out of the request so it can be moved into the returned upload.
    std::string bytes = request.get_file_value(kPhotoField).content;
    if (bytes.size() > kMaxReceiptBytes)
        throw validationError("Foto nota paling besar 2 MB.");
    if (!attendance::isJpeg(bytes))
        throw validationError("Foto nota harus berformat JPEG.");
    // The job id is the path segment captured by the route's ([^/]+) group.
    return {member, ctx.pathPart(1), std::move(bytes)};
}

Reply saveReceipt(RequestContext& ctx, const ReceiptUpload& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    // IMMEDIATE takes the write lock at the start, so the status and photo that decide reads
    // cannot change before the save commits.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Job job = visibleJob(*db, in.member, in.jobId);
    enforce(decide(Action::Receipt, actorOf(in.member), factsOf(job)));
    store::saveReceipt(*db, scope, job, in.jpeg, in.member.userId(), ctx.now());
    // The job is re-read after saving, so the reply and the audit's after-state show the stored
    // receipt, while the job loaded earlier serves as the before-state.
    const nlohmann::json after = jobJson(*store::find(*db, scope, job.id));
    audit::record(*db, in.member, ctx.now(),
                  {"job.receipt", "job", job.id, std::nullopt, jobJson(job), after, nullptr});
    tx.commit();
    return Reply::json({{"job", after}});
}

Reply getReceipt(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    std::optional<std::string> bytes;
    {
        auto db = ctx.db();
        const store::Job job = visibleJob(*db, member, ctx.pathPart(1));
        bytes = store::receipt(*db, member.scope(), job.id);
    }
    if (!bytes)
        throw notFound("Foto nota tidak ditemukan.");
    Reply reply = Reply::bytes(std::move(*bytes), "image/jpeg");
    // "private" keeps shared caches from storing the photo. A retaken photo may therefore still
    // show the old one in the caller's browser for up to 300 seconds.
    reply.header("Cache-Control", "private, max-age=300");
    return reply;
}

} // namespace

void registerJobReceiptRoutes(Router& router)
{
    const std::string path = "/api/jobs/([^/]+)/receipt";
    router.post(path, Change{readUpload, saveReceipt});
    router.get(path, getReceipt);
}

} // namespace lumora::service
