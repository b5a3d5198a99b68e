/*
 * Serves the cash advance (kasbon) endpoints. It covers listing and viewing, requesting a new
 * advance, the approve, reject, cancel, disburse and payment actions on one advance, and one
 * payment spread over an employee's owing advances. Each write route is a Change: a reader checks
 * permissions and reads the body, then an apply step runs inside an IMMEDIATE transaction. Apply
 * steps re-read the advance, let decide() rule on the caller and status, and write conditionally
 * so that a change made in between is refused. They then audit the before and after detail JSON
 * and notify people before committing.
 */
#include "service/cash_advances/cash_advance_routes.h"

#include "service/audit/audit_log.h"
#include "service/cash_advances/rules.h"
#include "service/cash_advances/store.h"
#include "service/cash_advances/view.h"
#include "service/employees/employees.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/notifications/notify.h"
#include "service/store/calendar.h"

#include <SQLiteCpp/Transaction.h>
#include <algorithm>

namespace lumora::service {

namespace {

using namespace cash_advances;

constexpr int kDefaultLimit = 200;
constexpr int kMaxLimit = 500;
constexpr const char* kAdvanceNotFound = "Kasbon tidak ditemukan.";
constexpr const char* kEmployeeNotFound = "Karyawan tidak ditemukan.";

// Raised when a conditional write finds the advance no longer has the status or balance that was
// read.
ApiError changedMeanwhile()
{
    return conflict("INVALID_STATUS", "Kasbon baru saja diubah. Muat ulang lalu coba lagi.");
}

// Turns the member's permissions into the flags decide() works on. employeeId lets the rules
// recognise the caller's own advance.
Actor actorOf(const Member& member)
{
    Actor a;
    a.employeeId = member.employeeId();
    a.mayRequest = member.holds("cash_advance.request");
    a.mayApprove = member.holds("cash_advance.approve");
    a.mayReject = member.holds("cash_advance.reject");
    a.mayDisburse = member.holds("cash_advance.disburse");
    a.mayRecordPayment = member.holds("cash_advance.record_payment");
    return a;
}

// Permission and own-advance refusals become 403 errors. A wrong status becomes a 409 with code
// INVALID_STATUS.
void enforce(const Decision& decision)
{
    switch (decision.verdict) {
    case Verdict::Allowed:
        return;
    case Verdict::MissingPermission:
    case Verdict::OwnAdvance:
        throw forbidden(decision.message);
    case Verdict::WrongStatus:
        throw conflict("INVALID_STATUS", decision.message);
    }
}

// The permission gate in front of an action, before the advance is read; the
// rules then decide on own advances and status.
Member gate(const RequestContext& ctx, Action action)
{
    // Each action except Cancel has its own permission. Cancel is open to holders of request,
    // approve or reject, and decide() then narrows it by ownership and status.
    switch (action) {
    case Action::Approve:
        return requirePermission(ctx, "cash_advance.approve");
    case Action::Reject:
        return requirePermission(ctx, "cash_advance.reject");
    case Action::Disburse:
        return requirePermission(ctx, "cash_advance.disburse");
    case Action::RecordPayment:
        return requirePermission(ctx, "cash_advance.record_payment");
    case Action::Cancel:
        break;
    }
    return requireAnyPermission(
        ctx, {"cash_advance.request", "cash_advance.approve", "cash_advance.reject"});
}

// Own view: the caller's own advances; staff with view_all see the organization.
store::Visibility visibilityOf(const Member& member)
{
    // view_all takes precedence. A member with neither view_all nor view_own is refused outright.
    const bool all = member.holds("cash_advance.view_all");
    if (!all && !member.holds("cash_advance.view_own"))
        throw forbidden("Kamu tidak punya izin melihat kasbon.");
    return {all, member.employeeId()};
}

bool isVisible(const store::Visibility& visibility, const store::Advance& advance)
{
    // An empty own employee id never matches, so a member without an employee record sees only
    // what view_all grants.
    return visibility.wholeOrganization ||
           (!visibility.ownEmployeeId.empty() && visibility.ownEmployeeId == advance.employeeId);
}

Amount amountFrom(const nlohmann::json& body)
{
    const auto it = body.find("amount");
    // A missing amount is passed as JSON null, so checkAmount produces its own message instead of
    // the lookup failing.
    const AmountCheck check = checkAmount(it == body.end() ? nlohmann::json() : *it);
    if (!check.value)
        throw validationError(check.message);
    return *check.value;
}

std::string reasonFrom(const nlohmann::json& body)
{
    const ReasonCheck check = checkReason(textField(body, "reason"));
    if (!check.value)
        throw validationError(check.message);
    return *check.value;
}

std::optional<std::string> noteFrom(const nlohmann::json& body)
{
    std::string note = limitedText(body, "note", kMaxNoteCharacters, "Catatan");
    // An empty note is treated the same as no note.
    if (note.empty())
        return std::nullopt;
    return note;
}

store::Filter filterFrom(const RequestContext& ctx)
{
    store::Filter f;
    f.from = queryText(ctx, "from");
    f.to = queryText(ctx, "to");
    f.employeeId = queryText(ctx, "employeeId");
    f.status = queryText(ctx, "status");
    // Each date is checked only for YYYY-MM-DD shape. Any status must be one isStatus knows. The
    // limit is read with a default of 200 and a ceiling of 500.
    if ((f.from && !isIsoDate(*f.from)) || (f.to && !isIsoDate(*f.to)))
        throw validationError("Tanggal harus berbentuk YYYY-MM-DD.");
    if (f.status && !isStatus(*f.status))
        throw validationError("Status kasbon tidak dikenal.");
    f.limit = limitParam(ctx, kDefaultLimit, kMaxLimit);
    return f;
}

// The advance together with its ledger, refused with kAdvanceNotFound when it is missing. Write
// routes use this for audit snapshots and replies.
nlohmann::json detailOf(Connection& db, const TenantScope& scope, const std::string& id)
{
    const store::Advance advance = orNotFound(store::find(db, scope, id), kAdvanceNotFound);
    return advanceJson(advance, store::ledger(db, scope, id));
}

std::string advanceLink(const std::string& id)
{
    return "/kasbon/" + id;
}

// The borrower hears about decisions on his advance, unless he made them.
void tellBorrower(Connection& db, const Member& actor, const store::Advance& advance,
                  notifications::Message message, std::int64_t now)
{
    const std::string borrower = notifications::userOfEmployee(db, actor.scope(), advance.employeeId);
    // No notification is sent when the employee has no user account, or when the borrower made the
    // change himself.
    if (borrower.empty() || borrower == actor.userId())
        return;
    message.link = advanceLink(advance.id);
    notifications::notify(db, actor.scope(), {borrower}, message, now);
}

void tellOfDecision(Connection& db, const Member& actor, Action action,
                    const store::Advance& advance, const std::optional<std::string>& reason,
                    std::int64_t now)
{
    // The message quotes the requested amount. Cancel and payments send nothing.
    const std::string amount = formatRupiah(advance.requestedAmount);
    switch (action) {
    case Action::Approve:
        tellBorrower(db, actor, advance,
                     {"Kasbon disetujui", "Kasbon " + amount + " kamu sudah disetujui.", {}}, now);
        return;
    case Action::Reject:
        tellBorrower(db, actor, advance,
                     {"Kasbon ditolak",
                      "Kasbon " + amount + " kamu ditolak: " + reason.value_or(""), {}},
                     now);
        return;
    case Action::Disburse:
        tellBorrower(db, actor, advance,
                     {"Kasbon dicairkan", "Kasbon " + amount + " kamu sudah dicairkan.", {}}, now);
        return;
    case Action::Cancel:
    case Action::RecordPayment:
        return;
    }
}

std::string auditAction(Action action)
{
    switch (action) {
    case Action::Approve:
        return "cash_advance.approve";
    case Action::Reject:
        return "cash_advance.reject";
    case Action::Cancel:
        return "cash_advance.cancel";
    case Action::Disburse:
        return "cash_advance.disburse";
    case Action::RecordPayment:
        return "cash_advance.payment";
    }
    return {};
}

// Visibility is checked before the filters are parsed, so a member with no view permission gets
// 403 even for a bad query. The summary uses the same visibility and filter as the list.
Reply listAdvances(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    const store::Visibility visibility = visibilityOf(member);
    const store::Filter filter = filterFrom(ctx);
    auto advances = nlohmann::json::array();
    store::Summary summary;
    {
        auto db = ctx.db();
        for (const auto& a : store::list(*db, member.scope(), visibility, filter))
            advances.push_back(advanceJson(a));
        summary = store::summarize(*db, member.scope(), visibility, filter);
    }
    return Reply::json({{"advances", advances},
                        {"counts", summaryJson(summary)},
                        {"outstandingTotal", summary.outstandingTotal}});
}

Reply getAdvance(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    const store::Visibility visibility = visibilityOf(member);
    const std::string id = ctx.pathPart(1);
    auto db = ctx.db();
    // find already limits the lookup to the caller's organization; visibility then narrows it to
    // the caller's own advances.
    const auto advance = store::find(*db, member.scope(), id);
    // Someone else's advance outside the caller's view is as unknown as a
    // missing one: its existence is not revealed.
    if (!advance || !isVisible(visibility, *advance))
        throw notFound(kAdvanceNotFound);
    return Reply::json({{"advance", advanceJson(*advance, store::ledger(*db, member.scope(), id))}});
}

// A new advance: for the caller himself, or (with create_for_employee) for
// the employee named in the body.
struct NewRequest
{
    Member member;
    std::string borrowerId;
    bool forSomeoneElse = false;
    Amount amount = 0;
    std::string reason;
};

NewRequest readNewAdvance(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    const nlohmann::json& body = ctx.body();
    const std::string requestedEmployeeId = trimmed(textField(body, "employeeId"));
    const std::string ownId = member.employeeId();
    // Naming one's own employee id counts as one's own request. For example, with own id e1, body
    // e1 needs cash_advance.request, while body e2 needs create_for_employee.
    const bool forSomeoneElse = !requestedEmployeeId.empty() && requestedEmployeeId != ownId;
    if (forSomeoneElse) {
        requirePermission(ctx, "cash_advance.create_for_employee");
    } else {
        requirePermission(ctx, "cash_advance.request");
        // An own request from a member without an employee record is refused with 400 before the
        // database is opened.
        if (ownId.empty())
            throw ApiError(400, "NO_EMPLOYEE_RECORD", "Belum punya data karyawan. Hubungi Owner.");
    }
    // Amount and reason are validated only after the permission checks pass.
    return {member, forSomeoneElse ? requestedEmployeeId : ownId, forSomeoneElse,
            amountFrom(body), reasonFrom(body)};
}

Reply createAdvance(RequestContext& ctx, const NewRequest& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // The borrower is looked up inside the transaction, so its status cannot change between the
    // check and the insert.
    const auto borrower = employees::find(*db, scope, in.borrowerId);
    if (in.forSomeoneElse) {
        if (!borrower)
            throw notFound(kEmployeeNotFound);
        if (borrower->status != "active")
            throw conflict("EMPLOYEE_DISABLED", "Karyawan ini nonaktif.");
    } else if (!borrower || borrower->status != "active") {
        throw conflict("EMPLOYEE_DISABLED", "Data karyawanmu nonaktif. Hubungi Owner.");
    }
    store::NewAdvance n;
    n.amount = in.amount;
    n.reason = in.reason;
    // Both branches above throw when no borrower was found, so borrower is set by this point.
    n.employeeId = borrower->id;
    // The advance's date is the calendar day in the tenant's timezone at the moment of creation.
    n.localDate = localDate(in.member.tenant().timezone, ctx.now());
    n.createdBy = in.member.userId();
    n.createdAt = ctx.now();
    const std::string id = store::insert(*db, scope, n);
    nlohmann::json advance = detailOf(*db, scope, id);
    audit::record(*db, in.member, ctx.now(),
                  {"cash_advance.request", "cash_advance", id, in.reason, nullptr, advance, nullptr});
    // Holders of cash_advance.approve are told of the new request.
    notifications::notify(
        *db, scope,
        notifications::usersHolding(*db, scope, "cash_advance.approve", in.member.userId()),
        {"Kasbon baru diajukan",
         borrower->displayName + " mengajukan kasbon " + formatRupiah(in.amount) + ".",
         advanceLink(id)},
        ctx.now());
    tx.commit();
    return Reply::json({{"advance", advance}}, 201);
}

// An action on one advance: approve, reject, cancel, disburse or a payment.
struct ActionRequest
{
    Member member;
    Action action;
    std::string advanceId;
    std::optional<std::string> reason; // reject, cancel
    Amount amount = 0;                 // payment
    std::optional<std::string> note;   // payment
};

ActionRequest readAction(RequestContext& ctx, Action action)
{
    // gate runs before any body field is read. Reject and cancel require a reason through
    // reasonFrom; a payment reads an amount and an optional note.
    ActionRequest in{gate(ctx, action), action, ctx.pathPart(1), {}, 0, {}};
    if (action == Action::Reject || action == Action::Cancel)
        in.reason = reasonFrom(ctx.body());
    if (action == Action::RecordPayment) {
        in.amount = amountFrom(ctx.body());
        in.note = noteFrom(ctx.body());
    }
    return in;
}

// The advance the action is on, once the rules allow it for the caller.
store::Advance decidedAdvance(Connection& db, const ActionRequest& in)
{
    store::Advance advance =
        orNotFound(store::find(db, in.member.scope(), in.advanceId), kAdvanceNotFound);
    // decide() sees the stored status and the borrower, so both the own-advance and wrong-status
    // refusals rest on the row as read inside the transaction.
    enforce(decide(in.action, actorOf(in.member), advance.employeeId, advance.status));
    return advance;
}

// approve, reject and cancel: a status move guarded by the rules, written
// only if the advance still has the status the decision was made on.
Reply decideOn(RequestContext& ctx, const ActionRequest& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Advance advance = decidedAdvance(*db, in);
    const nlohmann::json before = detailOf(*db, scope, advance.id);

    // from holds the status decide() approved. If moveStatus returns false, the row had moved on
    // since it was read, and nothing is written.
    store::Move move;
    move.from = advance.status;
    move.to = std::string(nextStatus(in.action));
    move.byUserId = in.member.userId();
    move.at = ctx.now();
    // The reason is stored in the field matching the action; approve stores no reason.
    if (in.action == Action::Reject)
        move.rejectionReason = in.reason;
    if (in.action == Action::Cancel)
        move.cancellationReason = in.reason;
    if (!store::moveStatus(*db, scope, advance.id, move))
        throw changedMeanwhile();
    nlohmann::json updated = detailOf(*db, scope, advance.id);
    audit::record(*db, in.member, ctx.now(),
                  {auditAction(in.action), "cash_advance", advance.id, in.reason, before, updated,
                   nullptr});
    // Notification happens before commit. If anything throws first, the Transaction rolls back on
    // destruction, undoing the status move and audit entry.
    tellOfDecision(*db, in.member, in.action, advance, in.reason, ctx.now());
    tx.commit();
    return Reply::json({{"advance", updated}});
}

Reply disburse(RequestContext& ctx, const ActionRequest& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Advance advance = decidedAdvance(*db, in);
    const nlohmann::json before = detailOf(*db, scope, advance.id);
    // markDisbursed returning false means the advance was no longer in a state that allows
    // disbursing.
    if (!store::markDisbursed(*db, scope, advance.id, in.member.userId(), ctx.now()))
        throw conflict("INVALID_STATUS", "Hanya kasbon yang sudah disetujui yang bisa dicairkan.");
    // The disbursement ledger entry is always for the full requested amount.
    store::addLedgerEntry(*db, scope,
                          {advance.id, std::string(kLedgerDisbursement), advance.requestedAmount,
                           std::nullopt, in.member.userId(), ctx.now()});
    nlohmann::json updated = detailOf(*db, scope, advance.id);
    audit::record(*db, in.member, ctx.now(),
                  {auditAction(in.action), "cash_advance", advance.id, std::nullopt, before, updated,
                   nullptr});
    tellOfDecision(*db, in.member, in.action, advance, std::nullopt, ctx.now());
    tx.commit();
    return Reply::json({{"advance", updated}});
}

// One manual payment on an owing advance: balance, status and ledger together.
void applyPayment(Connection& db, const Member& member, const store::Advance& advance,
                  Amount amount, const std::optional<std::string>& note, std::int64_t now)
{
    // afterPayment gives the new balance, or nothing when the payment exceeds what is left. For
    // example, 300000 remaining and a 100000 payment leaves 200000, while 400000 is refused.
    const auto balance = afterPayment(advance.remainingAmount, amount);
    if (!balance)
        throw conflict("AMOUNT_EXCEEDS_REMAINING", "Jumlah tidak boleh melebihi sisa (" +
                                                       formatRupiah(advance.remainingAmount) +
                                                       ").");
    // The old balance is passed so setBalance writes only if it is unchanged; a concurrent payment
    // makes it fail here.
    if (!store::setBalance(db, member.scope(), advance.id, advance.remainingAmount, *balance, now))
        throw changedMeanwhile();
    store::addLedgerEntry(db, member.scope(),
                          {advance.id, std::string(kLedgerManualPayment), amount, note,
                           member.userId(), now});
}

Reply recordPayment(RequestContext& ctx, const ActionRequest& in)
{
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Advance advance = decidedAdvance(*db, in);
    const nlohmann::json before = detailOf(*db, in.member.scope(), advance.id);
    applyPayment(*db, in.member, advance, in.amount, in.note, ctx.now());
    nlohmann::json updated = detailOf(*db, in.member.scope(), advance.id);
    // The amount goes into the audit metadata, since the before and after snapshots show only its
    // effect.
    audit::record(*db, in.member, ctx.now(),
                  {"cash_advance.payment", "cash_advance", advance.id, in.note, before, updated,
                   {{"amount", in.amount}}});
    tx.commit();
    return Reply::json({{"advance", updated}});
}

// Pay-all: the amount goes to the employee's owing advances, oldest first,
// and may not exceed what he owes in total.
struct PayAllRequest
{
    Member member;
    std::string employeeId;
    Amount amount = 0;
    std::optional<std::string> note;
};

PayAllRequest readPayAll(RequestContext& ctx)
{
    const Member member = requirePermission(ctx, "cash_advance.record_payment");
    const std::string employeeId = ctx.pathPart(1);
    // Recording a payment on one's own advances is refused even with record_payment.
    if (employeeId == member.employeeId())
        throw forbidden("Kamu tidak bisa mencatat pembayaran kasbonmu sendiri.");
    return {member, employeeId, amountFrom(ctx.body()), noteFrom(ctx.body())};
}

Reply payAll(RequestContext& ctx, const PayAllRequest& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // The employee must exist in the organization, but his status is not checked, so inactive
    // employees can still be paid off.
    if (!employees::find(*db, scope, in.employeeId))
        throw notFound(kEmployeeNotFound);

    const std::vector<store::Advance> owing = store::owingOf(*db, scope, in.employeeId);
    std::vector<OwingAdvance> balances;
    Amount owed = 0;
    for (const auto& a : owing) {
        balances.push_back({a.id, a.remainingAmount});
        owed += a.remainingAmount;
    }
    // For example, owing advances of 200000 and 300000 make owed 500000. An amount of 600000 is
    // then refused, and an employee with nothing owing is refused before that check.
    if (owed == 0)
        throw conflict("NOTHING_OWED", "Karyawan ini tidak punya sisa kasbon.");
    if (in.amount > owed)
        throw conflict("AMOUNT_EXCEEDS_REMAINING",
                       "Jumlah tidak boleh melebihi total sisa kasbon (" + formatRupiah(owed) +
                           ").");

    auto balancesBefore = nlohmann::json::array();
    for (const auto& a : owing)
        balancesBefore.push_back({{"advanceId", a.id}, {"remainingAmount", a.remainingAmount}});
    auto paid = nlohmann::json::array();
    // Each share is applied through applyPayment, so every share gets the same balance check,
    // conditional write and ledger entry as a single payment.
    for (const Share& share : spreadPayment(balances, in.amount)) {
        // Each share's advance id comes from balances, which was built from owing, so find_if
        // locates it.
        const auto& advance = *std::find_if(owing.begin(), owing.end(),
                                            [&](const auto& a) { return a.id == share.advanceId; });
        applyPayment(*db, in.member, advance, share.amount, in.note, ctx.now());
        paid.push_back({{"advanceId", share.advanceId}, {"amount", share.amount}});
    }
    auto balancesAfter = nlohmann::json::array();
    for (const auto& a : owing) {
        // A balance is re-read after the payments; an advance no longer found reports 0.
        const auto now = store::find(*db, scope, a.id);
        balancesAfter.push_back({{"advanceId", a.id},
                                 {"remainingAmount", now ? now->remainingAmount : 0}});
    }
    // One payment spread over several advances is one change: one entry on
    // the employee, with the per-advance split in the metadata.
    audit::record(*db, in.member, ctx.now(),
                  {"cash_advance.payment", "employee", in.employeeId, in.note,
                   {{"advances", balancesBefore}}, {{"advances", balancesAfter}},
                   {{"amount", in.amount}, {"payments", paid}}});
    tx.commit();
    return Reply::json({{"employeeId", in.employeeId},
                        {"amount", in.amount},
                        {"payments", paid},
                        {"outstandingTotal", owed - in.amount}});
}

Change<ActionRequest> actionRoute(Action action, Reply (*apply)(RequestContext&,
                                                                const ActionRequest&))
{
    // The lambda binds the action into the reader, letting one reader serve all five per-advance
    // action routes.
    return {[action](RequestContext& ctx) { return readAction(ctx, action); }, apply};
}

} // namespace

void registerCashAdvanceRoutes(Router& router, Services& services)
{
    (void)services;
    const std::string id = "([^/]+)";
    // The path fragment id is the single-segment capture that pathPart(1) returns in the handlers.
    router.get("/api/cash-advances", listAdvances);
    router.post("/api/cash-advances", Change{readNewAdvance, createAdvance});
    router.post("/api/cash-advances/employees/" + id + "/payments", Change{readPayAll, payAll});
    router.get("/api/cash-advances/" + id, getAdvance);
    router.post("/api/cash-advances/" + id + "/approve", actionRoute(Action::Approve, decideOn));
    router.post("/api/cash-advances/" + id + "/reject", actionRoute(Action::Reject, decideOn));
    router.post("/api/cash-advances/" + id + "/cancel", actionRoute(Action::Cancel, decideOn));
    router.post("/api/cash-advances/" + id + "/disburse", actionRoute(Action::Disburse, disburse));
    router.post("/api/cash-advances/" + id + "/payments",
                actionRoute(Action::RecordPayment, recordPayment));
}

} // namespace lumora::service
