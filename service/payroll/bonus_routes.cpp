/*
 * HTTP handlers for the attendance bonus settings. One route reads the organization's rule
 * together with each active employee's own amount; the other two update the rule or one employee's
 * amount. Each update parses and checks the request in a reader. It then writes inside an
 * immediate transaction, together with an audit entry holding the values before and after.
 */
#include "service/payroll/payroll_routes.h"

#include "service/audit/audit_log.h"
#include "service/http/api_error.h"
#include "service/http/router.h"
#include "service/payroll/access.h"
#include "service/payroll/rules.h"
#include "service/payroll/sources.h"
#include "service/payroll/store.h"
#include "service/payroll/view.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service::payroll {

namespace {

Reply getBonus(RequestContext& ctx)
{
    // Payroll managers may read the settings as well as settings managers, while both updates
    // require settings.manage.
    const Member member =
        requireAnyPermission(ctx, {"settings.manage", "payroll.view_all", "payroll.calculate"},
                             "Kamu tidak punya izin melihat aturan bonus.");
    auto db = ctx.db();
    const BonusRule rule = store::bonusRule(*db, member.scope());
    const auto amounts = store::employeeBonuses(*db, member.scope());
    auto people = nlohmann::json::array();
    for (const auto& s : sources::activeStaff(*db, member.scope(), std::nullopt)) {
        const auto it = amounts.find(s.id);
        // An employee with no stored amount gets null, meaning the rule's amount applies to him.
        people.push_back({{"employeeId", s.id},
                          {"displayName", s.displayName},
                          {"amount", it == amounts.end() ? nlohmann::json() : nlohmann::json(it->second)}});
    }
    return Reply::json({{"rule", bonusRuleJson(rule)}, {"employees", people}});
}

struct RuleChange
{
    Member member;
    BonusRule rule;
};

RuleChange readRule(RequestContext& ctx)
{
    Member member = requirePermission(ctx, "settings.manage");
    // The whole rule is validated at once, and the check's message becomes the validation error.
    BonusRuleCheck check = checkBonusRule(ctx.body());
    if (!check.value)
        throw validationError(check.message);
    return {std::move(member), std::move(*check.value)};
}

Reply saveRule(RequestContext& ctx, const RuleChange& in)
{
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // The stored rule is read before saving so the audit entry shows what it replaced. The audit
    // id is the organization id, since bonusRule is looked up by scope alone.
    const nlohmann::json before = bonusRuleJson(store::bonusRule(*db, in.member.scope()));
    store::saveBonusRule(*db, in.member.scope(), in.rule, ctx.now());
    audit::record(*db, in.member, ctx.now(),
                  {"payroll.bonus_rule", "bonus_rule", in.member.scope().organizationId(),
                   std::nullopt, before, bonusRuleJson(in.rule), nullptr});
    tx.commit();
    return Reply::json({{"rule", bonusRuleJson(in.rule)}});
}

// amount: a whole number from 0 (the employee takes no bonus), or null to
// follow the rule's amount again. Leaving it out is a mistake, not a reset.
struct EmployeeBonusChange
{
    Member member;
    std::string employeeId;
    std::optional<Amount> amount;
};

EmployeeBonusChange readEmployeeBonus(RequestContext& ctx)
{
    Member member = requirePermission(ctx, "settings.manage");
    const nlohmann::json& body = ctx.body();
    const auto it = body.find("amount");
    if (it == body.end())
        throw validationError("Besar bonus tidak valid.");
    EmployeeBonusChange in{std::move(member), ctx.pathPart(1), std::nullopt};
    // Null leaves amount empty and is passed to setEmployeeBonus as is; any other value must pass
    // checkHandAmount.
    if (!it->is_null()) {
        const HandAmountCheck check = checkHandAmount(*it);
        if (!check.value)
            throw validationError(check.message);
        in.amount = check.value;
    }
    return in;
}

Reply saveEmployeeBonus(RequestContext& ctx, const EmployeeBonusChange& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // The amount can only be set for an id that activeStaff returns; any other id is reported as
    // not found.
    if (sources::activeStaff(*db, scope, in.employeeId).empty())
        throw notFound(kEmployeeNotFound);
    const auto amounts = store::employeeBonuses(*db, scope);
    const auto previous = amounts.find(in.employeeId);
    // Both before and after are wrapped as an object with an amount that is a number or null, so
    // the audit entry has the same shape whether or not an amount existed.
    const auto amountJson = [](std::optional<Amount> amount) {
        return nlohmann::json{{"amount", amount ? nlohmann::json(*amount) : nlohmann::json()}};
    };
    store::setEmployeeBonus(*db, scope, in.employeeId, in.amount, ctx.now());
    audit::record(*db, in.member, ctx.now(),
                  {"payroll.bonus_employee", "pay_settings", in.employeeId, std::nullopt,
                   amountJson(previous == amounts.end() ? std::nullopt
                                                        : std::optional<Amount>(previous->second)),
                   amountJson(in.amount), nullptr});
    tx.commit();
    return Reply::json({{"employeeId", in.employeeId},
                        {"amount", in.amount ? nlohmann::json(*in.amount) : nlohmann::json()}});
}

} // namespace

void registerBonusRoutes(Router& router)
{
    router.get("/api/payroll/bonus", getBonus);
    router.put("/api/payroll/bonus/rule", Change{readRule, saveRule});
    router.put("/api/payroll/bonus/employees/([^/]+)", Change{readEmployeeBonus, saveEmployeeBonus});
}

} // namespace lumora::service::payroll
