/*
 * Serves the till transaction endpoints: the list with its summary, fetching one transaction,
 * recording, editing and voiding. Each change route pairs a reader with a handler. The reader
 * checks access and validates the body; the handler receives the reader's result. Handlers open an
 * IMMEDIATE SQLite transaction, read the stored row, write through the store functions, log an
 * audit entry with before and after JSON, and then commit. Anything thrown before commit() leaves
 * the SQLite::Transaction uncommitted, so its destructor rolls back the write together with its
 * audit entry.
 */
#include "service/transactions/transaction_routes.h"

#include "service/audit/audit_log.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/store/calendar.h"
#include "service/store/money.h"
#include "service/transactions/rules.h"
#include "service/transactions/store.h"
#include "service/transactions/view.h"

#include <SQLiteCpp/Transaction.h>
#include <algorithm>

namespace lumora::service {

namespace {

using namespace transactions;

// The default and the ceiling handed to limitParam for the list's row limit.
constexpr int kDefaultLimit = 50;
constexpr int kMaxLimit = 500;
constexpr const char* kNotFound = "Transaksi tidak ditemukan.";

// Reading the till is for members whose role shows the transactions area;
// every change also needs its own permission.
Member requireTill(const RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    const auto& modules = member.tenant().modules;
    // binary_search assumes the tenant's modules list is sorted in ascending order.
    if (!std::binary_search(modules.begin(), modules.end(), std::string("transactions")))
        throw forbidden("Kamu tidak punya akses ke transaksi.");
    return member;
}

Member requireTillPermission(const RequestContext& ctx, std::string_view permission)
{
    // The till check runs first, so a member without the transactions module is refused even when
    // holding the permission. The member returned by requirePermission is the one kept.
    requireTill(ctx);
    return requirePermission(ctx, permission);
}

std::string paymentTypeFrom(const nlohmann::json& body)
{
    const std::string type = textField(body, "paymentType");
    if (!isPaymentType(type))
        throw validationError("Jenis pembayaran tidak dikenal.");
    return type;
}

Amount amountFrom(const nlohmann::json& body)
{
    const auto it = body.find("amount");
    // A missing amount is handed to checkAmount as JSON null rather than skipped, so checkAmount
    // decides how an absent amount is reported.
    const AmountCheck check = checkAmount(it == body.end() ? nlohmann::json() : *it);
    if (!check.value)
        throw validationError(check.message);
    return *check.value;
}

std::string noteFrom(const nlohmann::json& body)
{
    const NoteCheck check = checkNote(textField(body, "note"));
    if (!check.value)
        throw validationError(check.message);
    return *check.value;
}

// Turns an empty note into nullopt, so a transaction recorded without a note stores NULL.
std::optional<std::string> presentNote(std::string note)
{
    if (note.empty())
        return std::nullopt;
    return note;
}

store::Filter filterFrom(const RequestContext& ctx)
{
    store::Filter f;
    f.from = queryText(ctx, "from");
    f.to = queryText(ctx, "to");
    f.branchId = queryText(ctx, "branchId");
    f.paymentType = queryText(ctx, "paymentType");
    f.status = queryText(ctx, "status");
    // Bad values are refused with a message here instead of reaching the query, where they would
    // simply match no rows.
    if ((f.from && !isIsoDate(*f.from)) || (f.to && !isIsoDate(*f.to)))
        throw validationError("Tanggal harus berbentuk YYYY-MM-DD.");
    if (f.paymentType && !isPaymentType(*f.paymentType))
        throw validationError("Jenis pembayaran tidak dikenal.");
    if (f.status && !isStatus(*f.status))
        throw validationError("Status transaksi tidak dikenal.");
    f.limit = limitParam(ctx, kDefaultLimit, kMaxLimit);
    return f;
}

nlohmann::json detailOf(Connection& db, const TenantScope& scope, const std::string& id)
{
    // Reads the row back through find, so responses carry the joined employee and branch names
    // that the write itself does not have.
    return transactionJson(orNotFound(store::find(db, scope, id), kNotFound));
}

Reply listTransactions(RequestContext& ctx)
{
    const Member member = requireTill(ctx);
    const store::Filter filter = filterFrom(ctx);
    auto rows = nlohmann::json::array();
    Summary summary;
    {
        auto db = ctx.db();
        for (const auto& t : store::list(*db, member.scope(), filter))
            rows.push_back(transactionJson(t));
        summary = store::summarize(*db, member.scope(), filter);
    }
    return Reply::json({{"transactions", std::move(rows)},
                        {"summary", summaryJson(summary)},
                        {"today", localDate(member.tenant().timezone, ctx.now())}});
}

Reply getTransaction(RequestContext& ctx)
{
    const Member member = requireTill(ctx);
    auto db = ctx.db();
    return Reply::json({{"transaction", detailOf(*db, member.scope(), ctx.pathPart(1))}});
}

struct NewRequest
{
    Member member;
    std::string paymentType;
    Amount amount = 0;
    std::optional<std::string> note;
};

NewRequest readNew(RequestContext& ctx)
{
    const Member member = requireTillPermission(ctx, "transaction.create");
    const nlohmann::json& body = ctx.body();
    // The body is validated before the employee check, so a malformed request reports its
    // validation error first.
    NewRequest in{member, paymentTypeFrom(body), amountFrom(body), presentNote(noteFrom(body))};
    if (member.employeeId().empty())
        throw conflict("NO_EMPLOYEE_RECORD", "Belum punya data karyawan. Hubungi Owner.");
    return in;
}

// The cashier is the caller; the branch is his, and the business day is
// today in the organization's zone. The receipt number is taken inside the
// same IMMEDIATE transaction as the insert.
Reply createTransaction(RequestContext& ctx, const NewRequest& in)
{
    const TenantScope& scope = in.member.scope();
    store::NewTransaction n;
    n.employeeId = in.member.employeeId();
    n.localDate = localDate(in.member.tenant().timezone, ctx.now());
    n.paymentType = in.paymentType;
    n.amount = in.amount;
    n.note = in.note;
    n.createdBy = in.member.userId();
    n.createdAt = ctx.now();
    auto db = ctx.db();
    // IMMEDIATE takes the write lock at BEGIN, which insert's read-then-write sequence numbering
    // needs. branchFor is also read under the same lock.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    n.branchId = store::branchFor(*db, scope, n.employeeId);
    const std::string id = store::insert(*db, scope, n);
    nlohmann::json created = detailOf(*db, scope, id);
    // The before state is nullptr for a creation, and the after state is the same JSON the client
    // receives.
    audit::record(*db, in.member, ctx.now(),
                  {"transaction.create", "transaction", id, std::nullopt, nullptr, created, nullptr});
    tx.commit();
    return Reply::json({{"transaction", std::move(created)}}, 201);
}

struct EditRequest
{
    Member member;
    std::string id;
    store::Changes changes;
};

EditRequest readEdit(RequestContext& ctx)
{
    // The empty braces start with every change absent. Only keys present in the body are filled in
    // below.
    EditRequest in{requireTillPermission(ctx, "transaction.update"), ctx.pathPart(1), {}};
    const nlohmann::json& body = ctx.body();
    if (body.contains("paymentType"))
        in.changes.paymentType = paymentTypeFrom(body);
    if (body.contains("amount"))
        in.changes.amount = amountFrom(body);
    if (body.contains("note"))
        in.changes.note = noteFrom(body);
    // A body without paymentType, amount or note, such as one carrying only unknown keys, is
    // refused rather than running an UPDATE that changes nothing.
    if (!in.changes.paymentType && !in.changes.amount && !in.changes.note)
        throw validationError("Tidak ada yang diubah.");
    in.changes.byUserId = in.member.userId();
    return in;
}

Reply editTransaction(RequestContext& ctx, const EditRequest& in)
{
    const TenantScope& scope = in.member.scope();
    store::Changes changes = in.changes;
    changes.at = ctx.now();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // Reading first separates "not found" from a status conflict, and it supplies the before state
    // for the audit entry.
    const store::Transaction stored = orNotFound(store::find(*db, scope, in.id), kNotFound);
    // mayChange refuses early. The status = 'posted' condition in update is a second guard, and
    // its false return yields the same conflict.
    if (!mayChange(stored.status) || !store::update(*db, scope, in.id, changes))
        throw conflict("INVALID_STATUS", editVoidedMessage());
    nlohmann::json updated = detailOf(*db, scope, in.id);
    audit::record(*db, in.member, ctx.now(),
                  {"transaction.update", "transaction", in.id, std::nullopt,
                   transactionJson(stored), updated, nullptr});
    tx.commit();
    return Reply::json({{"transaction", std::move(updated)}});
}

struct VoidRequest
{
    Member member;
    std::string id;
    std::string reason;
};

VoidRequest readVoid(RequestContext& ctx)
{
    const Member member = requireTillPermission(ctx, "transaction.void");
    // The reason is trimmed before counting. For example, "  ab " counts 2 and is refused.
    // checkNote then applies the note length rule, but its message is replaced by one naming
    // kMaxNoteLength.
    std::string reason = trimmed(textField(ctx.body(), "reason"));
    if (characterCount(reason) < 3)
        throw validationError("Alasan minimal 3 huruf.");
    if (const NoteCheck check = checkNote(reason); !check.value)
        throw validationError("Alasan maksimal " + std::to_string(kMaxNoteLength) + " karakter.");
    return {member, ctx.pathPart(1), std::move(reason)};
}

Reply voidTransaction(RequestContext& ctx, const VoidRequest& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const store::Transaction stored = orNotFound(store::find(*db, scope, in.id), kNotFound);
    if (!mayChange(stored.status) ||
        !store::markVoided(*db, scope, in.id, in.reason, in.member.userId(), ctx.now()))
        throw conflict("INVALID_STATUS", voidTwiceMessage());
    nlohmann::json voided = detailOf(*db, scope, in.id);
    audit::record(*db, in.member, ctx.now(),
                  {"transaction.void", "transaction", in.id, in.reason, transactionJson(stored),
                   voided, nullptr});
    tx.commit();
    return Reply::json({{"transaction", std::move(voided)}});
}

} // namespace

void registerTransactionRoutes(Router& router, Services& services)
{
    (void)services;
    // Matches one path segment made of any characters except a slash.
    const std::string id = "([^/]+)";
    router.get("/api/transactions", listTransactions);
    router.post("/api/transactions", Change{readNew, createTransaction});
    router.get("/api/transactions/" + id, getTransaction);
    router.patch("/api/transactions/" + id, Change{readEdit, editTransaction});
    router.post("/api/transactions/" + id + "/void", Change{readVoid, voidTransaction});
}

} // namespace lumora::service
