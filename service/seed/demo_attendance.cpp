/*
 * Seeds four weeks of attendance for the demo organization. It sets two branch locations and
 * rules, picks the accounts that attend, and has DaySeeder write each person's record for each
 * working day through the attendance store. All variation comes from mixBits over the person's
 * index and the day's index, so seeding again gives the same records. A fixed table of twists
 * turns chosen person-days into special cases. Days are fed oldest first, which the seeder's
 * last-photo map depends on.
 */
#include "service/seed/demo_attendance.h"

#include "service/attendance/evaluation.h"
#include "service/attendance/local_time.h"
#include "service/attendance/records.h"
#include "service/branches/branches.h"
#include "service/store/calendar.h"
#include "service/organization/catalog.h"
#include "service/seed/demo_selfies.h"
#include "service/seed/seed.h"
#include "service/store/values.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumora::service {

namespace {

using namespace attendance;
namespace records = attendance::store;

constexpr double kMetresPerDegree = 111'195.0;
constexpr std::int64_t kMinute = 60'000;

attendance::Rule mainRule()
{
    attendance::Rule r;
    // Windows are in minutes of the day. Here present runs 420 to 495 (07:00–08:15), late 496 to
    // 600, and half day 601 to 780 without a meal.
    r.workingDays = {1, 2, 3, 4, 5, 6};
    r.windows = {{7 * 60, 8 * 60 + 15, "present", 100, true},
                 {8 * 60 + 16, 10 * 60, "late", 75, true},
                 {10 * 60 + 1, 13 * 60, "half_day", 50, false}};
    r.mealAllowanceAmount = 15'000;
    r.selfieRequired = true;
    r.workEndTime = 17 * 60;
    return r;
}

attendance::Rule eastRule()
{
    attendance::Rule r;
    r.workingDays = {1, 2, 3, 4, 5, 6};
    // Same shape for the east branch: present 450 to 510, late 511 to 630 at score 70, half day
    // 631 to 840.
    r.windows = {{7 * 60 + 30, 8 * 60 + 30, "present", 100, true},
                 {8 * 60 + 31, 10 * 60 + 30, "late", 70, true},
                 {10 * 60 + 31, 14 * 60, "half_day", 50, false}};
    r.mealAllowanceAmount = 12'000;
    r.selfieRequired = true;
    r.workEndTime = 17 * 60 + 30;
    return r;
}

struct Place
{
    std::string branchId;
    branches::Location location;
    attendance::Rule rule;
};

// Small deterministic noise: the same demo every time it is seeded.
std::uint32_t mixBits(std::uint32_t a, std::uint32_t b)
{
    // Mixes the person's index with the day's index. Arrival, seconds, position, accuracy and
    // photo all take different bit ranges of the result.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

Coordinates offsetFrom(const Coordinates& pin, double northM, double eastM)
{
    // Longitude degrees shrink with cos(latitude). At latitude −6.23 the cosine is about 0.994, so
    // 100 m east adds about 0.000905 degrees.
    return {pin.latitude + northM / kMetresPerDegree,
            pin.longitude + eastM / (kMetresPerDegree * std::cos(pin.latitude * 3.14159265 / 180))};
}

// What happened to one employee on one day, where it differs from routine.
enum class Twist {
    None,
    Late,            // arrives in the late window and is not checked yet
    OutsideGeofence, // clocks in from the street, 450 m away
    LowAccuracy,     // a vague fix indoors, also late
    OfflineDelayed,  // no signal: sent from the phone's queue two hours later
    ReusedPhoto,     // sends the previous day's selfie again
    Absent,          // did not come; the absence was generated
    LeftOpen,        // forgot to clock out
    Corrected,       // late because of a flood; the supervisor made it on time
};

struct Person
{
    std::string email;
    int index;
    std::string employeeId;
    const Place* place;
};

class DaySeeder
{
public:
    DaySeeder(SeedContext& ctx, TenantScope scope) : m_ctx(ctx), m_org(std::move(scope))
    {
    }

    void seed(const Person& p, const std::string& date, int ordinal, Twist twist)
    {
        // Every record is placed in the demo timezone, whichever branch it belongs to.
        const std::string zone = kDemoTimezone;
        const Rule& rule = p.place->rule;
        Site site;
        site.pin = Coordinates{*p.place->location.latitude, *p.place->location.longitude};
        site.geofenceRadiusM = p.place->location.geofenceRadiusM;
        site.maxGpsAccuracyM = p.place->location.maxGpsAccuracyM;
        const std::uint32_t noise = mixBits(static_cast<std::uint32_t>(p.index),
                                            static_cast<std::uint32_t>(ordinal));
        // An absent day gets only a record stamped 23:59 local, with the absence-generated flag
        // and no review. It sets no clock-in, photo or last-photo entry.
        if (twist == Twist::Absent) {
            records::NewRecord n;
            n.employeeId = p.employeeId;
            n.branchId = p.place->branchId;
            n.localDate = date;
            n.status = "absent";
            n.mealAllowanceAmount = rule.mealAllowanceAmount;
            n.now = service::instantOf(zone, date, 23 * 60 + 59);
            const std::string id = records::insert(m_ctx.db, m_org, n);
            records::setFlagsAndReview(m_ctx.db, m_org, id, {kAbsentGenerated}, {}, false, n.now);
            return;
        }

        // Arrival: most come in the first window, a little before its end.
        const RuleWindow& first = rule.windows.front();
        // This needs a first window longer than 10 minutes, or the modulo divides by zero. In the
        // main rule, 420 + 10 + noise % 65 falls between 07:10 and 08:14, inside the present
        // window.
        int minute = first.start + 10 + static_cast<int>(noise % static_cast<std::uint32_t>(
                                                                   first.end - first.start - 10));
        // About one day in eight someone is late, now and then only half a day.
        const std::uint32_t luck = (noise >> 5) % 100;
        const bool late = twist == Twist::Late || twist == Twist::LowAccuracy ||
                          twist == Twist::Corrected || (twist == Twist::None && luck < 12);
        // Uses windows[1] and windows[2], so a rule needs at least three windows. In the main rule
        // a late arrival lands at 501–550 and a half day at 621–680.
        if (late)
            minute = rule.windows[1].start + 5 + static_cast<int>(noise % 50);
        else if (twist == Twist::None && luck < 14)
            minute = rule.windows[2].start + 20 + static_cast<int>(noise % 60);
        const std::int64_t clockInAt = service::instantOf(zone, date, minute) +
                                       static_cast<std::int64_t>(noise % 60) * 1000;

        Sample sample;
        sample.at = offsetFrom(*site.pin, static_cast<double>(noise % 50) - 25,
                               static_cast<double>((noise >> 8) % 50) - 25);
        sample.accuracyM = 6 + static_cast<double>((noise >> 16) % 18);
        if (twist == Twist::OutsideGeofence)
            sample.at = offsetFrom(*site.pin, 380, 240);
        if (twist == Twist::LowAccuracy)
            sample.accuracyM = 120;

        Submission submission;
        submission.receivedAtMs = clockInAt;
        submission.deviceAtMs = clockInAt - 2'000;
        // The phone records the clock-in moment, but the server receives it two hours later.
        if (twist == Twist::OfflineDelayed) {
            submission.offline = true;
            submission.deviceAtMs = clockInAt;
            submission.receivedAtMs = clockInAt + 2 * 60 * kMinute;
        }
        std::string photo = demoSelfie(p.index, noise);
        // A photo is reused only if the person already has one. Otherwise a fresh selfie is sent
        // and the twist leaves no trace in the photo.
        if (twist == Twist::ReusedPhoto && m_lastPhoto.count(p.employeeId)) {
            photo = m_lastPhoto[p.employeeId];
            submission.photoSeenBefore = true;
        }
        // Updated every day the person clocks in, so a reuse repeats the most recent earlier
        // photo.
        m_lastPhoto[p.employeeId] = photo;

        const LocalMoment local = localMoment(zone, clockInAt);
        const TimeVerdict time = judgeTime(rule, local.weekday, local.minuteOfDay);
        // A clock-in that matches no window is recorded with the first window's status.
        const RuleWindow window = time.window.value_or(first);
        const PositionVerdict position = judgePosition(site, sample);

        records::Event in;
        in.at = eventInstant(submission);
        in.deviceAt = submission.deviceAtMs;
        in.latitude = sample.at.latitude;
        in.longitude = sample.at.longitude;
        in.accuracyM = sample.accuracyM;
        in.distanceM = position.distanceM;
        in.geofenceOk = position.geofenceOk;
        in.accuracyOk = position.accuracyOk;
        in.hasSelfie = true;
        in.flags = eventFlags(position, submission);

        // Lateness older than a week has long been looked at; the last few
        // days still wait for the supervisor.
        const bool checkedLongAgo = window.status == "late" && twist == Twist::None && ordinal >= 5;
        if (checkedLongAgo)
            addFlag(in.flags, kLateReviewed);

        records::NewRecord n;
        n.employeeId = p.employeeId;
        n.branchId = p.place->branchId;
        n.localDate = date;
        n.status = window.status;
        n.score = window.score;
        n.mealEligible = window.mealEligible;
        n.mealAllowanceAmount = rule.mealAllowanceAmount;
        n.clockIn = in;
        n.needsReview = clockInNeedsReview(n.status, in.flags);
        n.now = submission.receivedAtMs;
        const std::string id = records::insert(m_ctx.db, m_org, n);
        records::saveSelfie(m_ctx.db, m_org, p.employeeId, id, "clock_in", sha256Hex(photo),
                            photo, n.now);
        // A left-open day keeps its clock-in with no clock-out and no second photo.
        if (twist == Twist::LeftOpen)
            return;

        // Departure: around the end of work, from inside the branch.
        const int endMinute = rule.workEndTime.value_or(17 * 60) + static_cast<int>(noise % 40);
        records::Event out;
        out.at = service::instantOf(zone, date, endMinute) +
                 static_cast<std::int64_t>((noise >> 4) % 60) * 1000;
        out.deviceAt = out.at - 1'500;
        Sample leaving;
        leaving.at = offsetFrom(*site.pin, static_cast<double>((noise >> 3) % 40) - 20,
                                static_cast<double>((noise >> 11) % 40) - 20);
        leaving.accuracyM = 5 + static_cast<double>((noise >> 20) % 15);
        const PositionVerdict leftFrom = judgePosition(site, leaving);
        out.latitude = leaving.at.latitude;
        out.longitude = leaving.at.longitude;
        out.accuracyM = leaving.accuracyM;
        out.distanceM = leftFrom.distanceM;
        out.geofenceOk = leftFrom.geofenceOk;
        out.accuracyOk = leftFrom.accuracyOk;
        out.hasSelfie = true;
        // The flags come from a submission built from the departure's own times.
        out.flags = eventFlags(leftFrom, {false, out.deviceAt, out.at, false});
        // A record already needing review at clock-in keeps needing it, whatever the clock-out
        // shows.
        records::setClockOut(m_ctx.db, m_org, id, out, n.needsReview || clockOutNeedsReview(out.flags),
                             out.at);
        // Another mix of the same noise, so the departure selfie differs from the arrival one.
        const std::string leavingPhoto = demoSelfie(p.index, noise ^ 0x5bd1e995u);
        records::saveSelfie(m_ctx.db, m_org, p.employeeId, id, "clock_out",
                            sha256Hex(leavingPhoto), leavingPhoto, out.at);

        // The correction runs after the clock-out, because correctToOnTime reads the record's
        // clock-out flags.
        if (twist == Twist::Corrected)
            correctToOnTime(id, date, zone, rule);
    }

private:
    void correctToOnTime(const std::string& id, const std::string& date, const std::string& zone,
                         const Rule& rule)
    {
        const auto record = records::find(m_ctx.db, m_org, id);
        // The record is read before applyCorrection and later supplies the adjustment's previous
        // snapshot, so the entry shows the late state.
        records::Snapshot next = records::snapshotOf(*record);
        next.status = rule.windows.front().status;
        next.score = rule.windows.front().score;
        next.mealEligible = rule.windows.front().mealEligible;
        // The correction is stamped 18:10 local on the same day, after the clock-out.
        const std::int64_t at = service::instantOf(zone, date, 18 * 60 + 10);
        records::applyCorrection(m_ctx.db, m_org, *record, next, record->clockIn.flags,
                                 record->clockOut->flags, at);
        records::Adjustment a;
        a.previous = records::snapshotOf(*record);
        a.next = next;
        a.actorUserId = m_ctx.userId("supervisor@bengkel-maju.test");
        a.reason = "Jalan banjir pagi itu, sudah izin lewat telepon.";
        a.createdAt = at;
        records::addAdjustment(m_ctx.db, m_org, id, a);
    }

    SeedContext& m_ctx;
    TenantScope m_org;
    std::map<std::string, std::string> m_lastPhoto;
};

} // namespace

void seedDemoAttendance(SeedContext& ctx)
{
    const TenantScope org = ctx.demoScope();
    const std::map<std::string, Place> places = {
        {kDemoMainBranch,
         {ctx.branchId(kDemoMainBranch), {-6.229700, 106.822700, 150, 50}, mainRule()}},
        {kDemoEastBranch,
         {ctx.branchId(kDemoEastBranch), {-6.225000, 106.900000, 100, 40}, eastRule()}},
    };
    for (const auto& [name, place] : places) {
        branches::setLocation(ctx.db, org, place.branchId, place.location);
        branches::saveRule(ctx.db, org, place.branchId, place.rule, ctx.now);
    }

    std::vector<Person> people;
    for (const auto& account : demoAccounts()) {
        // Accounts with no role, disabled accounts and owners are skipped. Each remaining person's
        // index is their position among those kept.
        const bool attends = !account.roleSlug.empty() && !account.disabled &&
                             account.roleSlug != catalog::kOwnerSlug;
        if (!attends)
            continue;
        people.push_back({account.email, static_cast<int>(people.size()),
                          ctx.employeeId(account.email), &places.at(account.branch)});
    }

    // The last four weeks of working days, most recent first (today excluded:
    // the demo starts with nobody clocked in yet).
    const std::string today = localMoment(kDemoTimezone, ctx.now).date;
    std::vector<std::string> days;
    for (int back = 1; back <= 28; ++back) {
        const std::string date = service::addDays(today, -back);
        const int weekday =
            localMoment(kDemoTimezone, service::instantOf(kDemoTimezone, date, 12 * 60))
                .weekday;
        if (weekday != 0)
            days.push_back(date);
    }

    // Keys are email and day index, where index 0 is the most recent working day before today.
    const std::map<std::pair<std::string, std::size_t>, Twist> twists = {
        {{"budi@bengkel-maju.test", 0}, Twist::Late},
        {{"agus@bengkel-maju.test", 1}, Twist::Late},
        {{"budi@bengkel-maju.test", 1}, Twist::OutsideGeofence},
        {{"sari@bengkel-maju.test", 2}, Twist::LowAccuracy},
        {{"kasir@bengkel-maju.test", 0}, Twist::OfflineDelayed},
        {{"agus@bengkel-maju.test", 3}, Twist::ReusedPhoto},
        {{"agus@bengkel-maju.test", 5}, Twist::Absent},
        {{"sari@bengkel-maju.test", 1}, Twist::LeftOpen},
        {{"kasir@bengkel-maju.test", 6}, Twist::Corrected},
    };

    DaySeeder seeder(ctx, org);
    // Oldest first, so a reused photo is one that was really sent before.
    for (std::size_t i = days.size(); i-- > 0;) {
        for (const auto& p : people) {
            const auto twist = twists.find({p.email, i});
            seeder.seed(p, days[i], static_cast<int>(i),
                        twist == twists.end() ? Twist::None : twist->second);
        }
    }
}

} // namespace lumora::service
