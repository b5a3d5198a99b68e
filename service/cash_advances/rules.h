#pragma once

#include "service/store/money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The business rules of cash advances, free of HTTP and storage so that each
// is written once and tested by itself. README.md beside this file lists them.
namespace lumora::service::cash_advances {

inline constexpr std::string_view kRequested = "requested";
inline constexpr std::string_view kApproved = "approved";
inline constexpr std::string_view kDisbursed = "disbursed";
inline constexpr std::string_view kPartiallyPaid = "partially_paid";
inline constexpr std::string_view kPaid = "paid";
inline constexpr std::string_view kRejected = "rejected";
inline constexpr std::string_view kCancelled = "cancelled";

// Every status, in lifecycle order.
const std::vector<std::string_view>& statuses();
bool isStatus(std::string_view status);
// Disbursed, partially paid and paid: the advance became a debt and has a ledger.
bool isDisbursedState(std::string_view status);
// Disbursed or partially paid: something is still owed and payments are accepted.
bool isOwing(std::string_view status);

inline constexpr std::string_view kLedgerDisbursement = "advance_disbursement";
inline constexpr std::string_view kLedgerManualPayment = "manual_payment";
inline constexpr std::string_view kLedgerPayrollDeduction = "payroll_deduction";
inline constexpr std::string_view kLedgerAdjustment = "adjustment";
inline constexpr std::string_view kLedgerReversal = "reversal";

enum class Action { Approve, Reject, Cancel, Disburse, RecordPayment };

// What the caller holds that matters for acting on one advance.
struct Actor
{
    std::string employeeId; // empty: the caller has no employee record
    bool mayRequest = false;
    bool mayApprove = false;
    bool mayReject = false;
    bool mayDisburse = false;
    bool mayRecordPayment = false;
};

enum class Verdict {
    Allowed,
    MissingPermission, // 403
    OwnAdvance,        // 403: nobody decides on or collects his own advance
    WrongStatus,       // 409: the advance is not in a state this action applies to
};

struct Decision
{
    Verdict verdict;
    std::string message; // Indonesian, empty when allowed
};

// Who may do what on an advance:
//   approve, reject: the permission, status requested, not own;
//   disburse: the permission, status approved, not own;
//   record a payment: the permission, status disbursed or partially paid, not own;
//   cancel: own, requested and cash_advance.request; or requested or approved and
//           (cash_advance.approve or cash_advance.reject).
Decision decide(Action action, const Actor& actor, std::string_view advanceEmployeeId,
                std::string_view status);

// The status a successful action leads to (payments: see afterPayment).
std::string_view nextStatus(Action action);

// Remaining balance and status after a payment of `amount` on an owing advance;
// nullopt when the amount is not in 1..remaining.
struct Balance
{
    Amount remaining;
    std::string_view status;
};
std::optional<Balance> afterPayment(Amount remaining, Amount amount);

// One slice of a pay-all amount.
struct Share
{
    std::string advanceId;
    Amount amount;
};

struct OwingAdvance
{
    std::string id;
    Amount remaining;
};

// Spreads `amount` over the advances in the order given (oldest first), each
// taking at most what it still owes, until the amount is used up. Returns no
// shares when the amount is below 1 or above the sum of what is owed: the
// caller refuses those before anything is written.
std::vector<Share> spreadPayment(const std::vector<OwingAdvance>& oldestFirst, Amount amount);

// A reason after trimming, or the refusal text when it has fewer than 3 characters.
struct ReasonCheck
{
    std::optional<std::string> value;
    std::string message;
};
ReasonCheck checkReason(std::string_view sent);

} // namespace lumora::service::cash_advances
