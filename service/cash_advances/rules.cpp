/*
 * Decides whether a caller may approve, reject, cancel, pay out or take a payment on one advance,
 * and computes the results: the next status, the balance after a payment, and how one sum is split
 * over several owing advances. Every function here is pure and reads only its arguments or the
 * status constants, so it can be checked without storage. Callers use decide first, then
 * nextStatus, afterPayment or spreadPayment to get the values they write. checkReason tidies and
 * bounds the free-text reasons that go with rejections and cancellations.
 */
#include "service/cash_advances/rules.h"

#include "service/http/json_body.h"

#include <algorithm>

namespace lumora::service::cash_advances {

// The list is a function-local static, built once on first call and shared by every caller;
// store::summarize seeds its per-status counts from it.
const std::vector<std::string_view>& statuses()
{
    static const std::vector<std::string_view> list = {
        kRequested, kApproved, kDisbursed, kPartiallyPaid, kPaid, kRejected, kCancelled,
    };
    return list;
}

// Exact, case-sensitive match against the seven listed statuses; any other text, including an
// empty one, is refused.
bool isStatus(std::string_view status)
{
    const auto& list = statuses();
    return std::find(list.begin(), list.end(), status) != list.end();
}

// Built on isOwing, so a status added there is counted here as well.
bool isDisbursedState(std::string_view status)
{
    return isOwing(status) || status == kPaid;
}

bool isOwing(std::string_view status)
{
    return status == kDisbursed || status == kPartiallyPaid;
}

namespace {

Decision allow()
{
    return {Verdict::Allowed, {}};
}

Decision refuse(Verdict verdict, std::string message)
{
    return {verdict, std::move(message)};
}

// The three refusal texts of one action, one for each check that decide can fail.
struct ActionTexts
{
    const char* missingPermission;
    const char* ownAdvance;
    const char* wrongStatus;
};

// Cancel has no own-advance text because owning an advance never blocks cancelling it in
// decideCancel.
ActionTexts textsFor(Action action)
{
    switch (action) {
    case Action::Approve:
        return {"Kamu tidak punya izin menyetujui kasbon.",
                "Kamu tidak bisa menyetujui kasbonmu sendiri.",
                "Hanya kasbon yang masih diajukan yang bisa disetujui."};
    case Action::Reject:
        return {"Kamu tidak punya izin menolak kasbon.",
                "Kamu tidak bisa menolak kasbonmu sendiri.",
                "Hanya kasbon yang masih diajukan yang bisa ditolak."};
    case Action::Disburse:
        return {"Kamu tidak punya izin mencairkan kasbon.",
                "Kamu tidak bisa mencairkan kasbonmu sendiri.",
                "Hanya kasbon yang sudah disetujui yang bisa dicairkan."};
    case Action::RecordPayment:
        return {"Kamu tidak punya izin mencatat pembayaran kasbon.",
                "Kamu tidak bisa mencatat pembayaran kasbonmu sendiri.",
                "Hanya kasbon yang sudah dicairkan dan belum lunas yang bisa dibayar."};
    case Action::Cancel:
        return {"Kamu tidak punya izin membatalkan kasbon ini.", "",
                "Kasbon hanya bisa dibatalkan saat masih diajukan atau disetujui, sebelum "
                "dicairkan."};
    }
    // Reached only for an enum value outside the listed actions; every text is then empty.
    return {"", "", ""};
}

// Checks run in this order: permission, then status, then the extra rule for approved advances.
// Example: a borrower with mayRequest on their own approved advance passes the first two checks
// and is refused by the third. A borrower who also has mayApprove may cancel their own approved
// advance, because ownership is not refused here.
Decision decideCancel(const Actor& actor, bool own, std::string_view status)
{
    const ActionTexts texts = textsFor(Action::Cancel);
    const bool asOwner = own && actor.mayRequest;
    const bool asDecider = actor.mayApprove || actor.mayReject;
    if (!asOwner && !asDecider)
        return refuse(Verdict::MissingPermission, texts.missingPermission);
    if (status != kRequested && status != kApproved)
        return refuse(Verdict::WrongStatus, texts.wrongStatus);
    // Once approved, only someone who decides on advances may call it off:
    // the borrower alone can withdraw a request, not an approval.
    if (status == kApproved && !asDecider)
        return refuse(Verdict::MissingPermission,
                      "Kasbon yang sudah disetujui hanya bisa dibatalkan oleh atasan.");
    return allow();
}

} // namespace

Decision decide(Action action, const Actor& actor, std::string_view advanceEmployeeId,
                std::string_view status)
{
    // A caller with no employee record never counts as the owner, even when advanceEmployeeId is
    // also empty.
    const bool own = !actor.employeeId.empty() && actor.employeeId == advanceEmployeeId;
    // Cancel is handled apart because there, owning the advance grants a right instead of blocking
    // one.
    if (action == Action::Cancel)
        return decideCancel(actor, own, status);

    const ActionTexts texts = textsFor(action);
    bool permitted = false;
    bool statusFits = false;
    switch (action) {
    case Action::Approve:
        permitted = actor.mayApprove;
        statusFits = status == kRequested;
        break;
    case Action::Reject:
        permitted = actor.mayReject;
        statusFits = status == kRequested;
        break;
    case Action::Disburse:
        permitted = actor.mayDisburse;
        statusFits = status == kApproved;
        break;
    case Action::RecordPayment:
        permitted = actor.mayRecordPayment;
        statusFits = isOwing(status);
        break;
    case Action::Cancel:
        break;
    }
    // The order sets which refusal wins. A caller without the permission gets MissingPermission
    // even on their own advance in the wrong status. A permitted owner gets OwnAdvance before the
    // status is checked.
    if (!permitted)
        return refuse(Verdict::MissingPermission, texts.missingPermission);
    if (own)
        return refuse(Verdict::OwnAdvance, texts.ownAdvance);
    if (!statusFits)
        return refuse(Verdict::WrongStatus, texts.wrongStatus);
    return allow();
}

// For RecordPayment this returns an empty view, and the status must come from afterPayment.
std::string_view nextStatus(Action action)
{
    switch (action) {
    case Action::Approve:
        return kApproved;
    case Action::Reject:
        return kRejected;
    case Action::Cancel:
        return kCancelled;
    case Action::Disburse:
        return kDisbursed;
    case Action::RecordPayment:
        break; // a payment's status follows from the balance: afterPayment
    }
    return {};
}

// Example: with 500 remaining, a payment of 200 gives 300 and partially_paid, and a payment of 500
// gives 0 and paid. A payment of 0 or 600 gives nullopt.
std::optional<Balance> afterPayment(Amount remaining, Amount amount)
{
    if (amount < 1 || amount > remaining)
        return std::nullopt;
    const Amount left = remaining - amount;
    return Balance{left, left == 0 ? kPaid : kPartiallyPaid};
}

// Negative balances count as 0 in the total and are skipped in the loop. Because of this, when the
// amount fits, the shares always add up to exactly the amount. Example: A owes 300 and B owes 500.
// A payment of 600 gives A 300 and B 300; a payment of 900 exceeds 800 and gives no shares.
std::vector<Share> spreadPayment(const std::vector<OwingAdvance>& oldestFirst, Amount amount)
{
    Amount owed = 0;
    for (const auto& a : oldestFirst)
        owed += std::max<Amount>(a.remaining, 0);
    if (amount < 1 || amount > owed)
        return {};

    std::vector<Share> shares;
    Amount rest = amount;
    for (const auto& a : oldestFirst) {
        if (rest == 0)
            break;
        const Amount part = std::min(rest, a.remaining);
        if (part <= 0)
            continue;
        shares.push_back({a.id, part});
        rest -= part;
    }
    return shares;
}

// The length limits apply to the trimmed text, and the trimmed text is what is returned. The upper
// limit and its message both come from kMaxNoteCharacters.
ReasonCheck checkReason(std::string_view sent)
{
    std::string reason = trimmed(sent);
    if (characterCount(reason) < 3)
        return {std::nullopt, "Alasan minimal 3 huruf."};
    if (characterCount(reason) > kMaxNoteCharacters)
        return {std::nullopt, "Alasan maksimal " + std::to_string(kMaxNoteCharacters) + " karakter."};
    return {std::move(reason), {}};
}

} // namespace lumora::service::cash_advances
