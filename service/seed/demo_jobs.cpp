/*
 * Seeds a fixed list of workshop jobs over this month and the last, replaying each one through the
 * status steps it would have taken. stories() holds the script. Workshop::add turns one story into
 * an inserted job with per-person shares, priced by the scheme in force on its day, an optional
 * receipt photo drawn by receiptPhoto, and the moves that reach its final status. dayOf maps a
 * story's age onto a calendar day. Workshop keeps the staff list read at construction for name and
 * branch lookups.
 */
#include "service/seed/demo_jobs.h"

#include "service/attendance/jpeg.h"
#include "service/employees/compensations.h"
#include "service/employees/employees.h"
#include "service/jobs/rules.h"
#include "service/jobs/store.h"
#include "service/seed/seed.h"
#include "service/store/calendar.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace lumora::service {

namespace {

using namespace jobs;

constexpr const char* kOwner = "owner@bengkel-maju.test";
constexpr const char* kSupervisor = "supervisor@bengkel-maju.test";
constexpr const char* kCashier = "kasir@bengkel-maju.test";
constexpr const char* kBudi = "budi@bengkel-maju.test";
constexpr const char* kSari = "sari@bengkel-maju.test";
constexpr const char* kAgus = "agus@bengkel-maju.test";
constexpr const char* kRudi = "Rudi Hartono"; // the helper without a login, found by name

// One person's part of a job; in every story of the list the percents add up to 100.
struct Share
{
    const char* who; // a login's e-mail, or the helper's name
    int percent;
    const char* rate = nullptr; // a job rate's name; nullptr: the general rate
};

struct Story
{
    int daysAgo;
    const char* description;
    Amount amount;
    std::vector<Share> shares;
    std::string_view status;
    const char* recordedBy; // the recording login: the only assignee for his own job
    const char* receiptNumber = nullptr;
    bool photo = false;
    const char* reason = nullptr; // rejected or cancelled
};

// Day 0 is today; 30 days or more back means the previous month (see dayOf).
const std::vector<Story>& stories()
{
    // Built once. Each story's position becomes the index that varies its time of day and its
    // receipt drawing. The 100,001 brake job split 34/33/33 has an amount that does not divide
    // evenly among its shares.
    static const std::vector<Story> list = {
        {0, "Ganti oli mesin dan filter", 85'000, {{kBudi, 100, "Servis"}}, kInProgress, kBudi,
         "MJ-1041", true},
        {0, "Spooring dan balancing", 120'000, {{kSari, 100, "Spooring"}}, kInProgress, kSari},
        {0, "Overhaul mesin Avanza", 1'500'000, {{kBudi, 60, "Overhaul"}, {kAgus, 40}},
         kInProgress, kSupervisor, "MJ-1040", true},
        {1, "Ganti oli motor matic", 60'000, {{kAgus, 100, "Ganti oli"}}, kAccepted, kAgus,
         "MJ-1036", true},
        {1, "Perbaikan rem tromol belakang", 100'001, {{kBudi, 34}, {kSari, 33}, {kAgus, 33}},
         kAccepted, kSupervisor, "MJ-1035"},
        {2, "Tune up mesin injeksi", 150'000, {{kBudi, 100, "Servis"}}, kCompleted, kBudi},
        {3, "Poles bodi dan wax", 200'000, {{kSari, 100, "Bodi & cat"}}, kRejected, kSari,
         "MJ-1029", false, "Nota tidak sesuai dengan pekerjaan."},
        {4, "Ganti kampas kopling", 175'000, {{kAgus, 100}}, kCancelled, kAgus, nullptr, false,
         "Pelanggan membatalkan servis."},
        {5, "Cuci mobil dan vakum interior", 35'000, {{kRudi, 100, "Cuci"}}, kDraft, kSupervisor},
        {6, "Cuci mesin dan servis AC", 300'000, {{kRudi, 50}, {kBudi, 50, "Servis"}},
         kCompleted, kSupervisor, "MJ-1018", true},
        {7, "Diagnosa kelistrikan", 200'000, {{kSupervisor, 50}, {kBudi, 50}}, kAccepted,
         kSupervisor},
        {8, "Ganti aki", 40'000, {{kBudi, 100}}, kCompleted, kBudi, "MJ-1012"},
        {10, "Bodi dan cat bumper depan", 450'000, {{kSari, 100, "Bodi & cat"}}, kCompleted,
         kSari, "MJ-1007", true},
        {33, "Turun mesin Kijang", 2'000'000, {{kBudi, 70, "Overhaul"}, {kAgus, 30}}, kCompleted,
         kSupervisor, "MJ-0988", true},
        {34, "Ganti ban depan", 50'000, {{kBudi, 100}}, kCancelled, kBudi, nullptr, false,
         "Ban yang dipesan tidak datang."},
        {35, "Spooring roda", 100'000, {{kSari, 100, "Spooring"}}, kAccepted, kSari},
        {36, "Servis berkala 10.000 km", 95'000, {{kAgus, 100}}, kRejected, kAgus, "MJ-0979",
         false, "Sudah dicatat oleh Budi."},
        {37, "Pasang lampu LED", 80'000, {{kAgus, 100}}, kInProgress, kAgus},
        {38, "Ganti timing belt", 350'000, {{kBudi, 100, "Servis"}}, kCompleted, kBudi,
         "MJ-0970", true},
        {40, "Restorasi cat seluruh bodi", 3'000'000,
         {{kSari, 50, "Bodi & cat"}, {kBudi, 25}, {kAgus, 25}}, kCompleted, kSupervisor,
         "MJ-0962", true},
    };
    return list;
}

// A photographed till slip: a white slip with printed lines on a wooden desk,
// a little different for every job.
std::string receiptPhoto(int n)
{
    // Draws a 96 by 128 image. The slip covers x 14 to 81 and y 8 to 119, and two-pixel printed
    // lines start every 8 rows from y 20 at x 20.
    constexpr int kWidth = 96;
    constexpr int kHeight = 128;
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgb[(y * kWidth + x) * 3];
            const bool slip = x >= 14 && x < 82 && y >= 8 && y < 120;
            const int row = y - 20;
            // Line ends cycle through 74, 65, 56 and 47, shifted by n so each job starts the cycle
            // at a different line; with n = 1 the first line ends at 65.
            const int lineEnd = 74 - ((row / 8 + n) % 4) * 9;
            const bool printed = slip && row >= 0 && row % 8 < 2 && x >= 20 && x < lineEnd;
            if (printed) {
                p[0] = p[1] = p[2] = 70;
            } else if (slip) {
                p[0] = 246;
                p[1] = 244;
                p[2] = 236;
            } else {
                // Grain runs from 0 to 22 and lightens the desk colour in a diagonal pattern that
                // also shifts with n.
                const int grain = (x * 7 + y * 3 + n * 11) % 23;
                p[0] = static_cast<std::uint8_t>(150 + grain);
                p[1] = static_cast<std::uint8_t>(105 + grain);
                p[2] = static_cast<std::uint8_t>(70 + grain / 2);
            }
        }
    }
    return attendance::encodeJpeg(kWidth, kHeight, rgb, 70);
}

// Recent stories count back from today; those of a month ago (30 days or more)
// are placed just before this month's first day, so the demo never reaches
// further back than the previous month.
std::string dayOf(const std::string& today, int daysAgo)
{
    if (daysAgo < 30)
        return addDays(today, -daysAgo);
    // For a YYYY-MM-DD string, the first eight characters plus 01 give this month's first day.
    // Subtracting daysAgo - 29 then puts 30 on the previous month's last day and 40 eleven days
    // before the first.
    return addDays(today.substr(0, 8) + "01", -(daysAgo - 29));
}

class Workshop
{
  public:
    // The staff list is read once here, so employees added after construction are not found by
    // name or branch.
    explicit Workshop(SeedContext& ctx)
        : m_ctx(ctx), m_scope(ctx.demoScope()), m_staff(employees::list(ctx.db, m_scope))
    {
    }

    std::string employeeOf(const char* who) const
    {
        // Anything with an @ is a login resolved through ctx. Other text is matched against
        // display names, and an unknown name stops seeding with an exception.
        if (std::string(who).find('@') != std::string::npos)
            return m_ctx.employeeId(who);
        const auto it = std::find_if(m_staff.begin(), m_staff.end(),
                                     [&](const auto& e) { return e.displayName == who; });
        if (it == m_staff.end())
            throw std::runtime_error(std::string("demo employee missing: ") + who);
        return it->id;
    }

    std::optional<std::string> homeBranch(const std::string& employeeId) const
    {
        const auto it = std::find_if(m_staff.begin(), m_staff.end(),
                                     [&](const auto& e) { return e.id == employeeId; });
        // An assignee without a branch leaves the job without one.
        if (it == m_staff.end() || !it->branch)
            return std::nullopt;
        return it->branch->id;
    }

    ShareTerms termsFor(const std::string& employeeId, const std::string& day,
                        const char* rateName) const
    {
        const auto schemes = employees::schemes(m_ctx.db, m_scope, employeeId);
        // Uses the scheme in force on the job's own day, so a scheme that starts later does not
        // price an earlier job.
        const employees::Scheme* scheme = employees::schemeOn(schemes, day);
        std::optional<std::string> rateId;
        if (rateName && scheme) {
            // When several rates share the name, the last one wins; a name that is not found, or
            // nullptr, leaves the general rate.
            for (const auto& rate : scheme->jobRates) {
                if (rate.name == rateName)
                    rateId = rate.id;
            }
        }
        // With no scheme or no terms, the share falls back to a default ShareTerms instead of
        // failing.
        return termsOf(scheme, rateId).value_or(ShareTerms{});
    }

    void add(const Story& story, int index)
    {
        const std::string today = localDate(kDemoTimezone, m_ctx.now);
        const std::string day = dayOf(today, story.daysAgo);
        // Recorded in the working day, never later than now.
        const std::int64_t at = std::min(
            instantOf(kDemoTimezone, day, 8 * 60 + 30 + (index * 47) % 540), m_ctx.now - 60'000);

        // The creation time above is 08:30 plus (index * 47) mod 540 minutes, so between 08:30 and
        // 17:29; index 3 gives 141 minutes, which is 10:51. Capping it a minute before now keeps
        // today's jobs out of the future.
        store::NewJob n;
        n.localDate = day;
        // Only drafts are inserted in their final status. Every other story starts in progress and
        // reaches its status through move(), so the store's transition checks apply.
        n.status = std::string(story.status == kDraft ? kDraft : kInProgress);
        n.description = story.description;
        n.grossLaborAmount = story.amount;
        if (story.receiptNumber) {
            n.receiptNumber = story.receiptNumber;
            n.receiptDate = day;
        }
        for (const auto& share : story.shares) {
            const std::string id = employeeOf(share.who);
            n.assignments.push_back({id, {share.percent, termsFor(id, day, share.rate)}});
        }
        // The job's branch follows its first assignee's home branch.
        n.branchId = homeBranch(n.assignments.front().first);
        // True only for a single-person job whose assignee is the recording login itself.
        n.recordedForSelf = story.shares.size() == 1 &&
                            employeeOf(story.shares.front().who) == m_ctx.employeeId(story.recordedBy);
        n.createdBy = m_ctx.userId(story.recordedBy);
        n.createdAt = at;
        const std::string id = store::insert(m_ctx.db, m_scope, n);

        // The photo is stored a minute after creation and drawn with the story's index.
        if (story.photo)
            store::saveReceipt(m_ctx.db, m_scope, job(id), receiptPhoto(index),
                               m_ctx.userId(story.recordedBy), at + 60'000);
        // Decisions come three hours after creation and completion one hour after that, each
        // capped just before now (30 s, then 20 s). For a job created at now minus 60 s, the order
        // therefore stays creation, decision, completion.
        const std::int64_t decidedAt = std::min(at + 3 * 3'600'000, m_ctx.now - 30'000);
        // Completed jobs are first accepted by the cashier before the supervisor completes them.
        if (story.status == kAccepted || story.status == kCompleted)
            move(id, kAccepted, kCashier, decidedAt);
        if (story.status == kCompleted)
            move(id, kCompleted, kSupervisor, std::min(decidedAt + 3'600'000, m_ctx.now - 20'000));
        if (story.status == kRejected)
            move(id, kRejected, kCashier, decidedAt, story.reason);
        if (story.status == kCancelled)
            move(id, kCancelled, kOwner, decidedAt, story.reason);
    }

  private:
    // Dereferences the lookup, so the id must name a job in this tenant.
    store::Job job(const std::string& id) const { return *store::find(m_ctx.db, m_scope, id); }

    void move(const std::string& id, std::string_view to, const char* by, std::int64_t at,
              const char* reason = nullptr)
    {
        // The status is read back from the store, so each move starts from where the previous one
        // left the job.
        const store::Job current = job(id);
        store::Move m{current.status, std::string(to), m_ctx.userId(by), at,
                      reason ? std::optional<std::string>(reason) : std::nullopt};
        // A refused transition throws, which stops the seed instead of leaving a job in the wrong
        // status.
        if (!store::moveStatus(m_ctx.db, m_scope, current, m))
            throw std::runtime_error("demo job could not move to " + std::string(to));
    }

    SeedContext& m_ctx;
    TenantScope m_scope;
    std::vector<employees::Employee> m_staff;
};

} // namespace

void seedDemoJobs(SeedContext& ctx)
{
    Workshop workshop(ctx);
    // Counts from 0 in list order and feeds add's time and photo variation.
    int index = 0;
    for (const auto& story : stories())
        workshop.add(story, index++);
    // Employees' own jobs still wait for the cashier: the setting stays off.
}

} // namespace lumora::service
