/*
 * Writes a month of receipts for both branches of the demo workshop. Dice yields a fixed number
 * sequence, and dayOfSales draws one day's sales for the main and east desks from it.
 * seedDemoTransactions stores each drawn sale and voids a few in the owner's name. Each day's
 * draws are made even when its sales lie in the future, so a given day's receipts stay the same
 * whatever the hour of seeding.
 */
#include "service/seed/demo_transactions.h"

#include "service/seed/seed.h"
#include "service/store/calendar.h"
#include "service/transactions/rules.h"
#include "service/transactions/store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumora::service {

namespace {

using namespace transactions;

// 31 days: from 30 days ago through today.
constexpr int kDays = 31;
constexpr const char* kCashier = "kasir@bengkel-maju.test"; // Cabang Utama
constexpr const char* kEastDesk = "sari@bengkel-maju.test"; // keeps the till in Cabang Timur
constexpr const char* kOwner = "owner@bengkel-maju.test";

// What a workshop's till takes in: the work, the usual price range, and how
// it is usually paid.
struct Job
{
    const char* note; // nullptr: the cashier wrote nothing
    Amount low;
    Amount high;
};

// A job is picked as dice.next() % 13; entries with no note give receipts without a note.
constexpr std::array kJobs = {
    Job{"Ganti oli mesin", 45'000, 85'000},
    Job{"Ganti oli + filter oli", 95'000, 140'000},
    Job{"Servis ringan", 75'000, 150'000},
    Job{"Tune up", 180'000, 275'000},
    Job{"Servis CVT", 120'000, 220'000},
    Job{"Ganti kampas rem depan", 65'000, 120'000},
    Job{"Ban belakang tubeless", 210'000, 450'000},
    Job{"Ganti aki", 350'000, 850'000},
    Job{"Tambal ban", 15'000, 25'000},
    Job{"Busi + setel karburator", 55'000, 90'000},
    Job{"Ganti rantai dan gir", 250'000, 480'000},
    Job{nullptr, 20'000, 200'000},
    Job{nullptr, 35'000, 95'000},
};

constexpr std::array kDepositNotes = {
    "Panjar servis besar, motor ditinggal",
    "Panjar turun mesin",
    "DP pesan velg racing",
};

constexpr std::array kVoidReasons = {
    "Salah input jumlah",
    "Pelanggan batal servis",
    "Tercatat dua kali",
};

// A fixed sequence of numbers, so every demo database holds the same month.
class Dice
{
public:
    // A linear congruential step; dropping the low 8 bits leaves a 24-bit value.
    std::uint32_t next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // Inclusive at both ends: between(1, 4) is 1 plus next() % 4, so 1 to 4.
    int between(int low, int high) { return low + static_cast<int>(next() % (high - low + 1)); }

private:
    std::uint32_t m_state = 20261216u;
};

struct Sale
{
    int minuteOfDay;
    bool east;
    std::string paymentType;
    Amount amount;
    std::optional<std::string> note;
    bool voided;
};

std::vector<Sale> dayOfSales(Dice& dice, bool sunday)
{
    std::vector<Sale> sales;
    for (const bool east : {false, true}) {
        // Sundays draw 1 to 4 sales per branch; other days 8 to 14 at the main branch and 4 to 8
        // in the east. The order of draws fixes the whole sequence, so adding or moving a draw
        // changes every later day.
        const int count = sunday ? dice.between(1, 4) : east ? dice.between(4, 8) : dice.between(8, 14);
        for (int i = 0; i < count; ++i) {
            Sale s;
            // From 08:00 to 17:30 inclusive, in minutes of the local day.
            s.minuteOfDay = dice.between(8 * 60, 17 * 60 + 30);
            s.east = east;
            const int roll = dice.between(1, 100);
            // A roll of 1 to 8 is a deposit of 100,000 to 500,000 in steps of 50,000; 9 to 62 is
            // cash and 63 to 100 non-cash.
            if (roll <= 8) {
                s.paymentType = std::string(kDeposit);
                s.amount = dice.between(2, 10) * 50'000;
                s.note = kDepositNotes[dice.next() % kDepositNotes.size()];
            } else {
                // The job's range is drawn in thousands: Tune up gives 180,000 to 275,000.
                const Job& job = kJobs[dice.next() % kJobs.size()];
                s.paymentType = std::string(roll <= 62 ? kCash : kNonCash);
                // Prices end in whole thousands, as a till rounds them.
                s.amount = dice.between(static_cast<int>(job.low / 1000),
                                        static_cast<int>(job.high / 1000)) * 1000;
                if (job.note)
                    s.note = job.note;
            }
            // Each sale, deposits included, has one chance in 45 of being voided later.
            s.voided = dice.between(1, 45) == 1;
            sales.push_back(std::move(s));
        }
    }
    // Sorted by time so receipts are stored in the order the day ran; sales at the same minute may
    // come in either order.
    std::sort(sales.begin(), sales.end(),
              [](const Sale& a, const Sale& b) { return a.minuteOfDay < b.minuteOfDay; });
    return sales;
}

} // namespace

void seedDemoTransactions(SeedContext& ctx)
{
    const TenantScope scope = ctx.demoScope();
    const std::string today = localDate(kDemoTimezone, ctx.now);
    const std::string mainDesk = ctx.employeeId(kCashier);
    const std::string eastDesk = ctx.employeeId(kEastDesk);
    const std::string mainBranch = ctx.branchId(kDemoMainBranch);
    const std::string eastBranch = ctx.branchId(kDemoEastBranch);
    const std::string owner = ctx.userId(kOwner);
    Dice dice;
    int voids = 0;
    for (int daysAgo = kDays - 1; daysAgo >= 0; --daysAgo) {
        const std::string day = addDays(today, -daysAgo);
        // 07:00 WIB is midnight UTC; day 0 (1 January 1970) was a Thursday.
        const bool sunday = (instantOf(kDemoTimezone, day, 7 * 60) / 86'400'000 - 3) % 7 == 0;
        for (const Sale& s : dayOfSales(dice, sunday)) {
            const std::int64_t at = instantOf(kDemoTimezone, day, s.minuteOfDay);
            if (at > ctx.now)
                continue; // the rest of today has not happened yet
            store::NewTransaction n;
            n.employeeId = s.east ? eastDesk : mainDesk;
            n.branchId = s.east ? eastBranch : mainBranch;
            n.localDate = day;
            n.paymentType = s.paymentType;
            n.amount = s.amount;
            n.note = s.note;
            // createdBy is the desk's login, looked up by e-mail again for every sale.
            n.createdBy = ctx.userId(s.east ? kEastDesk : kCashier);
            n.createdAt = at;
            const std::string id = store::insert(ctx.db, scope, n);
            // Reasons cycle through the three in turn across the month. The void is dated 25
            // minutes after the sale but never later than the seeding time.
            if (s.voided)
                store::markVoided(ctx.db, scope, id, kVoidReasons[voids++ % kVoidReasons.size()],
                                  owner, std::min(at + 25 * 60'000, ctx.now));
        }
    }
}

} // namespace lumora::service
