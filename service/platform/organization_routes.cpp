/*
 * Registers and implements the console's per-organization HTTP routes. Each handler first passes
 * requireOperator, then loads the organization through findOrganization and answers 404 when it is
 * absent. Changes are split into a read step, which gates the caller and validates the body into a
 * plain struct, and an apply step, which does its database work inside an applyLogged callback
 * that returns the ConsoleAction describing it. Note changes answer with the organization's note
 * list as read after the change.
 */
#include "service/platform/organization_routes.h"

#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/platform/activity_counts.h"
#include "service/platform/console_log.h"
#include "service/platform/operator_gate.h"
#include "service/platform/org_notes.h"
#include "service/platform/organization_admin.h"
#include "service/platform/organization_terms.h"
#include "service/store/calendar.h"

#include <array>

namespace lumora::service {

namespace {

using namespace platform;

constexpr int kActivityPage = 30;
constexpr std::size_t kMaxSuspendReason = 500;
constexpr std::size_t kMinReason = 3;
// Upper bounds for limitField; each limit must also be at least 1.
constexpr std::int64_t kMaxEmployeeLimit = 1'000'000;
constexpr std::int64_t kMaxBranchLimit = 100'000;

ApiError organizationMissing()
{
    return notFound("Usaha tidak ditemukan.");
}

// Returns a copy; inside applyLogged it is given the callback's connection, so the lookup and the
// write use the same connection.
OrganizationRecord organizationOr404(Connection& db, const Operator& op, const std::string& id)
{
    auto org = findOrganization(db, op.scope(), id);
    if (!org)
        throw organizationMissing();
    return *org;
}

// ---- reads -----------------------------------------------------------------

Reply detail(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    // pathPart(1) is the organization id captured by the route pattern's first group.
    return Reply::json({{"organization", organizationJson(organizationOr404(*db, op, ctx.pathPart(1)))}});
}

Reply insights(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    const OrganizationRecord org = organizationOr404(*db, op, ctx.pathPart(1));
    // Today is the local date in kPlatformZone at request time, not in a branch's own zone;
    // insightsJson counts back 30 days from it.
    return Reply::json(insightsJson(*db, op.scope(), org, localDate(kPlatformZone, ctx.now())));
}

Reply members(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    const OrganizationRecord org = organizationOr404(*db, op, ctx.pathPart(1));
    return Reply::json({{"users", membersJson(*db, op.scope(), org.id)}});
}

Reply activity(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    // The cursor parameter is read before the database is opened; without one the first page is
    // returned.
    const auto before = cursorParam(ctx);
    auto db = ctx.db();
    const OrganizationRecord org = organizationOr404(*db, op, ctx.pathPart(1));
    const OrgActivityPage page = organizationActivity(*db, op.scope(), org.id, before, kActivityPage);
    // nextCursor is null on the last page; otherwise it is the text form of the cursor taken from
    // the page's last entry.
    return Reply::json({{"entries", page.entries},
                        {"nextCursor", page.next ? nlohmann::json(cursorText(*page.next)) : nlohmann::json()}});
}

Reply notes(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    const OrganizationRecord org = organizationOr404(*db, op, ctx.pathPart(1));
    return Reply::json({{"notes", notesJson(*db, op.scope(), org.id)}});
}

Reply storage(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    auto db = ctx.db();
    const OrganizationRecord org = organizationOr404(*db, op, ctx.pathPart(1));
    return Reply::json(storageJson(*db, op.scope(), org.id));
}

// ---- plan, subscription, segment and limits ---------------------------------

struct TermsChange
{
    Operator op;
    std::string organizationId;
    // Each optional is empty when the body omits the field or sends null, which means leave that
    // term as it is.
    std::optional<std::string> plan, subscriptionStatus, segment;
    std::optional<int> employeeLimit, branchLimit;
};

std::optional<std::string> choiceField(const nlohmann::json& body, const char* name,
                                       std::initializer_list<const char*> allowed, const char* message)
{
    // Absent and null both mean no change; any other value must equal one of the allowed options
    // exactly, or the request fails with the given message.
    if (!body.contains(name) || body.at(name).is_null())
        return std::nullopt;
    const std::string value = textField(body, name);
    for (const char* option : allowed)
        if (value == option)
            return value;
    throw validationError(message);
}

std::optional<int> limitField(const nlohmann::json& body, const char* name, std::int64_t high)
{
    if (!body.contains(name) || body.at(name).is_null())
        return std::nullopt;
    // Values outside 1..high are rejected before the cast; with bounds of 1,000,000 and 100,000
    // the result always fits in an int.
    const auto value = wholeNumberIn(body.at(name), 1, high);
    if (!value)
        throw validationError("Batas harus angka bulat, minimal 1.");
    return static_cast<int>(*value);
}

TermsChange readTerms(RequestContext& ctx)
{
    // The gate runs before the body is read, so a caller who is not an operator gets 403 rather
    // than a validation error.
    Operator op = requireOperator(ctx);
    const nlohmann::json& body = ctx.body();
    return {std::move(op),
            ctx.pathPart(1),
            choiceField(body, "plan", {"free", "starter", "business"}, "Paket tidak dikenal."),
            choiceField(body, "subscriptionStatus", {"trial", "active", "past_due", "cancelled"},
                        "Status langganan tidak dikenal."),
            choiceField(body, "segment", {"customer", "tester", "internal"}, "Tanda tidak dikenal."),
            limitField(body, "employeeLimit", kMaxEmployeeLimit),
            limitField(body, "branchLimit", kMaxBranchLimit)};
}

Reply changeTerms(RequestContext& ctx, const TermsChange& in)
{
    auto db = ctx.db();
    applyLogged(*db, in.op.scope(), in.op.actor(), ctx.now(), [&](Connection& c) {
        const OrganizationRecord org = organizationOr404(c, in.op, in.organizationId);
        // Starts from the stored terms so that fields not sent keep their current values when
        // setTerms writes them all.
        Terms terms{org.plan, org.segment, org.subscriptionStatus, org.employeeLimit, org.branchLimit};
        nlohmann::json changed = nlohmann::json::object();
        // A field is recorded only when it was sent and differs: plan "free" sent for a "free"
        // organization is skipped. changed maps each key to {from, to}.
        const auto apply = [&changed](auto& field, const auto& wanted, const char* key) {
            if (wanted && *wanted != field) {
                changed[key] = {{"from", field}, {"to", *wanted}};
                field = *wanted;
            }
        };
        apply(terms.plan, in.plan, "plan");
        apply(terms.subscriptionStatus, in.subscriptionStatus, "subscriptionStatus");
        apply(terms.segment, in.segment, "segment");
        apply(terms.employeeLimit, in.employeeLimit, "employeeLimit");
        apply(terms.branchLimit, in.branchLimit, "branchLimit");
        // A body that names no field, or only current values, is refused, so setTerms is never
        // called with nothing to change.
        if (changed.empty())
            throw validationError("Tidak ada perubahan.");
        setTerms(c, in.op.scope(), org.id, terms, ctx.now());
        // changed holds only the altered fields and becomes the action's detail.
        return ConsoleAction{"organization.update", "organization", org.id, org.name, changed};
    });
    return Reply::json({{"ok", true}});
}

// ---- suspend, activate, delete ----------------------------------------------

struct OrgAction
{
    Operator op;
    std::string organizationId;
    std::string text; // the suspension reason or the typed name
};

OrgAction readSuspend(RequestContext& ctx)
{
    Operator op = requireOperator(ctx);
    // The minimum of 3 is measured with characterCount rather than the string's size.
    const std::string reason = limitedText(ctx.body(), "reason", kMaxSuspendReason, "Alasan");
    if (characterCount(reason) < kMinReason)
        throw validationError("Alasan minimal 3 huruf.");
    return {std::move(op), ctx.pathPart(1), reason};
}

Reply suspendOrganization(RequestContext& ctx, const OrgAction& in)
{
    auto db = ctx.db();
    applyLogged(*db, in.op.scope(), in.op.actor(), ctx.now(), [&](Connection& c) {
        const OrganizationRecord org = organizationOr404(c, in.op, in.organizationId);
        // An organization already suspended can't be suspended again; the stored reason is the one
        // read from the body.
        if (!org.active)
            throw conflict("ALREADY_SUSPENDED", "Usaha ini sudah ditangguhkan.");
        suspend(c, in.op.scope(), org.id, in.text, ctx.now());
        return ConsoleAction{"organization.suspend", "organization", org.id, org.name, {{"reason", in.text}}};
    });
    return Reply::json({{"ok", true}});
}

OrgAction readActivate(RequestContext& ctx)
{
    Operator op = requireOperator(ctx);
    // Activation reads no body fields, so text stays empty.
    return {std::move(op), ctx.pathPart(1), {}};
}

Reply activateOrganization(RequestContext& ctx, const OrgAction& in)
{
    auto db = ctx.db();
    applyLogged(*db, in.op.scope(), in.op.actor(), ctx.now(), [&](Connection& c) {
        const OrganizationRecord org = organizationOr404(c, in.op, in.organizationId);
        if (org.active)
            throw conflict("ALREADY_ACTIVE", "Usaha ini sudah aktif.");
        activate(c, in.op.scope(), org.id, ctx.now());
        return ConsoleAction{"organization.activate", "organization", org.id, org.name, nullptr};
    });
    return Reply::json({{"ok", true}});
}

OrgAction readDelete(RequestContext& ctx)
{
    Operator op = requireOperator(ctx);
    // The typed name is trimmed here and compared below with the trimmed stored name, so
    // surrounding spaces on either side don't matter.
    return {std::move(op), ctx.pathPart(1), trimmed(textField(ctx.body(), "confirmName"))};
}

Reply deleteOrg(RequestContext& ctx, const OrgAction& in)
{
    auto db = ctx.db();
    applyLogged(*db, in.op.scope(), in.op.actor(), ctx.now(), [&](Connection& c) {
        const OrganizationRecord org = organizationOr404(c, in.op, in.organizationId);
        // Only a suspended organization can go, and only by its exact name:
        // two deliberate steps before everything of a business is gone.
        if (org.active)
            throw conflict("ORGANIZATION_ACTIVE", "Tangguhkan usaha ini dulu sebelum menghapusnya.");
        if (in.text != trimmed(org.name))
            throw validationError("Nama usaha tidak cocok.");
        // The number of removed logins goes into the action's detail as deletedUsers.
        const int deletedUsers = deleteOrganization(c, in.op.scope(), org.id);
        return ConsoleAction{"organization.delete", "organization", org.id, org.name,
                             {{"deletedUsers", deletedUsers}}};
    });
    return Reply::json({{"ok", true}});
}

// ---- notes ------------------------------------------------------------------

struct NoteChange
{
    Operator op;
    std::string organizationId;
    std::string noteId;
    std::string body;
    bool pinned = false;
};

NoteChange readNewNote(RequestContext& ctx)
{
    Operator op = requireOperator(ctx);
    const nlohmann::json& body = ctx.body();
    const std::string text = limitedText(body, "body", kMaxNoteBody, "Catatan");
    if (text.empty())
        throw validationError("Catatan tidak boleh kosong.");
    // An omitted pinned flag means the new note is not pinned.
    return {std::move(op), ctx.pathPart(1), {}, text, flagField(body, "pinned").value_or(false)};
}

Reply addNoteRoute(RequestContext& ctx, const NoteChange& in)
{
    auto db = ctx.db();
    applyLogged(*db, in.op.scope(), in.op.actor(), ctx.now(), [&](Connection& c) {
        const OrganizationRecord org = organizationOr404(c, in.op, in.organizationId);
        // The note's author is the operator's Actor, whose name is the display name, or the
        // account name when that is empty.
        addNote(c, in.op.scope(), org.id, in.op.actor(), in.body, in.pinned, ctx.now());
        return ConsoleAction{"organization.note.add", "organization", org.id, org.name, nullptr};
    });
    // Read after applyLogged returns, so the answer includes the new note.
    return Reply::json({{"notes", notesJson(*db, in.op.scope(), in.organizationId)}});
}

NoteChange readPin(RequestContext& ctx)
{
    Operator op = requireOperator(ctx);
    const auto pinned = flagField(ctx.body(), "pinned");
    // Unlike for a new note, pinned is required here; its value also picks the pin or unpin action
    // name.
    if (!pinned)
        throw validationError("Pilih disematkan atau tidak.");
    return {std::move(op), ctx.pathPart(1), ctx.pathPart(2), {}, *pinned};
}

Reply pinRoute(RequestContext& ctx, const NoteChange& in)
{
    auto db = ctx.db();
    applyLogged(*db, in.op.scope(), in.op.actor(), ctx.now(), [&](Connection& c) {
        const OrganizationRecord org = organizationOr404(c, in.op, in.organizationId);
        // False means this organization has no note with that id, answered as 404.
        if (!pinNote(c, in.op.scope(), org.id, in.noteId, in.pinned))
            throw notFound("Catatan tidak ditemukan.");
        return ConsoleAction{in.pinned ? "organization.note.pin" : "organization.note.unpin", "organization",
                             org.id, org.name, nullptr};
    });
    return Reply::json({{"notes", notesJson(*db, in.op.scope(), in.organizationId)}});
}

NoteChange readNoteDelete(RequestContext& ctx)
{
    Operator op = requireOperator(ctx);
    return {std::move(op), ctx.pathPart(1), ctx.pathPart(2), {}, false};
}

Reply deleteNoteRoute(RequestContext& ctx, const NoteChange& in)
{
    auto db = ctx.db();
    applyLogged(*db, in.op.scope(), in.op.actor(), ctx.now(), [&](Connection& c) {
        const OrganizationRecord org = organizationOr404(c, in.op, in.organizationId);
        if (!deleteNote(c, in.op.scope(), org.id, in.noteId))
            throw notFound("Catatan tidak ditemukan.");
        return ConsoleAction{"organization.note.delete", "organization", org.id, org.name, nullptr};
    });
    return Reply::json({{"notes", notesJson(*db, in.op.scope(), in.organizationId)}});
}

} // namespace

void registerPlatformOrganizationRoutes(Router& router, Services&)
{
    // The group captures the organization id that handlers read as pathPart(1); the note routes
    // add a second group, read as pathPart(2).
    const std::string org = "/api/platform/organizations/([^/]+)";
    router.get(org, detail);
    // Change pairs a read step with an apply step, and the struct returned by the read is what the
    // apply receives.
    router.patch(org, Change{readTerms, changeTerms});
    router.del(org, Change{readDelete, deleteOrg});
    router.get(org + "/insights", insights);
    router.get(org + "/members", members);
    router.get(org + "/activity", activity);
    router.get(org + "/storage", storage);
    router.post(org + "/suspend", Change{readSuspend, suspendOrganization});
    router.post(org + "/activate", Change{readActivate, activateOrganization});
    router.get(org + "/notes", notes);
    router.post(org + "/notes", Change{readNewNote, addNoteRoute});
    router.patch(org + "/notes/([^/]+)", Change{readPin, pinRoute});
    router.del(org + "/notes/([^/]+)", Change{readNoteDelete, deleteNoteRoute});
}

} // namespace lumora::service
