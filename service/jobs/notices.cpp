/*
 * Builds the inbox messages a job sends and passes them to notifications::notify on the same
 * connection the job change uses, so they are written alongside it. assigneeUsers turns the job's
 * assignments into user ids. tellOfNewJob sends one message to those users and, while the job is
 * still open, a second to holders of job.accept. tellOfDecision sends an accept, reject or cancel
 * message to the assignees, and every message links to the job through jobLink.
 */
#include "service/jobs/notices.h"

#include "service/notifications/notify.h"
#include "service/store/money.h"

#include <vector>

namespace lumora::service::jobs {

namespace {

// Follows assignment order and skips an employee whose lookup yields an empty user id, as well as
// the actor himself, so a job recorded by its only assignee yields an empty list.
std::vector<std::string> assigneeUsers(Connection& db, const Member& actor, const store::Job& job)
{
    std::vector<std::string> users;
    for (const auto& a : job.assignments) {
        const std::string user = notifications::userOfEmployee(db, actor.scope(), a.employeeId);
        if (!user.empty() && user != actor.userId())
            users.push_back(user);
    }
    return users;
}

std::string quoted(const store::Job& job)
{
    return "\"" + job.description + "\"";
}

} // namespace

std::string jobLink(const std::string& jobId)
{
    return "/jobs/" + jobId;
}

void tellOfNewJob(Connection& db, const Member& actor, const store::Job& job, std::int64_t now)
{
    notifications::notify(db, actor.scope(), assigneeUsers(db, actor, job),
                          {"Pekerjaan dicatat untukmu",
                           quoted(job) + " · ongkos kerja " + formatRupiah(job.grossLaborAmount) +
                               ".",
                           jobLink(job.id)},
                          now);
    // Only an open job (draft or in progress) waits for a cashier, so a job that firstStatus made
    // accepted at once gets no second message. The recipients come from usersHolding for
    // job.accept, which is also given the actor's id.
    if (isOpen(job.status))
        notifications::notify(
            db, actor.scope(), notifications::usersHolding(db, actor.scope(), "job.accept",
                                                           actor.userId()),
            {"Pekerjaan menunggu kasir",
             quoted(job) + " · ongkos kerja " + formatRupiah(job.grossLaborAmount) + ".",
             jobLink(job.id)},
            now);
}

void tellOfDecision(Connection& db, const Member& actor, Action action, const store::Job& job,
                    const std::optional<std::string>& reason, std::int64_t now)
{
    notifications::Message message;
    message.link = jobLink(job.id);
    switch (action) {
    case Action::Accept:
        message.title = "Pekerjaan disetujui";
        message.body = quoted(job) + " disetujui dan masuk hitungan gaji.";
        break;
    case Action::Reject:
        message.title = "Pekerjaan ditolak";
        // Without a reason the body ends in ": .", for example "\"Ganti oli\" ditolak: ." when the
        // description is Ganti oli.
        message.body = quoted(job) + " ditolak: " + reason.value_or("") + ".";
        break;
    case Action::Cancel:
        message.title = "Pekerjaan dibatalkan";
        message.body = quoted(job) + " dibatalkan: " + reason.value_or("") + ".";
        break;
    // Every other action, such as an edit or a receipt upload, sends nothing.
    default:
        return;
    }
    notifications::notify(db, actor.scope(), assigneeUsers(db, actor, job), message, now);
}

} // namespace lumora::service::jobs
