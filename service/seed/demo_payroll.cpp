#include "service/seed/demo_payroll.h"

#include "service/cash_advances/rules.h"
#include "service/cash_advances/store.h"
#include "service/employees/employees.h"
#include "service/payroll/rules.h"
#include "service/payroll/settlement.h"
#include "service/payroll/store.h"
#include "service/seed/seed.h"
#include "service/store/calendar.h"

namespace lumora::service {

namespace {

using namespace payroll;

constexpr const char* kOwner = "owner@bengkel-maju.test";

// After the pay run the wash-bay helper needs money for medicine: a running
// advance the open month will deduct from, so the demo keeps a balance owed.
void lendToTheHelper(SeedContext& ctx, const TenantScope& scope, const std::string& today,
                     const std::string& owner)
{
    std::string helper;
    for (const auto& e : employees::list(ctx.db, scope)) {
        if (e.displayName == "Rudi Hartono")
            helper = e.id;
    }
    if (helper.empty())
        return;
    namespace advances = cash_advances::store;
    advances::NewAdvance n;
    n.employeeId = helper;
    n.localDate = today;
    n.amount = 300'000;
    n.reason = "Biaya berobat ke puskesmas";
    n.createdBy = owner;
    n.createdAt = ctx.now;
    const std::string id = advances::insert(ctx.db, scope, n);
    advances::moveStatus(ctx.db, scope, id,
                         {std::string(cash_advances::kRequested),
                          std::string(cash_advances::kApproved), owner, ctx.now, {}, {}});
    advances::markDisbursed(ctx.db, scope, id, owner, ctx.now);
    advances::addLedgerEntry(ctx.db, scope,
                             {id, std::string(cash_advances::kLedgerDisbursement), n.amount,
                              std::nullopt, owner, ctx.now});
}

} // namespace

void seedDemoPayroll(SeedContext& ctx)
{
    const TenantScope scope = ctx.demoScope();
    const std::string today = localDate(kDemoTimezone, ctx.now);
    const std::string owner = ctx.userId(kOwner);

    BonusRule rule;
    rule.enabled = true;
    rule.amount = 200'000;
    rule.minPresentDays = 20;
    rule.absentLimit = 3;
    rule.presentStatuses = {"present", "late", "half_day"};
    rule.absentStatuses = {"absent"};
    store::saveBonusRule(ctx.db, scope, rule, ctx.now);
    // The supervisor's bonus is agreed higher than everyone else's.
    store::setEmployeeBonus(ctx.db, scope, ctx.employeeId("supervisor@bengkel-maju.test"),
                            300'000, ctx.now);

    // Last month: Budi worked the month's last day at a customer's place,
    // paid by hand; then the month was paid, which books the deductions.
    const Month thisMonth = monthOf(today);
    const Month lastMonth = thisMonth.previous();
    store::Period last = store::ensure(ctx.db, scope, lastMonth, ctx.now);
    store::setDayWage(ctx.db, scope, ctx.employeeId("budi@bengkel-maju.test"),
                      {lastMonth.lastDay(), 100'000, "Servis di tempat pelanggan"}, owner,
                      ctx.now);
    store::moveStatus(ctx.db, scope, last.id, kDraft, kCalculated, owner, ctx.now);
    last.status = std::string(kCalculated);
    settle(ctx.db, scope, last, today, owner, ctx.now);
    lendToTheHelper(ctx, scope, today, owner);

    // This month runs: the cashier reached her till target.
    const store::Period current = store::ensure(ctx.db, scope, thisMonth, ctx.now);
    store::setMonthBonus(ctx.db, scope, current.id, ctx.employeeId("kasir@bengkel-maju.test"),
                         store::kTransactionBonus, {150'000, "Target transaksi tercapai"}, owner,
                         ctx.now);
}

} // namespace lumora::service
