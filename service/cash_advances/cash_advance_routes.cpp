#include "service/cash_advances/cash_advance_routes.h"

#include "service/cash_advances/calendar.h"
#include "service/cash_advances/rules.h"
#include "service/cash_advances/store.h"
#include "service/cash_advances/view.h"
#include "service/employees/employees.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/router.h"

#include <SQLiteCpp/Transaction.h>
#include <algorithm>

namespace lumora::service {

namespace {

using namespace cash_advances;

constexpr int kDefaultLimit = 200;
constexpr int kMaxLimit = 500;

ApiError advanceNotFound()
{
    return notFound("Kasbon tidak ditemukan.");
}

ApiError employeeNotFound()
{
    return notFound("Karyawan tidak ditemukan.");
}

ApiError conflict(std::string code, std::string message)
{
    return ApiError(409, std::move(code), std::move(message));
}

Actor actorOf(const Tenant& tenant)
{
    Actor a;
    a.employeeId = tenant.employee ? tenant.employee->id : std::string();
    a.mayRequest = tenant.holds("cash_advance.request");
    a.mayApprove = tenant.holds("cash_advance.approve");
    a.mayReject = tenant.holds("cash_advance.reject");
    a.mayDisburse = tenant.holds("cash_advance.disburse");
    a.mayRecordPayment = tenant.holds("cash_advance.record_payment");
    return a;
}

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
const Tenant& gate(const RequestContext& ctx, Action action)
{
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
    const Tenant& tenant = requireMember(ctx);
    const Actor actor = actorOf(tenant);
    if (!actor.mayRequest && !actor.mayApprove && !actor.mayReject)
        throw forbidden();
    return tenant;
}

// Own view: the caller's own advances; staff with view_all see the organization.
store::Scope scopeOf(const Tenant& tenant)
{
    const bool all = tenant.holds("cash_advance.view_all");
    if (!all && !tenant.holds("cash_advance.view_own"))
        throw forbidden("Kamu tidak punya izin melihat kasbon.");
    return {tenant.organizationId, all, tenant.employee ? tenant.employee->id : std::string()};
}

bool inScope(const store::Scope& scope, const store::Advance& advance)
{
    return scope.wholeOrganization ||
           (!scope.ownEmployeeId.empty() && scope.ownEmployeeId == advance.employeeId);
}

Amount amountFrom(const nlohmann::json& body)
{
    const auto it = body.find("amount");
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
    std::string note = trimmed(textField(body, "note"));
    if (note.empty())
        return std::nullopt;
    return note;
}

std::optional<std::string> queryText(const RequestContext& ctx, const char* name)
{
    if (!ctx.http().has_param(name))
        return std::nullopt;
    std::string value = ctx.http().get_param_value(name);
    if (value.empty())
        return std::nullopt;
    return value;
}

store::Filter filterFrom(const RequestContext& ctx)
{
    store::Filter f;
    f.from = queryText(ctx, "from");
    f.to = queryText(ctx, "to");
    f.employeeId = queryText(ctx, "employeeId");
    f.status = queryText(ctx, "status");
    if ((f.from && !isIsoDate(*f.from)) || (f.to && !isIsoDate(*f.to)))
        throw validationError("Tanggal harus berbentuk YYYY-MM-DD.");
    if (f.status && !isStatus(*f.status))
        throw validationError("Status kasbon tidak dikenal.");
    f.limit = kDefaultLimit;
    if (const auto limit = queryText(ctx, "limit")) {
        const bool digits =
            limit->size() <= 4 && limit->find_first_not_of("0123456789") == std::string::npos;
        const int value = digits ? std::stoi(*limit) : 0;
        if (value < 1 || value > kMaxLimit)
            throw validationError("limit harus angka 1 sampai " + std::to_string(kMaxLimit) + ".");
        f.limit = value;
    }
    return f;
}

nlohmann::json detailOf(Connection& db, const std::string& organizationId, const std::string& id)
{
    const auto advance = store::find(db, organizationId, id);
    if (!advance)
        throw advanceNotFound();
    return advanceJson(*advance, store::ledger(db, id));
}

Reply listAdvances(RequestContext& ctx)
{
    const Tenant& tenant = requireMember(ctx);
    const store::Scope scope = scopeOf(tenant);
    const store::Filter filter = filterFrom(ctx);
    auto advances = nlohmann::json::array();
    store::Summary summary;
    {
        auto db = ctx.db();
        for (const auto& a : store::list(*db, scope, filter))
            advances.push_back(advanceJson(a));
        summary = store::summarize(*db, scope, filter);
    }
    return Reply::json({{"advances", advances},
                        {"counts", summaryJson(summary)},
                        {"outstandingTotal", summary.outstandingTotal}});
}

Reply getAdvance(RequestContext& ctx)
{
    const Tenant& tenant = requireMember(ctx);
    const store::Scope scope = scopeOf(tenant);
    const std::string id = ctx.pathPart(1);
    auto db = ctx.db();
    const auto advance = store::find(*db, tenant.organizationId, id);
    // Someone else's advance outside the caller's view is as unknown as a
    // missing one: its existence is not revealed.
    if (!advance || !inScope(scope, *advance))
        throw advanceNotFound();
    return Reply::json({{"advance", advanceJson(*advance, store::ledger(*db, id))}});
}

// The borrower: the caller himself, or (with create_for_employee) the
// employee named in the body.
employees::Employee borrowerFor(const RequestContext& ctx, const Tenant& tenant, Connection& db,
                                const std::string& requestedEmployeeId)
{
    const std::string ownId = tenant.employee ? tenant.employee->id : std::string();
    const bool forSomeoneElse = !requestedEmployeeId.empty() && requestedEmployeeId != ownId;
    if (forSomeoneElse) {
        requirePermission(ctx, "cash_advance.create_for_employee");
        auto employee = employees::find(db, tenant.organizationId, requestedEmployeeId);
        if (!employee)
            throw employeeNotFound();
        if (employee->status != "active")
            throw conflict("EMPLOYEE_DISABLED", "Karyawan ini nonaktif.");
        return *employee;
    }
    requirePermission(ctx, "cash_advance.request");
    if (ownId.empty())
        throw ApiError(400, "NO_EMPLOYEE_RECORD", "Belum punya data karyawan. Hubungi Owner.");
    auto employee = employees::find(db, tenant.organizationId, ownId);
    if (!employee || employee->status != "active")
        throw conflict("EMPLOYEE_DISABLED", "Data karyawanmu nonaktif. Hubungi Owner.");
    return *employee;
}

Reply createAdvance(RequestContext& ctx)
{
    const Tenant& tenant = requireMember(ctx);
    const nlohmann::json& body = ctx.body();
    const std::string requestedEmployeeId = trimmed(textField(body, "employeeId"));

    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const employees::Employee borrower = borrowerFor(ctx, tenant, *db, requestedEmployeeId);
    store::NewAdvance n;
    n.amount = amountFrom(body);
    n.reason = reasonFrom(body);
    n.organizationId = tenant.organizationId;
    n.employeeId = borrower.id;
    n.localDate = localDate(tenant.timezone, ctx.now());
    n.createdBy = tenant.userId;
    n.createdAt = ctx.now();
    const std::string id = store::insert(*db, n);
    nlohmann::json advance = detailOf(*db, tenant.organizationId, id);
    tx.commit();
    return Reply::json({{"advance", advance}}, 201);
}

// approve, reject and cancel: a status move guarded by the rules, written
// only if the advance still has the status the decision was made on.
Reply decideOn(RequestContext& ctx, Action action)
{
    const Tenant& tenant = gate(ctx, action);
    const std::string id = ctx.pathPart(1);
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const auto advance = store::find(*db, tenant.organizationId, id);
    if (!advance)
        throw advanceNotFound();
    enforce(decide(action, actorOf(tenant), advance->employeeId, advance->status));

    store::Move move;
    move.from = advance->status;
    move.to = std::string(nextStatus(action));
    move.byUserId = tenant.userId;
    move.at = ctx.now();
    if (action == Action::Reject)
        move.rejectionReason = reasonFrom(ctx.body());
    if (action == Action::Cancel)
        move.cancellationReason = reasonFrom(ctx.body());
    if (!store::moveStatus(*db, id, move))
        throw conflict("INVALID_STATUS", "Kasbon baru saja diubah. Muat ulang lalu coba lagi.");
    nlohmann::json updated = detailOf(*db, tenant.organizationId, id);
    tx.commit();
    return Reply::json({{"advance", updated}});
}

Reply disburse(RequestContext& ctx)
{
    const Tenant& tenant = gate(ctx, Action::Disburse);
    const std::string id = ctx.pathPart(1);
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const auto advance = store::find(*db, tenant.organizationId, id);
    if (!advance)
        throw advanceNotFound();
    enforce(decide(Action::Disburse, actorOf(tenant), advance->employeeId, advance->status));
    if (!store::markDisbursed(*db, id, tenant.userId, ctx.now()))
        throw conflict("INVALID_STATUS", "Hanya kasbon yang sudah disetujui yang bisa dicairkan.");
    store::addLedgerEntry(*db, {tenant.organizationId, id, std::string(kLedgerDisbursement),
                                advance->requestedAmount, std::nullopt, tenant.userId, ctx.now()});
    nlohmann::json updated = detailOf(*db, tenant.organizationId, id);
    tx.commit();
    return Reply::json({{"advance", updated}});
}

// One manual payment on an owing advance: balance, status and ledger together.
void applyPayment(Connection& db, const Tenant& tenant, const store::Advance& advance,
                  Amount amount, const std::optional<std::string>& note, std::int64_t now)
{
    const auto balance = afterPayment(advance.remainingAmount, amount);
    if (!balance)
        throw conflict("AMOUNT_EXCEEDS_REMAINING", "Jumlah tidak boleh melebihi sisa (" +
                                                       formatRupiah(advance.remainingAmount) +
                                                       ").");
    if (!store::setBalance(db, advance.id, advance.remainingAmount, *balance, now))
        throw conflict("INVALID_STATUS", "Kasbon baru saja diubah. Muat ulang lalu coba lagi.");
    store::addLedgerEntry(db, {tenant.organizationId, advance.id, std::string(kLedgerManualPayment),
                               amount, note, tenant.userId, now});
}

Reply recordPayment(RequestContext& ctx)
{
    const Tenant& tenant = gate(ctx, Action::RecordPayment);
    const std::string id = ctx.pathPart(1);
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const auto advance = store::find(*db, tenant.organizationId, id);
    if (!advance)
        throw advanceNotFound();
    enforce(decide(Action::RecordPayment, actorOf(tenant), advance->employeeId, advance->status));
    const Amount amount = amountFrom(ctx.body());
    applyPayment(*db, tenant, *advance, amount, noteFrom(ctx.body()), ctx.now());
    nlohmann::json updated = detailOf(*db, tenant.organizationId, id);
    tx.commit();
    return Reply::json({{"advance", updated}});
}

// Pay-all: the amount goes to the employee's owing advances, oldest first,
// and may not exceed what he owes in total.
Reply payAll(RequestContext& ctx)
{
    const Tenant& tenant = requirePermission(ctx, "cash_advance.record_payment");
    const std::string employeeId = ctx.pathPart(1);
    const Actor actor = actorOf(tenant);
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    if (!employees::find(*db, tenant.organizationId, employeeId))
        throw employeeNotFound();
    if (employeeId == actor.employeeId)
        throw forbidden("Kamu tidak bisa mencatat pembayaran kasbonmu sendiri.");
    const Amount amount = amountFrom(ctx.body());
    const auto note = noteFrom(ctx.body());

    const std::vector<store::Advance> owing =
        store::owingOf(*db, tenant.organizationId, employeeId);
    std::vector<OwingAdvance> balances;
    Amount owed = 0;
    for (const auto& a : owing) {
        balances.push_back({a.id, a.remainingAmount});
        owed += a.remainingAmount;
    }
    if (owed == 0)
        throw conflict("NOTHING_OWED", "Karyawan ini tidak punya sisa kasbon.");
    if (amount > owed)
        throw conflict("AMOUNT_EXCEEDS_REMAINING",
                       "Jumlah tidak boleh melebihi total sisa kasbon (" + formatRupiah(owed) +
                           ").");

    auto paid = nlohmann::json::array();
    for (const Share& share : spreadPayment(balances, amount)) {
        const auto& advance = *std::find_if(owing.begin(), owing.end(),
                                            [&](const auto& a) { return a.id == share.advanceId; });
        applyPayment(*db, tenant, advance, share.amount, note, ctx.now());
        paid.push_back({{"advanceId", share.advanceId}, {"amount", share.amount}});
    }
    tx.commit();
    return Reply::json({{"employeeId", employeeId},
                        {"amount", amount},
                        {"payments", paid},
                        {"outstandingTotal", owed - amount}});
}

} // namespace

void registerCashAdvanceRoutes(Router& router, Services& services)
{
    (void)services;
    const std::string id = "([^/]+)";
    router.get("/api/cash-advances", listAdvances);
    router.post("/api/cash-advances", createAdvance);
    router.post("/api/cash-advances/employees/" + id + "/payments", payAll);
    router.get("/api/cash-advances/" + id, getAdvance);
    router.post("/api/cash-advances/" + id + "/approve",
                [](RequestContext& ctx) { return decideOn(ctx, Action::Approve); });
    router.post("/api/cash-advances/" + id + "/reject",
                [](RequestContext& ctx) { return decideOn(ctx, Action::Reject); });
    router.post("/api/cash-advances/" + id + "/cancel",
                [](RequestContext& ctx) { return decideOn(ctx, Action::Cancel); });
    router.post("/api/cash-advances/" + id + "/disburse", disburse);
    router.post("/api/cash-advances/" + id + "/payments", recordPayment);
}

} // namespace lumora::service
