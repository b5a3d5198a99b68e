/*
 * Replays a fixed list of cash-advance stories into the demo tenant, each dated relative to the
 * seeding day in the demo timezone. stories() holds the scripted lives, and tell() writes one of
 * them in order: the request, then an optional status move, then an optional payout with its
 * ledger entry, then each manual payment with a balance update and its own ledger entry. Each
 * later step runs only when its field is set, so a story with no decision stays requested.
 */
#include "service/seed/demo_cash_advances.h"

#include "service/store/calendar.h"
#include "service/cash_advances/rules.h"
#include "service/cash_advances/store.h"
#include "service/seed/seed.h"

#include <optional>
#include <string>
#include <vector>

namespace lumora::service {

namespace {

using namespace cash_advances;

constexpr const char* kOwner = "owner@bengkel-maju.test";
constexpr const char* kSupervisor = "supervisor@bengkel-maju.test";

// One manual repayment, booked daysAgo days before the seeding day at 17:00.
struct Payment
{
    int daysAgo;
    Amount amount;
    const char* note; // nullptr: none
};

// One advance as it went through its life; later steps happen only when set.
struct Story
{
    const char* borrower;
    int daysAgo; // day of the request
    Amount amount;
    const char* reason;
    std::string_view decision = {}; // approved, rejected or cancelled
    const char* decisionReason = nullptr;
    // Defaults to the supervisor; the cancelled story passes the borrower himself.
    const char* decidedBy = kSupervisor;
    int disbursedDaysAgo = -1; // -1: not paid out
    std::vector<Payment> payments = {};
};

// Built once on first call. Sari's 400,000 is repaid as 250,000 plus 150,000, the whole amount,
// while Budi's 500,000 has only 350,000 paid back, so that one keeps a balance.
const std::vector<Story>& stories()
{
    static const std::vector<Story> list = {
        {"budi@bengkel-maju.test", 2, 500'000, "Bayar uang sekolah anak"},
        {kSupervisor, 1, 350'000, "Perbaikan atap rumah bocor"},
        {"sari@bengkel-maju.test", 4, 300'000, "Biaya berobat ibu", kApproved},
        {"agus@bengkel-maju.test", 9, 750'000, "Servis motor untuk berangkat kerja", kApproved,
         nullptr, kSupervisor, 8},
        {"agus@bengkel-maju.test",
         18,
         250'000,
         "Beli sepatu kerja",
         kApproved,
         nullptr,
         kSupervisor,
         17,
         {{10, 100'000, "Cicilan tunai"}}},
        {"budi@bengkel-maju.test",
         24,
         500'000,
         "Biaya pindahan kontrakan",
         kApproved,
         nullptr,
         kOwner,
         23,
         {{16, 200'000, nullptr}, {6, 150'000, "Titip lewat kasir"}}},
        {"sari@bengkel-maju.test",
         30,
         400'000,
         "Beli obat dan vitamin",
         kApproved,
         nullptr,
         kSupervisor,
         29,
         {{20, 250'000, nullptr}, {11, 150'000, "Pelunasan"}}},
        {"agus@bengkel-maju.test", 12, 1'000'000, "Beli HP baru", kRejected,
         "Jumlah terlalu besar untuk kasbon."},
        {"budi@bengkel-maju.test", 15, 200'000, "Ongkos pulang kampung", kCancelled,
         "Tidak jadi pulang kampung.", "budi@bengkel-maju.test"},
    };
    return list;
}

void tell(SeedContext& ctx, const TenantScope& scope, const std::string& today,
          const Story& s)
{
    // Turns days before today and a minute of the day into an instant; for example, (9, 8 * 60 +
    // 15) is 08:15 nine days back.
    const auto at = [&](int daysAgo, int minuteOfDay) {
        return instantOf(kDemoTimezone, addDays(today, -daysAgo), minuteOfDay);
    };
    const std::string owner = ctx.userId(kOwner);

    store::NewAdvance n;
    n.employeeId = ctx.employeeId(s.borrower);
    n.localDate = addDays(today, -s.daysAgo);
    n.amount = s.amount;
    n.reason = s.reason;
    n.createdBy = ctx.userId(s.borrower);
    n.createdAt = at(s.daysAgo, 8 * 60 + 15);
    const std::string id = store::insert(ctx.db, scope, n);
    // Undecided stories end here, left in the requested status.
    if (s.decision.empty())
        return;

    store::Move move;
    // Every decision moves straight from requested, made at 13:00 on the request day.
    move.from = std::string(kRequested);
    move.to = std::string(s.decision);
    move.byUserId = ctx.userId(s.decidedBy);
    move.at = at(s.daysAgo, 13 * 60);
    if (s.decision == kRejected)
        move.rejectionReason = s.decisionReason;
    if (s.decision == kCancelled)
        move.cancellationReason = s.decisionReason;
    store::moveStatus(ctx.db, scope, id, move);
    if (s.disbursedDaysAgo < 0)
        return;

    // The payout and its ledger entry are always booked by the owner, whoever made the decision.
    const std::int64_t paidOutAt = at(s.disbursedDaysAgo, 10 * 60);
    store::markDisbursed(ctx.db, scope, id, owner, paidOutAt);
    store::addLedgerEntry(ctx.db, scope,
                          {id, std::string(kLedgerDisbursement), s.amount, std::nullopt, owner,
                           paidOutAt});
    Amount remaining = s.amount;
    for (const Payment& p : s.payments) {
        const std::int64_t paidAt = at(p.daysAgo, 17 * 60);
        // The result of afterPayment is dereferenced unchecked, so each scripted payment relies on
        // it returning a balance for the amount still owed.
        const Balance balance = *afterPayment(remaining, p.amount);
        store::setBalance(ctx.db, scope, id, remaining, balance, paidAt);
        store::addLedgerEntry(
            ctx.db, scope,
            {id, std::string(kLedgerManualPayment), p.amount,
             p.note ? std::optional<std::string>(p.note) : std::nullopt, owner, paidAt});
        // Carries the balance forward, so the next payment is applied to what this one left.
        remaining = balance.remaining;
    }
}

} // namespace

void seedDemoCashAdvances(SeedContext& ctx)
{
    const TenantScope scope = ctx.demoScope();
    // Computed once, so every story is dated against the same day.
    const std::string today = localDate(kDemoTimezone, ctx.now);
    for (const Story& s : stories())
        tell(ctx, scope, today, s);
}

} // namespace lumora::service
