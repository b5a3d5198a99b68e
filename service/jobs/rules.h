#pragma once

#include <string>
#include <string_view>
#include <vector>

// Who may do what to a job and where each action leads, free of HTTP and
// storage. README.md beside this file lists the rules.
namespace lumora::service::jobs {

inline constexpr std::string_view kDraft = "draft";
inline constexpr std::string_view kInProgress = "in_progress";
inline constexpr std::string_view kAccepted = "accepted";
inline constexpr std::string_view kCompleted = "completed";
inline constexpr std::string_view kCancelled = "cancelled";
inline constexpr std::string_view kRejected = "rejected";

const std::vector<std::string_view>& statuses();
bool isStatus(std::string_view status);
// Draft and waiting for the cashier: nobody has decided on the job yet.
bool isOpen(std::string_view status);

// What the caller holds that matters for jobs.
struct Actor
{
    std::string employeeId; // "" without an employee record
    bool viewAll = false;
    bool createOwn = false;
    bool createForOthers = false;
    bool updateOwn = false;
    bool updateAll = false;
    bool accept = false;
    bool approve = false;
    bool cancel = false;
    bool manageRoles = false;
};

// Whether the caller sees every job of the organization, or only his own.
// Whoever may decide on, change or cancel other people's jobs has to see them.
bool seesAllJobs(const Actor& actor);

// What the rules read of one job.
struct JobFacts
{
    std::string status;
    std::vector<std::string> assigneeIds;
    bool hasReceipt = false;
};

bool isAssignee(const Actor& actor, const JobFacts& job);

enum class Action {
    EditDetails, // description, receipt number and date
    EditAmount,  // the labour charge, open or already accepted
    Receipt,     // take or retake the receipt photo
    Accept,
    Reject,
    Complete,
    Cancel,
};

enum class Verdict {
    Allowed,
    Forbidden,   // 403: the caller may never do this to this job
    WrongStatus, // 409: not in the job's present status
};

struct Decision
{
    Verdict verdict = Verdict::Allowed;
    std::string message; // Indonesian, empty when allowed
};

//   edit details: (update_all, or update_own and assignee), and open;
//   edit amount: open and (update_all, or update_own and the only assignee);
//                accepted or completed and update_all (the only assignee with
//                update_own hears that it is too late, everyone else 403);
//   receipt: the edit-details permission, not completed, cancelled or
//            rejected, and not accepted with a photo already stored;
//   accept: job.accept, open, and not an assignee unless role.manage;
//   reject: job.accept and open;
//   complete: job.approve or update_all, and accepted;
//   cancel: job.cancel, and not completed, cancelled or rejected.
Decision decide(Action action, const Actor& actor, const JobFacts& job);

// The status accept, reject, complete and cancel lead to.
std::string_view nextStatus(Action action);

// The first status of a new job: recorded by its only assignee for himself
// with the organization's auto-accept on, accepted at once; otherwise
// waiting for the cashier.
std::string_view firstStatus(bool recordedForSelf, bool autoAcceptOwn);

} // namespace lumora::service::jobs
