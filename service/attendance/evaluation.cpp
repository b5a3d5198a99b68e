#include "service/attendance/evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumora::service::attendance {

namespace {

constexpr double kEarthRadiusM = 6'371'008.8;
constexpr double kPi = 3.14159265358979323846;

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

bool isPositionFlag(std::string_view flag)
{
    return flag == kOutsideGeofence || flag == kLowGpsAccuracy || flag == kBranchCoordsMissing;
}

// Flags that never call for a supervisor: the plain marker and the marks
// supervisors leave themselves.
bool isSettledFlag(std::string_view flag)
{
    return flag == kNormal || flag == kLateReviewed || flag == kGpsOverride ||
           flag == kAbsentGenerated;
}

bool hasOpenPositionDoubt(const std::vector<std::string>& flags)
{
    if (hasFlag(flags, kGpsOverride))
        return false;
    return std::any_of(flags.begin(), flags.end(),
                       [](const std::string& f) { return isPositionFlag(f); });
}

} // namespace

std::optional<int> parseClockTime(std::string_view text)
{
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    }
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::string clockTimeText(int minuteOfDay)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (minuteOfDay / 60) % 24, minuteOfDay % 60);
    return text;
}

bool isWindowStatus(std::string_view status)
{
    return status == "present" || status == "late" || status == "half_day";
}

bool isAbsenceStatus(std::string_view status)
{
    return status == "absent" || status == "leave" || status == "sick" ||
           status == "permission" || status == "holiday";
}

bool isRecordStatus(std::string_view status)
{
    return isWindowStatus(status) || isAbsenceStatus(status) || status == "incomplete" ||
           status == "review_required" || status == "rejected";
}

// Working day first: on a day off no window applies. Then the windows in
// order of their start; the first one holding the minute decides (so of two
// overlapping windows the earlier one wins). A minute before every window is
// too early; one after the last window, or in a gap between two, is past the
// window the employee could still have used.
TimeVerdict judgeTime(const Rule& rule, int weekday, int minuteOfDay)
{
    if (std::find(rule.workingDays.begin(), rule.workingDays.end(), weekday) ==
        rule.workingDays.end())
        return {kReasonNonWorkingDay, std::nullopt};
    if (rule.windows.empty())
        return {kReasonNoWindow, std::nullopt};
    std::vector<RuleWindow> windows = rule.windows;
    std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    for (const auto& w : windows) {
        if (minuteOfDay >= w.start && minuteOfDay <= w.end)
            return {kReasonOk, w};
    }
    if (minuteOfDay < windows.front().start)
        return {kReasonTooEarly, std::nullopt};
    return {kReasonAfterWindow, std::nullopt};
}

// Haversine on a sphere of the earth's mean radius: within a few metres of the
// ellipsoid at the distances a geofence deals with.
double greatCircleMetres(const Coordinates& a, const Coordinates& b)
{
    const double dLat = radians(b.latitude - a.latitude);
    const double dLon = radians(b.longitude - a.longitude);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) *
                         std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadiusM * std::asin(std::min(1.0, std::sqrt(h)));
}

// Without a pin nothing can be inside the geofence. Both limits are inclusive:
// a fix exactly on the radius, or exactly as accurate as the limit, counts.
// A refusal names the most basic problem first: no pin, then a fix too vague
// to place the person, then the distance.
PositionVerdict judgePosition(const Site& site, const Sample& sample)
{
    PositionVerdict v;
    v.accuracyOk = sample.accuracyM <= site.maxGpsAccuracyM;
    if (site.pin) {
        v.distanceM = greatCircleMetres(*site.pin, sample.at);
        v.geofenceOk = *v.distanceM <= site.geofenceRadiusM;
    }
    if (!site.pin)
        v.flags.push_back(kBranchCoordsMissing);
    else if (!v.geofenceOk)
        v.flags.push_back(kOutsideGeofence);
    if (!v.accuracyOk)
        v.flags.push_back(kLowGpsAccuracy);

    if (!site.pin)
        v.reason = kReasonBranchCoordsMissing;
    else if (!v.accuracyOk)
        v.reason = kReasonLowGpsAccuracy;
    else if (!v.geofenceOk)
        v.reason = kReasonOutsideGeofence;
    else
        v.reason = kReasonOk;
    return v;
}

std::vector<std::string> eventFlags(const PositionVerdict& position, const Submission& submission)
{
    std::vector<std::string> flags = position.flags;
    if (submission.offline)
        flags.push_back(kOfflineSubmission);
    if (submission.deviceAtMs &&
        std::llabs(*submission.deviceAtMs - submission.receivedAtMs) > kDeviceClockToleranceMs)
        flags.push_back(kSuspiciousTimestamp);
    // The same photo bytes sent again for another event: a picture reused
    // instead of taken on the spot.
    if (submission.photoSeenBefore)
        flags.push_back(kDuplicateAttempt);
    if (flags.empty())
        flags.push_back(kNormal);
    return flags;
}

std::int64_t eventInstant(const Submission& submission)
{
    if (submission.offline && submission.deviceAtMs)
        return std::min(*submission.deviceAtMs, submission.receivedAtMs);
    return submission.receivedAtMs;
}

bool hasFlag(const std::vector<std::string>& flags, std::string_view flag)
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

void addFlag(std::vector<std::string>& flags, std::string_view flag)
{
    if (hasFlag(flags, flag))
        return;
    // NORMAL only ever stands alone.
    flags.erase(std::remove(flags.begin(), flags.end(), kNormal), flags.end());
    flags.emplace_back(flag);
}

bool clockInNeedsReview(std::string_view status, const std::vector<std::string>& flags)
{
    if (status == "late" && !hasFlag(flags, kLateReviewed))
        return true;
    return clockOutNeedsReview(flags);
}

bool clockOutNeedsReview(const std::vector<std::string>& flags)
{
    const bool overridden = hasFlag(flags, kGpsOverride);
    return std::any_of(flags.begin(), flags.end(), [&](const std::string& f) {
        return !isSettledFlag(f) && !(overridden && isPositionFlag(f));
    });
}

bool needsReviewAfterCheck(const std::vector<std::string>& clockInFlags,
                           const std::vector<std::string>& clockOutFlags)
{
    return hasOpenPositionDoubt(clockInFlags) || hasOpenPositionDoubt(clockOutFlags);
}

bool isStaleOpen(std::string_view recordLocalDate, std::int64_t clockInAtMs,
                 std::string_view todayLocalDate, std::int64_t nowMs)
{
    return recordLocalDate < todayLocalDate && nowMs - clockInAtMs >= kStaleOpenMs;
}

} // namespace lumora::service::attendance
