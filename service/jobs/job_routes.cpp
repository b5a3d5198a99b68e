/*
 * Registers the jobs HTTP routes and implements their reads and changes. Each change route is a
 * Change pair. Its read step checks permissions and parses the body into a request struct. Its
 * apply step opens an IMMEDIATE transaction, reloads the job through visibleJob, asks the jobs
 * rules for a decision, writes, records an audit entry (plus notices for creates and status
 * moves), then commits. Creating a job fills in its assignees, their pay terms and a branch from
 * the database. Edits and status actions answer 409 when the version differs or when the store
 * call reports that it did not write.
 */
#include "service/jobs/job_routes.h"

#include "service/audit/audit_log.h"
#include "service/employees/compensations.h"
#include "service/employees/employees.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/jobs/access.h"
#include "service/jobs/job_input.h"
#include "service/jobs/notices.h"
#include "service/jobs/receipt_routes.h"
#include "service/jobs/setting_routes.h"
#include "service/jobs/view.h"
#include "service/organization/organizations.h"
#include "service/store/calendar.h"
#include "service/store/values.h"

#include <SQLiteCpp/Transaction.h>
#include <algorithm>

namespace lumora::service {

namespace {

using namespace jobs;

// Passed to limitParam as the default and the ceiling for the list size.
constexpr int kDefaultLimit = 100;
constexpr int kMaxLimit = 500;

ApiError staleVersion()
{
    return conflict("STALE_VERSION",
                    "Pekerjaan ini baru saja diubah orang lain. Muat ulang lalu coba lagi.");
}

ApiError changedMeanwhile()
{
    return conflict("INVALID_STATUS", "Pekerjaan baru saja diubah. Muat ulang lalu coba lagi.");
}

store::Filter filterFrom(const RequestContext& ctx)
{
    store::Filter f;
    f.from = queryText(ctx, "from");
    f.to = queryText(ctx, "to");
    f.employeeId = queryText(ctx, "employeeId");
    f.status = queryText(ctx, "status");
    // Dates and status are checked before the database is touched, so a bad query never waits for
    // the database.
    if ((f.from && !isIsoDate(*f.from)) || (f.to && !isIsoDate(*f.to)))
        throw validationError("Tanggal harus berbentuk YYYY-MM-DD.");
    if (f.status && !isStatus(*f.status))
        throw validationError("Status pekerjaan tidak dikenal.");
    f.limit = limitParam(ctx, kDefaultLimit, kMaxLimit);
    return f;
}

Reply listJobs(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    const store::Filter filter = filterFrom(ctx);
    auto list = nlohmann::json::array();
    {
        // The handle is held only while the loop runs and goes out of scope before the reply is
        // built.
        auto db = ctx.db();
        for (const auto& job : store::list(*db, member.scope(), visibilityOf(member), filter))
            list.push_back(jobJson(job));
    }
    // today is the organization's local date at the request's time, taken from the tenant's
    // timezone.
    return Reply::json(
        {{"jobs", std::move(list)}, {"today", localDate(member.tenant().timezone, ctx.now())}});
}

Reply getJob(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    auto db = ctx.db();
    // Hidden and missing jobs both answer 404 through visibleJob.
    return Reply::json({{"job", jobJson(visibleJob(*db, member, ctx.pathPart(1)))}});
}

// Recording a job: the caller's own (no assignments, or only himself), or
// with job.create_for_others for anyone in the organization.
struct NewJobRequest
{
    Member member;
    NewJobInput input;
    bool recordedForSelf = false;
};

NewJobRequest readNewJobRequest(RequestContext& ctx)
{
    const Member member = requireAnyPermission(ctx, {"job.create_own", "job.create_for_others"},
                                               "Peran Anda tidak boleh mencatat pekerjaan.");
    NewJobRequest in{member, jobs::readNewJob(ctx.body()), false};
    const Actor actor = actorOf(member);
    // With no assignments, the job becomes the caller's own at 100%, which needs create_own and an
    // employee record.
    if (in.input.assignments.empty()) {
        if (!actor.createOwn)
            throw validationError("Pilih karyawan.");
        if (actor.employeeId.empty())
            throw ApiError(400, "NO_EMPLOYEE_RECORD", "Belum punya data karyawan. Hubungi Owner.");
        in.input.assignments.push_back({actor.employeeId, 100, std::nullopt});
    }
    // Self-recorded only for a single row naming the caller. One row for the caller at 100 counts
    // as self; two rows that include the caller count as recording for others and need
    // create_for_others.
    in.recordedForSelf = in.input.assignments.size() == 1 &&
                         in.input.assignments.front().employeeId == actor.employeeId;
    if (!in.recordedForSelf && !actor.createForOthers)
        throw forbidden("Kamu tidak boleh mencatat pekerjaan untuk karyawan lain.");
    // Only the form for others offers a branch; everyone else works at his own.
    if (!actor.createForOthers)
        in.input.branchId.reset();
    return in;
}

// Returns the id only when it names an active branch; no id, an unknown id or an inactive branch
// all give nullopt.
std::optional<std::string> activeBranch(const std::vector<organizations::Branch>& branches,
                                        const std::optional<std::string>& id)
{
    const auto it = std::find_if(branches.begin(), branches.end(), [&](const auto& b) {
        return id && b.id == *id && b.active;
    });
    return it == branches.end() ? std::nullopt : std::optional<std::string>(it->id);
}

// The assignees' terms on the job's day; every assignee must be an active
// employee of the organization.
std::vector<std::pair<std::string, ShareInput>> assigneesOf(Connection& db,
                                                            const NewJobRequest& in,
                                                            const std::string& day,
                                                            std::vector<employees::Employee>& found)
{
    const TenantScope& scope = in.member.scope();
    std::vector<std::pair<std::string, ShareInput>> rows;
    // Assignees are checked in request order and the first failure wins. Terms come from the
    // scheme in force on the day, with the row's share rate or the general one.
    for (const auto& a : in.input.assignments) {
        const auto employee = employees::find(db, scope, a.employeeId);
        if (!employee)
            throw validationError("Karyawan tidak ditemukan.");
        if (employee->status != "active")
            throw validationError(in.recordedForSelf ? "Data karyawanmu nonaktif. Hubungi Owner."
                                                     : employee->displayName + " nonaktif.");
        const auto schemes = employees::schemes(db, scope, a.employeeId);
        const auto terms = termsOf(employees::schemeOn(schemes, day), a.shareRateId);
        if (!terms)
            throw validationError("Jenis pekerjaan tidak ada di skema gaji " +
                                  employee->displayName + ".");
        rows.push_back({a.employeeId, {a.allocationPercent, *terms}});
        // found gets the same employees in the same order, for branchOf's fallback.
        found.push_back(*employee);
    }
    return rows;
}

// The branch sent, else the recording employee's own, else the first
// assignee's; only active branches.
std::optional<std::string> branchOf(Connection& db, const NewJobRequest& in,
                                    const std::vector<employees::Employee>& assignees)
{
    const auto branches = organizations::branches(db, in.member.scope());
    // A branch that was sent must be active or the request fails; the fallbacks below never fail
    // but may yield no branch.
    if (in.input.branchId) {
        auto branch = activeBranch(branches, in.input.branchId);
        if (!branch)
            throw validationError("Cabang tidak ditemukan atau sudah nonaktif.");
        return branch;
    }
    const auto homeOf = [](const std::optional<employees::Employee>& e) {
        return e && e->branch ? std::optional<std::string>(e->branch->id) : std::nullopt;
    };
    const std::string own = in.member.employeeId();
    // For example, if the caller's home branch is inactive and the first assignee's is active, the
    // job gets the assignee's branch.
    if (!own.empty()) {
        if (auto branch = activeBranch(branches, homeOf(employees::find(db, in.member.scope(), own))))
            return branch;
    }
    for (const auto& e : assignees) {
        if (auto branch = activeBranch(branches, homeOf(e)))
            return branch;
    }
    return std::nullopt;
}

Reply createJob(RequestContext& ctx, const NewJobRequest& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    // IMMEDIATE takes the write lock at the start, so the employee, scheme, branch and setting
    // reads and the insert all see one state.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    store::NewJob n;
    n.localDate = localDate(in.member.tenant().timezone, ctx.now());
    std::vector<employees::Employee> assignees;
    n.assignments = assigneesOf(*db, in, n.localDate, assignees);
    n.branchId = branchOf(*db, in, assignees);
    // The first status depends on whether the job is self-recorded and on the organization's
    // auto-accept setting.
    n.status = std::string(firstStatus(in.recordedForSelf, store::autoAcceptOwn(*db, scope)));
    n.description = in.input.description;
    n.grossLaborAmount = in.input.grossLaborAmount;
    n.receiptNumber = in.input.receiptNumber;
    n.receiptDate = in.input.receiptDate;
    n.recordedForSelf = in.recordedForSelf;
    n.createdBy = in.member.userId();
    n.createdAt = ctx.now();
    // Read back after the insert, so the reply and the audit entry show what was stored.
    const store::Job job = *store::find(*db, scope, store::insert(*db, scope, n));
    const nlohmann::json after = jobJson(job);
    audit::record(*db, in.member, ctx.now(), {"job.create", "job", job.id, std::nullopt, nullptr,
                                              after, nullptr});
    // Notices are written in the same transaction and commit or roll back with the job.
    tellOfNewJob(*db, in.member, job, ctx.now());
    tx.commit();
    return Reply::json({{"job", after}}, 201);
}

struct EditRequest
{
    Member member;
    std::string jobId;
    JobEdit edit;
};

EditRequest readEdit(RequestContext& ctx)
{
    const Member member = requireAnyPermission(ctx, {"job.update_own", "job.update_all"},
                                               "Kamu tidak boleh mengubah pekerjaan.");
    // Only the permission and the body are checked here; the job itself is loaded in editJob under
    // the lock.
    return {member, ctx.pathPart(1), readJobEdit(ctx.body())};
}

// Refusals in the order people can act on them: what the caller may never do
// (403), a version someone else has replaced (409), then what the job's status
// rules out (409).
void checkEdit(const EditRequest& in, const store::Job& job, bool detailsChanged,
               bool amountChanged)
{
    const Actor actor = actorOf(in.member);
    const JobFacts facts = factsOf(job);
    std::vector<Decision> decisions;
    // EditDetails is also decided when nothing changed, so a no-op edit still needs the permission
    // and a current version.
    if (detailsChanged || !amountChanged)
        decisions.push_back(decide(Action::EditDetails, actor, facts));
    if (amountChanged)
        decisions.push_back(decide(Action::EditAmount, actor, facts));
    // Forbidden verdicts come first whatever the version; WrongStatus verdicts wait until the
    // version has matched.
    for (const auto& d : decisions) {
        if (d.verdict == Verdict::Forbidden)
            enforce(d);
    }
    // The client's version must equal the stored updatedAt written as ISO UTC text.
    if (in.edit.version != isoUtc(job.updatedAt))
        throw staleVersion();
    // Status refusals apply only to a real change, so a no-op edit passes in any status.
    if (detailsChanged || amountChanged) {
        for (const auto& d : decisions)
            enforce(d);
    }
}

Reply editJob(RequestContext& ctx, const EditRequest& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Job job = visibleJob(*db, in.member, in.jobId);

    // Unsent fields fall back to the job's values; for a receipt field, a sent clear replaces the
    // stored value with none.
    store::Details details{in.edit.description.value_or(job.description),
                           in.edit.receiptNumber.value_or(job.receiptNumber),
                           in.edit.receiptDate.value_or(job.receiptDate),
                           in.edit.grossLaborAmount.value_or(job.grossLaborAmount)};
    const bool detailsChanged = details.description != job.description ||
                                details.receiptNumber != job.receiptNumber ||
                                details.receiptDate != job.receiptDate;
    const bool amountChanged = details.grossLaborAmount != job.grossLaborAmount;
    checkEdit(in, job, detailsChanged, amountChanged);
    // Nothing changed: the current job is returned without a write or an audit entry.
    if (!detailsChanged && !amountChanged)
        return Reply::json({{"job", jobJson(job)}});

    // nextVersion derives the new updatedAt from the old one and the request time; a false result
    // from saveEdit is answered as a stale version.
    if (!store::saveEdit(*db, scope, job, details, store::nextVersion(job.updatedAt, ctx.now())))
        throw staleVersion();
    // before is taken from the job as read inside this transaction.
    const nlohmann::json before = jobJson(job);
    const nlohmann::json after = jobJson(*store::find(*db, scope, job.id));
    audit::record(*db, in.member, ctx.now(),
                  {"job.update", "job", job.id, std::nullopt, before, after, nullptr});
    tx.commit();
    return Reply::json({{"job", after}});
}

// accept, reject, complete, cancel.
struct ActionRequest
{
    Member member;
    Action action;
    std::string jobId;
    std::optional<std::string> reason; // reject, cancel
};

Member gate(const RequestContext& ctx, Action action)
{
    // Accept and reject need job.accept; complete needs job.approve or job.update_all; any other
    // action, cancel included, needs job.cancel.
    switch (action) {
    case Action::Accept:
    case Action::Reject:
        return requirePermission(ctx, "job.accept");
    case Action::Complete:
        return requireAnyPermission(ctx, {"job.approve", "job.update_all"},
                                    "Kamu tidak punya izin menyelesaikan pekerjaan.");
    default:
        return requirePermission(ctx, "job.cancel");
    }
}

ActionRequest readAction(RequestContext& ctx, Action action)
{
    ActionRequest in{gate(ctx, action), action, ctx.pathPart(1), std::nullopt};
    // Only reject and cancel read a reason from the body.
    if (action == Action::Reject || action == Action::Cancel)
        in.reason = reasonField(ctx.body(), "reason");
    return in;
}

const char* auditAction(Action action)
{
    // Any action other than accept, reject or complete is recorded as job.cancel.
    switch (action) {
    case Action::Accept:
        return "job.accept";
    case Action::Reject:
        return "job.reject";
    case Action::Complete:
        return "job.complete";
    default:
        return "job.cancel";
    }
}

Reply decideOn(RequestContext& ctx, const ActionRequest& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Job job = visibleJob(*db, in.member, in.jobId);
    // Permission and status are judged against the job as read under the lock.
    enforce(decide(in.action, actorOf(in.member), factsOf(job)));

    // The move carries the status read here beside the target; when moveStatus reports false, the
    // request answers 409 INVALID_STATUS.
    store::Move move{job.status, std::string(nextStatus(in.action)), in.member.userId(),
                     ctx.now(), in.reason};
    if (!store::moveStatus(*db, scope, job, move))
        throw changedMeanwhile();
    const store::Job updated = *store::find(*db, scope, job.id);
    const nlohmann::json after = jobJson(updated);
    audit::record(*db, in.member, ctx.now(),
                  {auditAction(in.action), "job", job.id, in.reason, jobJson(job), after, nullptr});
    // Notices use the updated job and commit together with the status change.
    tellOfDecision(*db, in.member, in.action, updated, in.reason, ctx.now());
    tx.commit();
    return Reply::json({{"job", after}});
}

Change<ActionRequest> actionRoute(Action action)
{
    // Every action route shares decideOn; the action is captured in the read step and travels in
    // the ActionRequest.
    return {[action](RequestContext& ctx) { return readAction(ctx, action); }, decideOn};
}

} // namespace

void registerJobRoutes(Router& router, Services& services)
{
    (void)services;
    // Matches one path segment, read back as pathPart(1).
    const std::string id = "([^/]+)";
    // The fixed paths first: "settings" and "assignees" are not job ids.
    registerJobSettingRoutes(router);
    router.get("/api/jobs", listJobs);
    // The deduction guide takes the Change's input type from the read function's return type.
    router.post("/api/jobs", Change{readNewJobRequest, createJob});
    router.get("/api/jobs/" + id, getJob);
    router.patch("/api/jobs/" + id, Change{readEdit, editJob});
    router.post("/api/jobs/" + id + "/accept", actionRoute(Action::Accept));
    router.post("/api/jobs/" + id + "/reject", actionRoute(Action::Reject));
    router.post("/api/jobs/" + id + "/complete", actionRoute(Action::Complete));
    router.post("/api/jobs/" + id + "/cancel", actionRoute(Action::Cancel));
    registerJobReceiptRoutes(router);
}

} // namespace lumora::service
