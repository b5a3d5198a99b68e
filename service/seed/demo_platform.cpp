/*
 * Fills the operators' console with more organizations next to the demo workshop. Each entry of
 * kOrganizations goes through seedOrganization, which creates the organization, its branches,
 * owner and staff and returns their ids in a Seeded. It then goes through seedActivity, which
 * writes clock-ins and till receipts for past open days. After that its platform terms and any
 * suspension are set through the platform scope. A salt that starts at 7 and grows by 5 per
 * organization feeds mix, so names and rolls differ between organizations yet repeat on every run.
 * The operator's console log comes last and is skipped when the operator login does not exist.
 */
#include "service/seed/demo_platform.h"

#include "service/attendance/records.h"
#include "service/auth/users.h"
#include "service/organization/catalog.h"
#include "service/organization/organizations.h"
#include "service/platform/console_log.h"
#include "service/platform/organization_terms.h"
#include "service/seed/seed.h"
#include "service/store/calendar.h"
#include "service/transactions/store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumora::service {

namespace {

// Times are milliseconds, like ctx.now, and minutes, hours and days are built from that unit.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// Activity reaches back at most this many days, even for organizations created earlier.
constexpr int kHistoryDays = 95;
constexpr const char* kOperator = "operator@lumora.test";

struct DemoOrganization
{
    const char* name;
    const char* timezone;
    const char* ownerEmail;
    const char* ownerName;
    platform::Terms terms;
    int staff;              // employees besides the owner
    int branches;
    // Days before seeding at which the organization, its first branch and its owner are created.
    int createdDaysAgo;
    int lastActiveDaysAgo;  // -1: never active
    int transactionsPerDay; // on an average open day
    const char* suspendedFor; // nullptr: active
};

// Order matters: each entry's salt comes from its position, so reordering the table changes staff
// names and all the rolled activity.
const std::array kOrganizations = {
    DemoOrganization{"Salon Cantika", "Asia/Jakarta", "rina@salon-cantika.test", "Rina Wulandari",
                     {"starter", "customer", "active", 5, 2}, 4, 2, 88, 0, 6, nullptr},
    DemoOrganization{"Laundry Bersih Jaya", "Asia/Jakarta", "hendra@bersihjaya.test",
                     "Hendra Gunawan", {"starter", "customer", "past_due", 10, 3}, 7, 1, 70, 1, 9,
                     nullptr},
    DemoOrganization{"Kopi Senja", "Asia/Makassar", "andi@kopisenja.test", "Andi Saputra",
                     {"free", "tester", "trial", 5, 2}, 2, 1, 45, 19, 12, nullptr},
    DemoOrganization{"Toko Bangunan Sinar Abadi", "Asia/Jakarta", "yusuf@sinarabadi.test",
                     "Yusuf Hakim", {"business", "customer", "past_due", 30, 5}, 9, 2, 200, 25,
                     7, "Tagihan tiga bulan belum dibayar; Owner belum bisa dihubungi."},
    DemoOrganization{"Warung Makan Bu Tini", "Asia/Jakarta", "tini@warungbutini.test",
                     "Sutini Rahayu", {"free", "customer", "trial", 5, 2}, 2, 1, 3, 0, 14,
                     nullptr},
    DemoOrganization{"Tim Internal Lumora", "Asia/Jakarta", "qa@lumora.test", "Galih Prasetyo",
                     {"business", "internal", "active", 50, 10}, 3, 1, 300, 2, 2, nullptr},
    DemoOrganization{"Percetakan Mitra", "Asia/Jayapura", "markus@mitraprint.test",
                     "Markus Wenda", {"starter", "customer", "cancelled", 10, 3}, 3, 1, 120, -1,
                     0, nullptr},
    DemoOrganization{"Apotek Sehat Sentosa", "Asia/Jakarta", "lina@sehatsentosa.test",
                     "Lina Kusuma", {"business", "customer", "active", 30, 5}, 12, 3, 62, 0, 18,
                     nullptr},
};

// Names are picked as (salt + i) % 16; the first organization, with salt 7 and four staff, gets
// Fitri, Rangga, Intan and Joko.
constexpr std::array kStaffNames = {
    "Dimas",  "Ayu",   "Fajar", "Nadia", "Bayu",   "Wulan", "Eko",  "Fitri",
    "Rangga", "Intan", "Joko",  "Maya",  "Teguh",  "Sinta", "Arif", "Lestari",
};

// Scrambles two values into one 32-bit number with multiplies, shifts and xors; unsigned
// arithmetic wraps, so the same inputs always give the same result, which keeps the seeded
// activity repeatable.
std::uint32_t mix(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Returns the id of the login with this e-mail and creates one only when none exists, so an
// address already in the database keeps its name and password hash. New logins get the shared demo
// password hash and a display name equal to name.
std::string makeUser(SeedContext& ctx, const std::string& email, const std::string& name,
                     std::int64_t createdAt)
{
    if (const auto existing = users::findByEmail(ctx.db, email))
        return existing->id;
    users::NewUser n;
    n.email = email;
    n.name = name;
    n.displayName = name;
    n.passwordHash = ctx.demoPasswordHash();
    return users::create(ctx.db, n, createdAt).id;
}

// Ids that seedActivity needs; the owner's employee record is not in employees, so staff index e
// matches branch e % branch count in both functions.
struct Seeded
{
    std::string id;
    std::vector<std::string> branches;
    std::vector<std::string> employees; // those who clock in
};

Seeded seedOrganization(SeedContext& ctx, const DemoOrganization& o, std::uint32_t salt)
{
    // Three hours before the same clock time createdDaysAgo days back; each further branch opens
    // one day after the one before.
    const std::int64_t createdAt = ctx.now - o.createdDaysAgo * kDay - 3 * kHour;
    Seeded s;
    s.id = organizations::create(ctx.db, o.name, o.timezone, createdAt);
    // Branch 0 is Cabang Utama; later ones are Cabang 2, Cabang 3 and so on, numbered from
    // position plus one.
    for (int b = 0; b < o.branches; ++b)
        s.branches.push_back(organizations::addBranch(
            ctx.db, s.id, b == 0 ? "Cabang Utama" : "Cabang " + std::to_string(b + 1), o.timezone,
            createdAt + b * kDay));

    const std::string owner = makeUser(ctx, o.ownerEmail, o.ownerName, createdAt);
    organizations::addMember(ctx.db, s.id, owner,
                             organizations::roleId(ctx.db, s.id, std::string(catalog::kOwnerSlug)),
                             "active", createdAt);
    // The owner is also an employee of the first branch; every table row has at least one branch,
    // which s.branches[0] needs.
    organizations::addEmployee(ctx.db, s.id, {owner, s.branches[0], o.ownerName, 0, "active"},
                               createdAt);
    users::setActiveOrganization(ctx.db, owner, s.id);

    for (int i = 0; i < o.staff; ++i) {
        const std::string name = std::string(kStaffNames[(salt + i) % kStaffNames.size()]);
        std::string userId;
        // The first of the staff keeps the till and signs in; the others
        // clock in on the shared device without a login of their own.
        if (i == 0) {
            // The cashier's login borrows the owner's domain: find('@') keeps the '@', so
            // rina@salon-cantika.test and the name Fitri give kasir.fitri@salon-cantika.test. An
            // owner e-mail without '@' would make substr throw.
            std::string domain = o.ownerEmail;
            domain = domain.substr(domain.find('@'));
            std::string local = name;
            std::transform(local.begin(), local.end(), local.begin(), ::tolower);
            userId = makeUser(ctx, "kasir." + local + domain, name, createdAt + kDay);
            organizations::addMember(
                ctx.db, s.id, userId,
                organizations::roleId(ctx.db, s.id, std::string(catalog::kCashierSlug)), "active",
                createdAt + kDay);
            users::setActiveOrganization(ctx.db, userId, s.id);
        }
        // Staff after the first get an empty user id; staff are spread over branches in turn by i
        // % branch count.
        s.employees.push_back(organizations::addEmployee(
            ctx.db, s.id, {userId, s.branches[i % s.branches.size()], name, 1, "active"},
            createdAt + kDay));
    }
    return s;
}

// Clock-ins and till receipts on open days (not Sundays) from the day after
// the organization started to its last active day.
void seedActivity(SeedContext& ctx, const DemoOrganization& o, const Seeded& s,
                  std::uint32_t salt)
{
    // -1 marks an organization that never worked, so it gets no clock-ins or receipts.
    if (o.lastActiveDaysAgo < 0)
        return;
    const TenantScope scope = ctx.scopeOf(s.id);
    // Starts the day after creation, capped at kHistoryDays; Warung Makan Bu Tini, created 3 days
    // ago and active today, covers 2, 1 and 0 days ago.
    const int firstDay = std::min(o.createdDaysAgo - 1, kHistoryDays);
    const std::string today = localDate(o.timezone, ctx.now);
    for (int ago = firstDay; ago >= o.lastActiveDaysAgo; --ago) {
        const std::string day = addDays(today, -ago);
        // Opening is 08:00 local time in the organization's own zone.
        const std::int64_t opening = instantOf(o.timezone, day, 8 * 60);
        // If seeding runs before today's opening, today is left empty.
        if (opening > ctx.now)
            continue;
        // 1970-01-04 was a Sunday.
        if (((opening / kDay) + 3) % 7 == 6)
            continue;
        for (std::size_t e = 0; e < s.employees.size(); ++e) {
            // roll depends only on salt, employee index and day, so a rerun gives each employee
            // the same days off, lateness and clock-in minute.
            const std::uint32_t roll = mix(salt * 131 + static_cast<std::uint32_t>(e), ago);
            if (roll % 10 == 0) // a day off now and then
                continue;
            attendance::store::NewRecord r;
            r.employeeId = s.employees[e];
            r.branchId = s.branches[e % s.branches.size()];
            r.localDate = day;
            const bool late = roll % 7 == 0;
            r.status = late ? "late" : "present";
            r.score = late ? 75 : 100;
            attendance::store::Event in;
            // Clock-in falls between 20 minutes before opening and 29 minutes after it (07:40 to
            // 08:29), whatever the late flag says.
            in.at = opening - 20 * kMinute + static_cast<std::int64_t>(roll % 50) * kMinute;
            in.flags = {"NORMAL"};
            in.geofenceOk = true;
            in.accuracyOk = true;
            r.clockIn = in;
            r.now = in.at;
            attendance::store::insert(ctx.db, scope, r);
        }
        // From half the daily average up to that plus the average: with 6 per day, mix % 7 gives 0
        // to 6, plus 3, so 3 to 9 receipts.
        const int receipts =
            o.transactionsPerDay == 0
                ? 0
                : static_cast<int>(mix(salt, ago) % (o.transactionsPerDay + 1)) +
                      o.transactionsPerDay / 2;
        // Every receipt goes to the first staff member, the cashier, at the first branch; an
        // organization without staff gets none.
        for (int t = 0; t < receipts && !s.employees.empty(); ++t) {
            transactions::store::NewTransaction tr;
            tr.employeeId = s.employees[0];
            tr.branchId = s.branches[0];
            tr.localDate = day;
            // Receipts t = 0, 3, 6, ... are non-cash.
            tr.paymentType = t % 3 == 0 ? "non_cash" : "cash";
            // Amounts run from 15,000 to 210,000 in steps of 5,000.
            tr.amount = 15'000 + static_cast<Amount>(mix(salt + t, ago) % 40) * 5'000;
            // Receipts are spaced 25 minutes apart after opening, so nine receipts end at 11:45.
            tr.createdAt = opening + (t + 1) * 25 * kMinute;
            transactions::store::insert(ctx.db, scope, tr);
        }
    }
}

// One console log entry in readable form; targetName is turned into an id and a label when the
// entry is recorded.
struct LoggedAction
{
    int minutesAgo;
    const char* action;
    const char* targetType;
    const char* targetName; // an organization, a login's e-mail, or a title
    nlohmann::json metadata;
};

} // namespace

void seedDemoPlatform(SeedContext& ctx)
{
    const auto scope = ctx.platformScope();
    // The main demo organization gets its terms here, dated at seeding time, before the extra
    // organizations are added.
    platform::setTerms(ctx.db, scope, ctx.organizationId(),
                       {"business", "customer", "active", 15, 3}, ctx.now);

    std::uint32_t salt = 7;
    for (const DemoOrganization& o : kOrganizations) {
        const Seeded s = seedOrganization(ctx, o, salt);
        seedActivity(ctx, o, s, salt);
        // Terms are dated halfway through the organization's life: Salon Cantika, created 88 days
        // ago, gets them 44 days ago.
        platform::setTerms(ctx.db, scope, s.id, o.terms, ctx.now - o.createdDaysAgo * kDay / 2);
        if (o.suspendedFor)
            platform::suspend(ctx.db, scope, s.id, o.suspendedFor, ctx.now - 24 * kDay);
        salt += 5;
    }

    // Registered, but never started an organization.
    makeUser(ctx, "dewi.pratama@contoh.test", "Dewi Pratama", ctx.now - 2 * kDay);
    makeUser(ctx, "rizky.ananda@contoh.test", "Rizky Ananda", ctx.now - 9 * kDay);

    // Without the operator login there is no actor for the log, so the step ends here with the
    // organizations already written.
    const auto op = users::findByEmail(ctx.db, kOperator);
    if (!op)
        return;
    // The actor's name is the display name, or the name when the display name is empty.
    const platform::Actor actor{op->id, op->displayName.empty() ? op->name : op->displayName,
                                op->email};
    // Turns a log target into an id: organizations by name (first match), users and owners by
    // e-mail. Any other type, or a name with no match, yields an empty string.
    const auto idOf = [&](const std::string& type, const std::string& name) -> std::string {
        if (type == "organization") {
            auto& q = ctx.db.prepare("SELECT id FROM organizations WHERE name = ?");
            q.bind(1, name);
            return q.executeStep() ? q.getColumn(0).getString() : std::string();
        }
        if (type == "user" || type == "owner") {
            const auto user = users::findByEmail(ctx.db, name);
            return user ? user->id : std::string();
        }
        return {};
    };
    // Builds the {"from", "to"} object that update entries keep in their metadata.
    const auto change = [](const nlohmann::json& from, const nlohmann::json& to) {
        return nlohmann::json{{"from", from}, {"to", to}};
    };
    // minutesAgo counts back from seeding: 43 * 24 * 60 + 90 is 43 days and an hour and a half
    // earlier. A nullptr metadata becomes JSON null.
    const std::vector<LoggedAction> log = {
        {130 * 24 * 60, "owner.bootstrap", "owner", kOperator, nullptr},
        {44 * 24 * 60, "organization.delete", "organization", "Bengkel Lama Motor",
         {{"deletedUsers", 2}}},
        {43 * 24 * 60 + 90, "organization.update", "organization", "Salon Cantika",
         {{"plan", change("free", "starter")}, {"employeeLimit", change(3, 5)}}},
        {30 * 24 * 60, "organization.note.add", "organization", "Laundry Bersih Jaya", nullptr},
        {24 * 24 * 60 + 15, "organization.suspend", "organization", "Toko Bangunan Sinar Abadi",
         {{"reason", "Tagihan tiga bulan belum dibayar; Owner belum bisa dihubungi."}}},
        {24 * 24 * 60, "organization.note.add", "organization", "Toko Bangunan Sinar Abadi",
         nullptr},
        {11 * 24 * 60, "announcement.send", "announcement", "Jadwal pemeliharaan Sabtu malam",
         {{"audience", "all"}, {"recipients", 31}}},
        {6 * 24 * 60 + 200, "organization.update", "organization", "Laundry Bersih Jaya",
         {{"subscriptionStatus", change("active", "past_due")}}},
        {6 * 24 * 60, "organization.note.pin", "organization", "Laundry Bersih Jaya", nullptr},
        {2 * 24 * 60 + 30, "organization.update", "organization", "Kopi Senja",
         {{"segment", change("customer", "tester")}}},
        {26 * 60, "user.password_reset", "user", "hendra@bersihjaya.test", nullptr},
        {20 * 60, "organization.update", "organization", "Apotek Sehat Sentosa",
         {{"plan", change("starter", "business")},
          {"employeeLimit", change(15, 30)},
          {"branchLimit", change(3, 5)}}},
        {3 * 60, "user.sessions.revoke", "user", "rina@salon-cantika.test", nullptr},
        {40, "announcement.send", "announcement", "Fitur baru: ekspor laporan PDF",
         {{"audience", "owners"}, {"recipients", 9}}},
    };
    for (const LoggedAction& a : log) {
        platform::ConsoleAction entry;
        entry.action = a.action;
        entry.targetType = a.targetType;
        entry.targetId = idOf(a.targetType, a.targetName);
        entry.targetLabel = a.targetName;
        // For user and owner targets the label becomes the person's display name or name instead
        // of the e-mail, when the login exists.
        if (entry.targetType == "user" || entry.targetType == "owner")
            if (const auto user = users::findByEmail(ctx.db, a.targetName))
                entry.targetLabel = user->displayName.empty() ? user->name : user->displayName;
        entry.metadata = a.metadata;
        platform::recordAction(ctx.db, scope, actor, entry,
                               ctx.now - static_cast<std::int64_t>(a.minutesAgo) * kMinute);
    }
}

} // namespace lumora::service
