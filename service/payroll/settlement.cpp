#include "service/payroll/settlement.h"

#include "service/cash_advances/rules.h"
#include "service/cash_advances/store.h"
#include "service/http/api_error.h"
#include "service/payroll/calculation.h"
#include "service/payroll/view.h"

namespace lumora::service::payroll {

namespace {

ApiError changedMeanwhile()
{
    return conflict("INVALID_STATUS", "Gaji bulan ini baru saja diubah. Muat ulang lalu coba lagi.");
}

// One deduction on one advance: its balance, status and ledger together,
// through the advances' own store so their ledger rules stay in one place.
std::string book(Connection& db, const TenantScope& scope, const KasbonDeduction& deduction,
                 Amount remaining, const std::string& note, const std::string& byUserId,
                 std::int64_t now)
{
    const auto balance = cash_advances::afterPayment(remaining, deduction.amount);
    if (!balance ||
        !cash_advances::store::setBalance(db, scope, deduction.cashAdvanceId, remaining, *balance,
                                          now))
        throw changedMeanwhile();
    return cash_advances::store::addLedgerEntry(
        db, scope,
        {deduction.cashAdvanceId, std::string(cash_advances::kLedgerPayrollDeduction),
         deduction.amount, note, byUserId, now});
}

} // namespace

namespace {

// A frozen line's deductions not booked yet, booked now; its JSON gets the
// ledger ids.
Amount bookStored(Connection& db, const TenantScope& scope, nlohmann::json& line,
                  const std::string& note, const std::string& byUserId, std::int64_t now)
{
    Amount total = 0;
    for (auto& k : line["kasbon"]) {
        if (!k["ledgerId"].is_null())
            continue;
        const KasbonDeduction d{k["cashAdvanceId"].get<std::string>(), k["amount"].get<Amount>(),
                                std::nullopt};
        const auto advance = cash_advances::store::find(db, scope, d.cashAdvanceId);
        if (!advance)
            throw changedMeanwhile();
        k["ledgerId"] = book(db, scope, d, advance->remainingAmount, note, byUserId, now);
        total += d.amount;
    }
    return total;
}

} // namespace

Settled settle(Connection& db, const TenantScope& scope, store::Period& period,
               const std::string& today, const std::string& byUserId, std::int64_t now)
{
    const std::string from = period.status;
    const std::string note = "Potong gaji " + monthLabel(period.month);
    Settled settled;

    // A locked period already holds its frozen lines: only their deductions
    // are left to book.
    if (isFrozen(from)) {
        if (!store::moveStatus(db, scope, period.id, from, kPaid, byUserId, now))
            throw changedMeanwhile();
        for (auto& stored : store::storedLines(db, scope, period.id, std::nullopt)) {
            const Amount booked = bookStored(db, scope, stored.line, note, byUserId, now);
            store::replaceLine(db, scope, period.id, stored.employeeId, stored.line);
            const Amount net = stored.line.value("net", Amount{0});
            settled.lines.push_back({stored.employeeId, net, booked});
            settled.kasbonTotal += booked;
            settled.netTotal += net;
        }
        period.status = std::string(kPaid);
        period.paidAt = now;
        return settled;
    }

    // An open period is computed one last time, from the same data the
    // deductions are booked against: the whole move is one transaction.
    std::vector<Line> lines = computeLines(db, scope, period, today, std::nullopt);
    if (!store::moveStatus(db, scope, period.id, from, kPaid, byUserId, now))
        throw changedMeanwhile();
    period.status = std::string(kPaid);
    period.paidAt = now;
    for (Line& line : lines) {
        for (auto& k : line.kasbon) {
            const auto advance = cash_advances::store::find(db, scope, k.cashAdvanceId);
            if (!advance)
                throw changedMeanwhile();
            k.ledgerId = book(db, scope, k, advance->remainingAmount, note, byUserId, now);
        }
        store::saveLine(db, scope, period.id, lineId(period.id, line.employeeId), line.employeeId,
                        line.displayName, lineJson(line, period.id, true), line.net, now);
        settled.lines.push_back({line.employeeId, line.net, line.kasbonDeduction});
        settled.kasbonTotal += line.kasbonDeduction;
        settled.netTotal += line.net;
    }
    return settled;
}

} // namespace lumora::service::payroll
