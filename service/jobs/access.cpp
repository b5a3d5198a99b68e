/*
 * Turns a member's permissions into the jobs rules' Actor and visibility, and a stored job into
 * JobFacts, so routes can call decide and then enforce its verdict. visibleJob loads a job and
 * hides any job outside the caller's view behind the same 404 as a missing one.
 */
#include "service/jobs/access.h"

#include "service/http/api_error.h"

#include <algorithm>

namespace lumora::service::jobs {

Actor actorOf(const Member& member)
{
    // Each flag mirrors one named permission; manageRoles comes from role.manage.
    Actor a;
    a.employeeId = member.employeeId();
    a.viewAll = member.holds("job.view_all");
    a.createOwn = member.holds("job.create_own");
    a.createForOthers = member.holds("job.create_for_others");
    a.updateOwn = member.holds("job.update_own");
    a.updateAll = member.holds("job.update_all");
    a.accept = member.holds("job.accept");
    a.approve = member.holds("job.approve");
    a.cancel = member.holds("job.cancel");
    a.manageRoles = member.holds("role.manage");
    return a;
}

store::Visibility visibilityOf(const Member& member)
{
    // The whole-organization flag follows seesAllJobs on the Actor; otherwise the employee id
    // narrows the view.
    return {seesAllJobs(actorOf(member)), member.employeeId()};
}

JobFacts factsOf(const store::Job& job)
{
    JobFacts facts;
    facts.status = job.status;
    facts.hasReceipt = job.hasReceipt;
    for (const auto& a : job.assignments)
        facts.assigneeIds.push_back(a.employeeId);
    return facts;
}

store::Job visibleJob(Connection& db, const Member& member, const std::string& id)
{
    auto job = store::find(db, member.scope(), id);
    if (!job)
        throw notFound(kJobNotFound);
    const store::Visibility visibility = visibilityOf(member);
    // Outside the whole-organization view, a job counts only if the caller is one of its
    // assignees. A caller without an employee id matches no assignee, even one whose id is empty.
    if (!visibility.wholeOrganization) {
        const bool own = std::any_of(job->assignments.begin(), job->assignments.end(),
                                     [&](const auto& a) {
                                         return !visibility.ownEmployeeId.empty() &&
                                                a.employeeId == visibility.ownEmployeeId;
                                     });
        if (!own)
            throw notFound(kJobNotFound);
    }
    return std::move(*job);
}

void enforce(const Decision& decision)
{
    // Allowed returns nothing; Forbidden throws 403 and WrongStatus throws 409 INVALID_STATUS,
    // both with the decision's message.
    switch (decision.verdict) {
    case Verdict::Allowed:
        return;
    case Verdict::Forbidden:
        throw forbidden(decision.message);
    case Verdict::WrongStatus:
        throw conflict("INVALID_STATUS", decision.message);
    }
}

} // namespace lumora::service::jobs
