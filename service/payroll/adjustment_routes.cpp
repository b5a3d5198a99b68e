/*
 * HTTP handlers for pay set by hand: a wage for one employee on one day, and two kinds of month
 * bonus per period (attendance and transaction). Each route pairs a reader, which checks
 * permission and parses the request into a change struct, with a writer. The writer takes a write
 * lock, verifies the employee and period, refuses frozen periods and reads the prior value. It
 * then applies the change, writes an audit entry and commits. Setting and clearing share one
 * writer; a change with no amount means clear.
 */
#include "service/payroll/payroll_routes.h"

#include "service/audit/audit_log.h"
#include "service/employees/employees.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/payroll/access.h"
#include "service/payroll/rules.h"
#include "service/payroll/store.h"
#include "service/payroll/view.h"
#include "service/store/calendar.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service::payroll {

namespace {

constexpr const char* kDayOutsidePeriod = "Tanggal di luar periode gaji.";

Amount amountFrom(const nlohmann::json& body)
{
    const auto it = body.find("amount");
    // A missing amount is passed on as JSON null, so checkHandAmount supplies the message for it
    // just as for a malformed value.
    const HandAmountCheck check = checkHandAmount(it == body.end() ? nlohmann::json() : *it);
    if (!check.value)
        throw validationError(check.message);
    return *check.value;
}

std::optional<std::string> noteFrom(const nlohmann::json& body)
{
    std::string note = limitedText(body, "note", kMaxAdjustmentNote, "Catatan");
    // An empty note becomes no note at all.
    if (note.empty())
        return std::nullopt;
    return note;
}

std::string requiredText(const nlohmann::json& body, const char* name, const char* missing)
{
    // Whitespace is trimmed first, so a value made only of spaces counts as missing.
    std::string text = trimmed(textField(body, name));
    if (text.empty())
        throw validationError(missing);
    return text;
}

void requireEmployee(Connection& db, const TenantScope& scope, const std::string& employeeId)
{
    if (!employees::find(db, scope, employeeId))
        throw notFound(kEmployeeNotFound);
}

nlohmann::json amountJson(const MonthAmount& amount)
{
    return {{"amount", amount.amount},
            {"note", amount.note ? nlohmann::json(*amount.note) : nlohmann::json()}};
}

nlohmann::json dayJson(const std::optional<CustomDay>& day)
{
    if (!day)
        return nullptr;
    return {{"localDate", day->localDate},
            {"amount", day->amount},
            {"note", day->note ? nlohmann::json(*day->note) : nlohmann::json()}};
}

std::optional<CustomDay> handSetDay(Connection& db, const TenantScope& scope,
                                    const std::string& employeeId, const std::string& day)
{
    // Reads the stored hand-set wages for this one day and employee; no entry for him means the
    // day follows the automatic amount.
    auto days = store::dayWages(db, scope, day, day, employeeId);
    if (days[employeeId].empty())
        return std::nullopt;
    return days[employeeId].front();
}

void requireAdjustable(const store::Period& period)
{
    // An empty refusal means the period's status still allows changes; otherwise the refusal text
    // is returned as a conflict coded PERIOD_FROZEN.
    const std::string refusal = adjustmentRefusal(period.status);
    if (!refusal.empty())
        throw conflict("PERIOD_FROZEN", refusal);
}

// A day wage names its day, not its period: the day's month is the period.
// With `periodId` the day must also lie in that period. Days after the
// running month belong to no period yet.
struct DayChange
{
    Member member;
    std::string employeeId;
    std::string localDate;
    std::optional<std::string> periodId;
    std::optional<CustomDay> wage; // none: back to the automatic amount
};

DayChange readDay(RequestContext& ctx, bool clearing)
{
    // Permission is checked before the body is read, so a caller without it gets the permission
    // error even when the body is malformed.
    Member member = requireAnyPermission(ctx, {"payroll.calculate", "payroll.recalculate"},
                                         "Kamu tidak punya izin mengubah gaji harian.");
    const nlohmann::json& body = ctx.body();
    DayChange in{std::move(member), requiredText(body, "employeeId", "Pilih karyawan."),
                 trimmed(textField(body, "localDate")), std::nullopt, std::nullopt};
    if (!isIsoDate(in.localDate))
        throw validationError("Tanggal harus berbentuk YYYY-MM-DD.");
    const std::string periodId = trimmed(textField(body, "periodId"));
    if (!periodId.empty())
        in.periodId = periodId;
    // ISO dates compare correctly as strings, so this rejects any day after the last day of the
    // organization's current month. Days in earlier months pass here and are checked against their
    // period's status later.
    if (in.localDate > monthOf(organizationToday(in.member, ctx.now())).lastDay())
        throw validationError(kDayOutsidePeriod);
    // Clearing needs no amount, so the amount and note are read only when setting.
    if (!clearing)
        in.wage = CustomDay{in.localDate, amountFrom(body), noteFrom(body)};
    return in;
}

DayChange readSetDay(RequestContext& ctx)
{
    return readDay(ctx, false);
}

DayChange readClearDay(RequestContext& ctx)
{
    return readDay(ctx, true);
}

Reply changeDay(RequestContext& ctx, const DayChange& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    // IMMEDIATE takes the write lock at the start, so the checks, the before-read and the write
    // all see one state with no other writer in between.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    requireEmployee(*db, scope, in.employeeId);
    const Month month = monthOf(in.localDate);
    if (in.periodId) {
        const auto named = orNotFound(store::find(*db, scope, *in.periodId), kPeriodNotFound);
        // A given periodId only cross-checks the caller's view: it must be the period of the day's
        // month.
        if (named.month.year != month.year || named.month.month != month.month)
            throw validationError(kDayOutsidePeriod);
    }
    // The period written to always comes from the day's month through store::ensure, and
    // requireAdjustable checks that period's status.
    const store::Period period = store::ensure(*db, scope, month, ctx.now());
    requireAdjustable(period);
    // The previous hand-set value is read before the write so the audit entry can show both before
    // and after.
    const auto before = handSetDay(*db, scope, in.employeeId, in.localDate);
    if (in.wage)
        store::setDayWage(*db, scope, in.employeeId, *in.wage, in.member.userId(), ctx.now());
    else
        store::clearDayWage(*db, scope, in.employeeId, in.localDate);
    // Clearing a day that had no hand-set wage changes nothing and writes no audit entry.
    if (before || in.wage)
        audit::record(*db, in.member, ctx.now(),
                      {"payroll.recalculate", "pay_line", lineId(period.id, in.employeeId),
                       std::nullopt, dayJson(before), dayJson(in.wage),
                       {{"periodId", period.id}, {"employeeId", in.employeeId}}});
    tx.commit();
    return Reply::json({{"ok", true}, {"periodId", period.id}});
}

// A month bonus set by hand: the attendance bonus (replacing the rule's
// result) or the transaction bonus, for one employee in one period.
struct MonthBonusChange
{
    Member member;
    std::string periodId;
    std::string employeeId;
    std::string_view kind;
    std::optional<MonthAmount> amount; // none: removed
};

MonthBonusChange readMonthBonus(RequestContext& ctx, std::string_view kind, bool clearing)
{
    Member member = requirePermission(ctx, "settings.manage");
    // Path parts 1 and 2 are the period id and the employee id, captured by the two ([^/]+) groups
    // of the registered route.
    MonthBonusChange in{std::move(member), ctx.pathPart(1), ctx.pathPart(2), kind, std::nullopt};
    if (!clearing)
        in.amount = MonthAmount{amountFrom(ctx.body()), noteFrom(ctx.body())};
    return in;
}

Reply changeMonthBonus(RequestContext& ctx, const MonthBonusChange& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const auto period = orNotFound(store::find(*db, scope, in.periodId), kPeriodNotFound);
    requireEmployee(*db, scope, in.employeeId);
    requireAdjustable(period);
    const auto stored = store::monthBonuses(*db, scope, period.id, in.employeeId);
    // The stored bonuses are kept separately by kind; only the map for this change's kind supplies
    // the before value.
    const auto& ofKind = in.kind == store::kTransactionBonus ? stored.transaction : stored.attendance;
    const auto previous = ofKind.find(in.employeeId);
    const nlohmann::json before =
        previous == ofKind.end() ? nlohmann::json() : amountJson(previous->second);
    if (in.amount)
        store::setMonthBonus(*db, scope, period.id, in.employeeId, in.kind, *in.amount,
                             in.member.userId(), ctx.now());
    else
        store::clearMonthBonus(*db, scope, period.id, in.employeeId, in.kind);
    // As with day wages, removing a bonus that was never set is not audited. The action name
    // distinguishes a transaction bonus from an attendance override.
    if (!before.is_null() || in.amount)
        audit::record(*db, in.member, ctx.now(),
                      {in.kind == store::kTransactionBonus ? "payroll.transaction_bonus"
                                                           : "payroll.bonus_override",
                       "pay_line", lineId(period.id, in.employeeId), std::nullopt, before,
                       in.amount ? amountJson(*in.amount) : nlohmann::json(),
                       {{"periodId", period.id}, {"employeeId", in.employeeId}}});
    tx.commit();
    return Reply::json({{"ok", true}});
}

Change<MonthBonusChange> monthBonusRoute(std::string_view kind, bool clearing)
{
    // The lambda captures kind and clearing by value, so one reader serves all four bonus routes,
    // and changeMonthBonus handles both setting and clearing.
    return {[kind, clearing](RequestContext& ctx) { return readMonthBonus(ctx, kind, clearing); },
            changeMonthBonus};
}

} // namespace

void registerAdjustmentRoutes(Router& router)
{
    // Each ([^/]+) matches one path segment and becomes a numbered part that handlers read through
    // ctx.pathPart.
    const std::string id = "([^/]+)";
    // PUT and DELETE on the same path share changeDay; only the reader differs, and the clearing
    // reader leaves wage empty.
    router.put("/api/payroll/days", Change{readSetDay, changeDay});
    router.del("/api/payroll/days", Change{readClearDay, changeDay});
    const std::string bonus = "/api/payroll/periods/" + id + "/bonus/" + id;
    router.put(bonus, monthBonusRoute(store::kAttendanceBonus, false));
    router.del(bonus, monthBonusRoute(store::kAttendanceBonus, true));
    const std::string transaction = "/api/payroll/periods/" + id + "/transaction-bonus/" + id;
    router.put(transaction, monthBonusRoute(store::kTransactionBonus, false));
    router.del(transaction, monthBonusRoute(store::kTransactionBonus, true));
}

} // namespace lumora::service::payroll
