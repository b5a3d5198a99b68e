/*
 * HTTP handlers for pay periods: list them, show the viewer's own pay, show one period with or
 * without its lines, show one employee's line, mark a period paid, and cancel one. Each handler
 * opens an IMMEDIATE SQLite transaction, loads the period inside the caller's tenant scope and
 * commits only at the end. Any error thrown midway (not found, forbidden, conflict) therefore
 * rolls back everything the handler wrote. The read handlers first make sure the running month has
 * its period. The two changes run in two steps: a read step checks the permission and takes the
 * period id, and a change step loads the period, turns the rule decision into an HTTP error
 * through enforce, then writes, audits and commits.
 */
#include "service/payroll/payroll_routes.h"

#include "service/audit/audit_log.h"
#include "service/http/api_error.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/payroll/access.h"
#include "service/payroll/calculation.h"
#include "service/payroll/rules.h"
#include "service/payroll/settlement.h"
#include "service/payroll/store.h"
#include "service/payroll/view.h"
#include "service/notifications/notify.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service::payroll {

namespace {

// Managers get no filter and see every line; anyone else is limited to their own employee id.
// getPeriod checks that this id is not empty before it calls this.
std::optional<std::string> ownOnly(const Viewer& viewer)
{
    if (viewer.manager)
        return std::nullopt;
    return viewer.employeeId;
}

// Needs either payroll.view_all or payroll.calculate; holding one of them is enough.
Reply listPeriods(RequestContext& ctx)
{
    const Member member =
        requireAnyPermission(ctx, {"payroll.view_all", "payroll.calculate"},
                             "Kamu tidak punya izin melihat gaji semua karyawan.");
    // The organization's own date, not the server's, decides which month is running.
    const std::string today = organizationToday(member, ctx.now());
    auto periods = nlohmann::json::array();
    auto db = ctx.db();
    // IMMEDIATE takes the write lock at the start because ensure may insert the running month's
    // period before the list is read.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // The running month always has its period, so the list is never empty
    // for an organization that has just started.
    store::ensure(*db, member.scope(), monthOf(today), ctx.now());
    for (const auto& p : store::list(*db, member.scope()))
        periods.push_back(periodJson(p));
    tx.commit();
    return Reply::json({{"periods", periods}});
}

// The viewer's own line in every period that was not cancelled, newest first.
Reply myPay(RequestContext& ctx)
{
    const Viewer viewer = payrollViewer(ctx);
    const TenantScope& scope = viewer.member.scope();
    const std::string today = organizationToday(viewer.member, ctx.now());
    auto periods = nlohmann::json::array();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    store::ensure(*db, scope, monthOf(today), ctx.now());
    for (auto& p : store::list(*db, scope)) {
        if (p.status == kCancelled)
            continue;
        std::vector<nlohmann::json> lines;
        // A member with no employee id still gets every non-cancelled period, each with an empty
        // line list.
        if (!viewer.employeeId.empty())
            lines = periodLines(*db, scope, p, today, viewer.employeeId, false, ctx.now());
        periods.push_back(periodJson(p, std::move(lines)));
    }
    tx.commit();
    return Reply::json({{"periods", periods}});
}

Reply getPeriod(RequestContext& ctx)
{
    const Viewer viewer = payrollViewer(ctx);
    // Lines are added only for exactly include=items; no include, or any other value, returns the
    // bare period.
    const bool items = queryText(ctx, "include").value_or("") == "items";
    const TenantScope& scope = viewer.member.scope();
    const std::string today = organizationToday(viewer.member, ctx.now());
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // pathPart(1) is the period id captured from the URL; an id not in this tenant gets the same
    // not-found as one that does not exist.
    store::Period period = orNotFound(store::find(*db, scope, ctx.pathPart(1)), kPeriodNotFound);
    nlohmann::json answer;
    if (!items) {
        answer = periodJson(period);
    } else if (!viewer.manager && viewer.employeeId.empty()) {
        answer = periodJson(period, {});
    } else {
        auto lines = periodLines(*db, scope, period, today, ownOnly(viewer), false, ctx.now());
        answer = periodJson(period, std::move(lines));
    }
    tx.commit();
    return Reply::json({{"period", answer}});
}

Reply getLine(RequestContext& ctx)
{
    const Viewer viewer = payrollViewer(ctx);
    // pathPart(2) is the second capture, the employee id.
    const std::string employeeId = ctx.pathPart(2);
    // Someone else's pay is as unknown to an employee as a missing line.
    if (!viewer.manager && employeeId != viewer.employeeId)
        throw notFound(kPeriodNotFound);
    const TenantScope& scope = viewer.member.scope();
    const std::string today = organizationToday(viewer.member, ctx.now());
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    store::Period period = orNotFound(store::find(*db, scope, ctx.pathPart(1)), kPeriodNotFound);
    auto lines = periodLines(*db, scope, period, today, employeeId, true, ctx.now());
    // A period with no line for this employee answers the same as a missing period, so the reply
    // never shows whether the employee exists.
    if (lines.empty())
        throw notFound(kPeriodNotFound);
    tx.commit();
    // The lines are filtered to one employee, so the first line is the only one.
    return Reply::json({{"payroll", lines.front()}, {"period", periodJson(period)}});
}

// Carries the read step's result into the change step: the member supplies the scope, the user id
// and the permissions that actorOf checks.
struct PeriodAction
{
    Member member;
    std::string periodId;
};

// Turns the member's three permissions into flags, so the decision functions in rules.cpp need no
// Member.
PeriodActor actorOf(const Member& member)
{
    return {member.holds("payroll.mark_paid"), member.holds("payroll.lock"),
            member.holds("payroll.calculate")};
}

// Each employee with a line hears that he was paid, and how much.
void tellPaid(Connection& db, const TenantScope& scope, const store::Period& period,
              const Settled& settled, std::int64_t now)
{
    for (const auto& line : settled.lines) {
        // Every employee in the settlement gets a notice with the net amount. The kasbon part is
        // added only when something was deducted. The notice links to the period page.
        std::string body = "Gaji bersih " + formatRupiah(line.net);
        if (line.kasbon > 0)
            body += ", sudah dipotong kasbon " + formatRupiah(line.kasbon);
        notifications::notify(db, scope, {notifications::userOfEmployee(db, scope, line.employeeId)},
                              {"Gaji " + monthLabel(period.month) + " sudah dibayar", body + ".",
                               "/payroll/" + period.id},
                              now);
    }
}

// Maps a decision to a reply: Allowed returns, a missing permission becomes forbidden, and a wrong
// status becomes a conflict with code INVALID_STATUS and the decision's message.
void enforce(const Decision& decision)
{
    switch (decision.verdict) {
    case Verdict::Allowed:
        return;
    case Verdict::MissingPermission:
        throw forbidden(decision.message);
    case Verdict::WrongStatus:
        throw conflict("INVALID_STATUS", decision.message);
    }
}

PeriodAction readMarkPaid(RequestContext& ctx)
{
    // Only payroll.mark_paid is needed to get this far; decideMarkPaid later also asks for
    // payroll.lock when the period is not locked yet.
    return {requirePermission(ctx, "payroll.mark_paid"), ctx.pathPart(1)};
}

PeriodAction readCancel(RequestContext& ctx)
{
    return {requirePermission(ctx, "payroll.calculate"), ctx.pathPart(1)};
}

Reply markPaid(RequestContext& ctx, const PeriodAction& in)
{
    const TenantScope& scope = in.member.scope();
    const std::string today = organizationToday(in.member, ctx.now());
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    store::Period period = orNotFound(store::find(*db, scope, in.periodId), kPeriodNotFound);
    // The status is decided after the period is read inside the transaction, so the decision uses
    // the status as it is now.
    enforce(decideMarkPaid(actorOf(in.member), period.status));
    // Taken before settle runs, so the audit entry pairs the period as found with the period as
    // returned.
    const nlohmann::json before = periodJson(period);
    const Settled settled = settle(*db, scope, period, today, in.member.userId(), ctx.now());
    audit::record(*db, in.member, ctx.now(),
                  {"payroll.paid", "pay_period", period.id, std::nullopt, before,
                   periodJson(period),
                   {{"employees", settled.lines.size()},
                    {"netTotal", settled.netTotal},
                    {"kasbonTotal", settled.kasbonTotal}}});
    // Notifications are written inside the same transaction, so if commit fails they disappear
    // along with the settlement.
    tellPaid(*db, scope, period, settled, ctx.now());
    tx.commit();
    return Reply::json({{"period", periodJson(period)}});
}

Reply cancelPeriod(RequestContext& ctx, const PeriodAction& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    store::Period period = orNotFound(store::find(*db, scope, in.periodId), kPeriodNotFound);
    enforce(decideCancel(actorOf(in.member), period.status));
    const nlohmann::json before = periodJson(period);
    const std::string from = period.status;
    // This is a compare-and-set from the status just read. A false result means another request
    // moved the period in between, and the user is asked to reload.
    if (!store::moveStatus(*db, scope, period.id, from, kCancelled, in.member.userId(),
                           ctx.now()))
        throw conflict("INVALID_STATUS",
                       "Gaji bulan ini baru saja diubah. Muat ulang lalu coba lagi.");
    // The local copy is updated so that the audit's after-state and the reply show cancelled
    // without reading the period again.
    period.status = std::string(kCancelled);
    audit::record(*db, in.member, ctx.now(),
                  {"payroll.cancel", "pay_period", period.id, std::nullopt, before,
                   periodJson(period), nullptr});
    tx.commit();
    return Reply::json({{"period", periodJson(period)}});
}

} // namespace

void registerPeriodRoutes(Router& router)
{
    // Each capture matches one path segment; the first is read as pathPart(1) and the second as
    // pathPart(2).
    const std::string id = "([^/]+)";
    router.get("/api/payroll/periods", listPeriods);
    router.get("/api/payroll/me", myPay);
    router.get("/api/payroll/periods/" + id, getPeriod);
    router.get("/api/payroll/periods/" + id + "/employees/" + id, getLine);
    router.post("/api/payroll/periods/" + id + "/paid", Change{readMarkPaid, markPaid});
    router.post("/api/payroll/periods/" + id + "/cancel", Change{readCancel, cancelPeriod});
}

} // namespace lumora::service::payroll
