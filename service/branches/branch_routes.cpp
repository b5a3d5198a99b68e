/*
 * Serves the branch endpoints: listing and showing branches, creating one, changing its fields or
 * archive state, and replacing its attendance rule. Reads are plain handlers behind a check that
 * accepts any one of several viewing permissions. Each write is a Change that pairs a reader with
 * an apply step. The reader checks permissions and parses the body without opening the database.
 * The apply step runs inside an IMMEDIATE SQLite transaction. Each apply step takes branchJson
 * snapshots around its write (none before a create), records them in the audit log, commits, and
 * then answers with the branch read fresh.
 */
#include "service/branches/branch_routes.h"

#include "service/audit/audit_log.h"
#include "service/branches/branch_input.h"
#include "service/branches/branches.h"
#include "service/branches/view.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/router.h"

#include <SQLiteCpp/Transaction.h>


namespace lumora::service {

namespace {

// Branch settings, and the people who judge attendance against a branch's
// rule, read branches; plain staff see their own branch through today's
// attendance instead.
const char* const kNotFound = "Cabang tidak ditemukan.";

// Passes for a member holding any one of the six listed permissions; the string is the refusal
// text shown otherwise.
Member requireBranchReader(const RequestContext& ctx)
{
    return requireAnyPermission(ctx,
                                {"branch.view", "branch.update", "settings.manage",
                                 "attendance.review", "attendance.correct", "attendance.view_all"},
                                "Kamu tidak punya izin melihat cabang.");
}

// The branch's wire JSON, used for audit snapshots. It refuses with kNotFound when find returns
// nothing, which also covers an id belonging to another organization, since find filters by the
// scope's organization.
nlohmann::json snapshot(Connection& db, const TenantScope& scope, const std::string& id)
{
    return branches::branchJson(orNotFound(branches::find(db, scope, id), kNotFound));
}

// Wraps the freshly read branch under "branch". Status defaults to 200, and create passes 201.
Reply branchReply(Connection& db, const TenantScope& scope, const std::string& id, int status = 200)
{
    return Reply::json(
        {{"branch", branches::branchJson(orNotFound(branches::find(db, scope, id), kNotFound))}},
        status);
}

Reply listBranches(RequestContext& ctx)
{
    const Member member = requireBranchReader(ctx);
    auto list = nlohmann::json::array();
    // Starts at 1 and is overwritten inside the block, where branchLimit itself falls back to 1 if
    // the organization row is missing.
    int limit = 1;
    {
        // The inner block ends db's lifetime before the reply is built.
        auto db = ctx.db();
        for (const auto& b : branches::list(*db, member.scope()))
            list.push_back(branches::branchJson(b));
        limit = branches::branchLimit(*db, member.scope());
    }
    return Reply::json({{"branches", list}, {"branchLimit", limit}});
}

Reply getBranch(RequestContext& ctx)
{
    const Member member = requireBranchReader(ctx);
    auto db = ctx.db();
    // pathPart(1) is the id segment matched by the route's ([^/]+).
    return branchReply(*db, member.scope(), ctx.pathPart(1));
}

// The organization's plan allows so many active branches; archived ones do
// not count, so archiving one makes room for another.
void refuseOverLimit(Connection& db, const TenantScope& scope)
{
    // The example trace is limit 3 with 3 active branches, which is refused. With 2 active
    // branches it passes. activeCount counts only is_active = 1 rows, so archived branches never
    // count. Callers run this inside their IMMEDIATE transaction, so the count and the write that
    // follows see the same state.
    const int limit = branches::branchLimit(db, scope);
    if (branches::activeCount(db, scope) >= limit)
        throw conflict("BRANCH_LIMIT", "Batas cabang aktif sudah tercapai (" +
                                           std::to_string(limit) +
                                           "). Arsipkan cabang lain dulu.");
}

// What readCreate hands to applyCreate: the checked caller and the parsed name and timezone.
struct NewBranchInput
{
    Member member;
    branches::NewBranch branch;
};

NewBranchInput readCreate(RequestContext& ctx)
{
    // Braced initialisation evaluates left to right, so the permission refusal comes before any
    // body validation error.
    return {requirePermission(ctx, "branch.create"), branches::readNewBranch(ctx.body())};
}

Reply applyCreate(RequestContext& ctx, const NewBranchInput& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    // IMMEDIATE takes SQLite's write lock at the start, so two concurrent creates cannot both pass
    // the limit check.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    refuseOverLimit(*db, scope);
    const std::string id = branches::create(*db, scope, in.branch.name, in.branch.timezone,
                                            branches::defaultRule(), ctx.now());
    // The before value is null because nothing existed. The after snapshot includes the default
    // rule that create stored through saveRule.
    audit::record(*db, in.member, ctx.now(),
                  {"branch.create", "branch", id, std::nullopt, nullptr, snapshot(*db, scope, id),
                   nullptr});
    tx.commit();
    return branchReply(*db, scope, id, 201);
}

struct BranchChangeInput
{
    Member member;
    std::string branchId;
    branches::BranchChange change;
};

// The branch's own fields and the archive switch are separate rights; a body
// touching both needs both.
BranchChangeInput readChange(RequestContext& ctx)
{
    // Only membership is checked here; each part of the change is then gated by its own permission
    // below, so a body with both parts needs both.
    const Member member = requireMember(ctx);
    branches::BranchChange change = branches::readBranchChange(ctx.body());
    if (change.changesDetails() && !member.holds("branch.update"))
        throw forbidden("Kamu tidak punya izin mengubah cabang.");
    if (change.isActive && !member.holds("branch.archive"))
        throw forbidden("Kamu tidak punya izin mengarsipkan cabang.");
    return {member, ctx.pathPart(1), std::move(change)};
}

// Leaves the field untouched when nothing was sent. For a Sent<T> field, T is itself optional, so
// a sent null clears the value. For example, "code": null makes branch.code nullopt, and
// saveDetails then binds NULL.
template <class T>
void take(T& field, const std::optional<T>& sent)
{
    if (sent)
        field = *sent;
}

Reply applyChange(RequestContext& ctx, const BranchChangeInput& in)
{
    const TenantScope& scope = in.member.scope();
    const branches::BranchChange& change = in.change;
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // The branch is read inside the transaction, so the before snapshot and the patched copy
    // reflect the row as locked.
    branches::Branch branch = orNotFound(branches::find(*db, scope, in.branchId), kNotFound);
    const nlohmann::json before = branches::branchJson(branch);
    if (change.changesDetails()) {
        take(branch.name, change.name);
        take(branch.code, change.code);
        take(branch.address, change.address);
        take(branch.phone, change.phone);
        take(branch.timezone, change.timezone);
        // The pin is replaced as a whole; a pin with both coordinates empty clears the location.
        if (change.pin) {
            branch.latitude = change.pin->latitude;
            branch.longitude = change.pin->longitude;
        }
        take(branch.geofenceRadiusM, change.geofenceRadiusM);
        take(branch.maxGpsAccuracyM, change.maxGpsAccuracyM);
        // saveDetails rewrites every detail column, which is why the stored branch is loaded and
        // patched first rather than built from the change alone.
        branches::saveDetails(*db, scope, branch);
    }
    // Only an actual flip acts, so archiving an already archived branch skips both the limit check
    // and the write.
    if (change.isActive && *change.isActive != branch.isActive) {
        // Restoring counts against the active limit, while archiving never does.
        if (*change.isActive)
            refuseOverLimit(*db, scope);
        branches::setActive(*db, scope, branch.id, *change.isActive);
    }
    // Any detail change is logged as branch.update even if the archive switch also moved. A body
    // that carries only the switch is logged as branch.restore or branch.archive.
    const char* action = "branch.update";
    if (!change.changesDetails() && change.isActive)
        action = *change.isActive ? "branch.restore" : "branch.archive";
    audit::record(*db, in.member, ctx.now(),
                  {action, "branch", branch.id, std::nullopt, before,
                   snapshot(*db, scope, branch.id), nullptr});
    tx.commit();
    return branchReply(*db, scope, branch.id);
}

struct RuleInput
{
    Member member;
    std::string branchId;
    attendance::Rule rule;
};

// Replacing a rule needs settings.manage; readRule in branch_input has already checked the body's
// days and windows.
RuleInput readRule(RequestContext& ctx)
{
    return {requirePermission(ctx, "settings.manage"), ctx.pathPart(1),
            branches::readRule(ctx.body())};
}

Reply applyRule(RequestContext& ctx, const RuleInput& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // Snapshotting first refuses an unknown or foreign branch id before saveRule's upsert could
    // write a rule row for it.
    const nlohmann::json before = snapshot(*db, scope, in.branchId);
    branches::saveRule(*db, scope, in.branchId, in.rule, ctx.now());
    // The audit entry holds only the rule part of each snapshot. value() yields JSON null when the
    // branch had no rule before.
    audit::record(*db, in.member, ctx.now(),
                  {"settings.update", "attendance_rule", in.branchId, std::nullopt,
                   before.value("rule", nlohmann::json()),
                   snapshot(*db, scope, in.branchId).value("rule", nlohmann::json()),
                   nullptr});
    tx.commit();
    return branchReply(*db, scope, in.branchId);
}

} // namespace

// GET routes call a handler directly, while each write route is a Change that splits reading from
// applying.
void registerBranchRoutes(Router& router, Services& services)
{
    (void)services;
    router.get("/api/branches", listBranches);
    router.post("/api/branches", Change{readCreate, applyCreate});
    router.get("/api/branches/([^/]+)", getBranch);
    router.patch("/api/branches/([^/]+)", Change{readChange, applyChange});
    router.put("/api/branches/([^/]+)/attendance-rule", Change{readRule, applyRule});
}

} // namespace lumora::service
