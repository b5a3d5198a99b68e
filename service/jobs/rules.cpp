/*
 * Decides, without HTTP or storage, whether an Actor may perform an Action on a job described by
 * JobFacts, and which status the action leads to. decide returns a Decision whose verdict
 * separates a refusal by permission (Forbidden) from one tied to the job's present status
 * (WrongStatus), together with the Indonesian message to show. Editing the amount has its own
 * helper because its rules differ before and after acceptance. isOpen covers draft and in progress
 * and isFinal covers completed, cancelled and rejected, which leaves accepted as the only status
 * in neither.
 */
#include "service/jobs/rules.h"

#include <algorithm>

namespace lumora::service::jobs {

namespace {

// A default Decision is Allowed with an empty message.
Decision allowed()
{
    return {};
}

Decision forbidden(std::string message)
{
    return {Verdict::Forbidden, std::move(message)};
}

Decision wrongStatus(std::string message)
{
    return {Verdict::WrongStatus, std::move(message)};
}

// True only when there is exactly one assignee and it is the actor. On a job split between two
// employees, update_own alone lets neither of them change the amount.
bool isOnlyAssignee(const Actor& actor, const JobFacts& job)
{
    return job.assigneeIds.size() == 1 && isAssignee(actor, job);
}

bool mayEdit(const Actor& actor, const JobFacts& job)
{
    return actor.updateAll || (actor.updateOwn && isAssignee(actor, job));
}

bool isFinal(std::string_view status)
{
    return status == kCompleted || status == kCancelled || status == kRejected;
}

// Example: an actor with only update_own who is the sole assignee gets WrongStatus (409) on an
// accepted job and is allowed on an in_progress one. A second assignee on that open job gets
// Forbidden.
Decision decideAmount(const Actor& actor, const JobFacts& job)
{
    if (job.status == kAccepted || job.status == kCompleted) {
        if (actor.updateAll)
            return allowed();
        if (actor.updateOwn && isOnlyAssignee(actor, job))
            return wrongStatus("Sudah disetujui. Jumlah tidak bisa diubah.");
        return forbidden("Kamu tidak boleh mengubah ongkos kerja pekerjaan ini.");
    }
    // The job is neither accepted nor completed here, and permission is checked before status, so
    // a cancelled job answers 403 to an outsider and 409 to someone entitled.
    if (!actor.updateAll && !(actor.updateOwn && isOnlyAssignee(actor, job)))
        return forbidden("Kamu tidak boleh mengubah ongkos kerja pekerjaan ini.");
    if (!isOpen(job.status))
        return wrongStatus("Pekerjaan ini sudah tidak bisa diubah.");
    return allowed();
}

} // namespace

// The same six values that the schema's CHECK on jobs.status accepts, built once on first call.
const std::vector<std::string_view>& statuses()
{
    static const std::vector<std::string_view> list = {kDraft,     kInProgress, kAccepted,
                                                       kCompleted, kCancelled,  kRejected};
    return list;
}

bool isStatus(std::string_view status)
{
    const auto& list = statuses();
    return std::find(list.begin(), list.end(), status) != list.end();
}

bool isOpen(std::string_view status)
{
    return status == kDraft || status == kInProgress;
}

bool seesAllJobs(const Actor& actor)
{
    return actor.viewAll || actor.accept || actor.updateAll || actor.approve || actor.cancel;
}

bool isAssignee(const Actor& actor, const JobFacts& job)
{
    // An actor without an employee record (an empty id) is never an assignee.
    return !actor.employeeId.empty() &&
           std::find(job.assigneeIds.begin(), job.assigneeIds.end(), actor.employeeId) !=
               job.assigneeIds.end();
}

Decision decide(Action action, const Actor& actor, const JobFacts& job)
{
    switch (action) {
    case Action::EditDetails:
        if (!mayEdit(actor, job))
            return forbidden("Kamu tidak boleh mengubah pekerjaan ini.");
        if (!isOpen(job.status))
            return wrongStatus("Pekerjaan yang sudah diputuskan tidak bisa diubah.");
        return allowed();
    case Action::EditAmount:
        return decideAmount(actor, job);
    case Action::Receipt:
        if (!mayEdit(actor, job))
            return forbidden("Kamu tidak boleh mengunggah nota pekerjaan ini.");
        if (isFinal(job.status))
            return wrongStatus("Nota pekerjaan ini sudah tidak bisa diubah.");
        // An accepted job takes a photo only when none is stored yet, while an open job may retake
        // it any number of times.
        if (job.status == kAccepted && job.hasReceipt)
            return wrongStatus("Pekerjaan sudah disetujui dan fotonya sudah ada.");
        return allowed();
    case Action::Accept:
        if (!actor.accept)
            return forbidden("Kamu tidak punya izin menerima pekerjaan.");
        // Holding manageRoles lifts the ban on accepting one's own job.
        if (isAssignee(actor, job) && !actor.manageRoles)
            return forbidden("Kamu tidak bisa menerima pekerjaanmu sendiri.");
        if (!isOpen(job.status))
            return wrongStatus("Hanya pekerjaan yang menunggu kasir yang bisa diterima.");
        return allowed();
    case Action::Reject:
        if (!actor.accept)
            return forbidden("Kamu tidak punya izin menolak pekerjaan.");
        if (!isOpen(job.status))
            return wrongStatus("Hanya pekerjaan yang menunggu kasir yang bisa ditolak.");
        return allowed();
    case Action::Complete:
        if (!actor.approve && !actor.updateAll)
            return forbidden("Kamu tidak punya izin menyelesaikan pekerjaan.");
        if (job.status != kAccepted)
            return wrongStatus("Hanya pekerjaan yang sudah disetujui yang bisa diselesaikan.");
        return allowed();
    case Action::Cancel:
        if (!actor.cancel)
            return forbidden("Kamu tidak punya izin membatalkan pekerjaan.");
        if (isFinal(job.status))
            return wrongStatus("Pekerjaan yang sudah selesai, dibatalkan atau ditolak tidak "
                               "bisa dibatalkan.");
        return allowed();
    }
    // Reached only for an Action value outside the enumerators, such as one cast from an integer.
    return forbidden("Kamu tidak punya izin untuk tindakan ini.");
}

std::string_view nextStatus(Action action)
{
    switch (action) {
    case Action::Accept:
        return kAccepted;
    case Action::Reject:
        return kRejected;
    case Action::Complete:
        return kCompleted;
    case Action::Cancel:
        return kCancelled;
    default:
        // Edits and receipts do not change the status and yield an empty view, which isStatus
        // rejects.
        return {};
    }
}

std::string_view firstStatus(bool recordedForSelf, bool autoAcceptOwn)
{
    // Example: recordedForSelf true with autoAcceptOwn false gives in_progress, and a new job is
    // never given draft here.
    return recordedForSelf && autoAcceptOwn ? kAccepted : kInProgress;
}

} // namespace lumora::service::jobs
