/*
 * Handles the operator console's announcement routes: previewing recipients, sending, listing
 * history and withdrawing. Preview and send read their bodies through Change readers, which check
 * the operator and validate the target, so the handlers receive parsed input. Sending and
 * withdrawing go through applyLogged.
 */
#include "service/platform/announcement_routes.h"

#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/platform/announcements.h"
#include "service/platform/console_log.h"
#include "service/platform/operator_gate.h"

#include <algorithm>

namespace lumora::service {

namespace {

using namespace platform;

// The audience must be "all" or "owners". A missing or null organizationIds leaves the id list
// unset. Otherwise it must be an array of non-empty strings, and duplicates are dropped, keeping
// the first of each.
AnnouncementTarget readTarget(const nlohmann::json& body)
{
    AnnouncementTarget target;
    target.audience = textField(body, "audience");
    if (target.audience != "all" && target.audience != "owners")
        throw validationError("Penerima harus semua anggota atau hanya Owner.");
    const auto ids = body.find("organizationIds");
    if (ids == body.end() || ids->is_null())
        return target;
    if (!ids->is_array())
        throw validationError("Daftar usaha tidak terbaca.");
    std::vector<std::string> picked;
    for (const auto& id : *ids) {
        if (!id.is_string() || id.get<std::string>().empty())
            throw validationError("Daftar usaha tidak terbaca.");
        if (std::find(picked.begin(), picked.end(), id.get<std::string>()) == picked.end())
            picked.push_back(id.get<std::string>());
    }
    // An explicit empty array is refused, unlike null. The size limit applies after duplicates are
    // dropped, so ["a", "a"] counts as one organization.
    if (picked.empty())
        throw validationError("Pilih minimal satu usaha.");
    if (picked.size() > kMaxPickedOrganizations)
        throw validationError("Pilih sampai " + std::to_string(kMaxPickedOrganizations) + " usaha.");
    // Sorted so that the same choice of organizations gives the same list, whatever order the
    // client sent.
    std::sort(picked.begin(), picked.end());
    target.organizationIds = std::move(picked);
    return target;
}

std::string readText(const nlohmann::json& body, const char* name, std::size_t max, const char* label)
{
    std::string text = limitedText(body, name, max, label);
    // The minimum counts characters through characterCount, not bytes, after limitedText has
    // applied the maximum.
    if (characterCount(text) < kAnnouncementTextMin)
        throw validationError(std::string(label) + " minimal 3 karakter.");
    return text;
}

AnnouncementTarget readPreview(RequestContext& ctx)
{
    (void)requireOperator(ctx);
    return readTarget(ctx.body());
}

Reply preview(RequestContext& ctx, const AnnouncementTarget& target)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    // Counts the inboxes the target would reach, without writing anything.
    const RecipientCount count = countInboxes(announcementInboxes(*db, op.scope(), target));
    return Reply::json({{"members", count.members}, {"organizations", count.organizations}});
}

NewAnnouncement readAnnouncement(RequestContext& ctx)
{
    (void)requireOperator(ctx);
    const nlohmann::json& body = ctx.body();
    NewAnnouncement in;
    in.target = readTarget(body);
    in.title = readText(body, "title", kAnnouncementTitleMax, "Judul");
    in.body = readText(body, "body", kAnnouncementBodyMax, "Isi");
    return in;
}

Reply send(RequestContext& ctx, const NewAnnouncement& in)
{
    const Operator op = requireOperator(ctx);
    int recipients = 0;
    auto db = ctx.db();
    applyLogged(*db, op.scope(), op.actor(), ctx.now(), [&](Connection& c) {
        // sendAnnouncement fills recipients inside the transaction, and the reply reports that
        // number with status 201.
        return sendAnnouncement(c, op.scope(), op.actor(), in, ctx.now(), recipients);
    });
    return Reply::json({{"recipients", recipients}}, 201);
}

Reply history(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    return Reply::json({{"announcements", announcementsJson(*db, op.scope(), kAnnouncementHistory)}});
}

Reply withdraw(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    // Capture 1 of the route pattern: the announcement id.
    const std::string id = ctx.pathPart(1);
    auto db = ctx.db();
    applyLogged(*db, op.scope(), op.actor(), ctx.now(),
                [&](Connection& c) { return withdrawAnnouncement(c, op.scope(), id); });
    return Reply::json({{"status", true}});
}

} // namespace

void registerAnnouncementRoutes(Router& router)
{
    // Preview is a POST with a body on its own path, beside the send route.
    router.get("/api/platform/announcements", history);
    router.post("/api/platform/announcements/preview", Change{readPreview, preview});
    router.post("/api/platform/announcements", Change{readAnnouncement, send});
    router.del("/api/platform/announcements/([^/]+)", withdraw);
}

} // namespace lumora::service
