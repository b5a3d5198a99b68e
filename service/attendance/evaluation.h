#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a clock event is judged against a branch: the time rule (working days and
// clock-in windows), the position (geofence and GPS accuracy) and the flags that
// send a record to a supervisor. No storage and no HTTP here; callers pass the
// branch-local day and time.
namespace lumora::service::attendance {

// Flag codes carried in clockInFlags / clockOutFlags.
inline constexpr const char* kNormal = "NORMAL";
inline constexpr const char* kLowGpsAccuracy = "LOW_GPS_ACCURACY";
inline constexpr const char* kOutsideGeofence = "OUTSIDE_GEOFENCE";
inline constexpr const char* kOfflineSubmission = "OFFLINE_SUBMISSION";
inline constexpr const char* kSuspiciousTimestamp = "SUSPICIOUS_TIMESTAMP";
inline constexpr const char* kDuplicateAttempt = "DUPLICATE_ATTEMPT";
inline constexpr const char* kReviewRequired = "REVIEW_REQUIRED";
inline constexpr const char* kAbsentGenerated = "ABSENT_GENERATED";
inline constexpr const char* kLateReviewed = "LATE_REVIEWED";
inline constexpr const char* kGpsOverride = "GPS_OVERRIDE";
inline constexpr const char* kBranchCoordsMissing = "BRANCH_COORDS_MISSING";

// Reason codes of an evaluation; the client labels each one.
inline constexpr const char* kReasonOk = "ok";
inline constexpr const char* kReasonTooEarly = "too_early";
inline constexpr const char* kReasonAfterWindow = "after_window";
inline constexpr const char* kReasonNonWorkingDay = "non_working_day";
inline constexpr const char* kReasonNoWindow = "no_window";
inline constexpr const char* kReasonOutsideGeofence = "outside_geofence";
inline constexpr const char* kReasonLowGpsAccuracy = "low_gps_accuracy";
inline constexpr const char* kReasonBranchCoordsMissing = "branch_coords_missing";

struct RuleWindow
{
    int start = 0; // minutes after local midnight, both ends inclusive
    int end = 0;
    std::string status; // present, late or half_day
    int score = 0;
    bool mealEligible = false;
};

struct Rule
{
    std::vector<int> workingDays; // 0 = Sunday ... 6 = Saturday
    std::vector<RuleWindow> windows;
    std::int64_t mealAllowanceAmount = 0;
    bool selfieRequired = true;
    std::optional<int> workEndTime; // minutes after midnight
    bool clockOutRequired = true;
};

// "HH:MM" with hours 00-23 and minutes 00-59, as minutes after midnight.
std::optional<int> parseClockTime(std::string_view text);
std::string clockTimeText(int minuteOfDay);

bool isWindowStatus(std::string_view status);
bool isAbsenceStatus(std::string_view status);
bool isRecordStatus(std::string_view status);

// What the time rule says about a clock-in at a branch-local weekday and minute.
struct TimeVerdict
{
    std::string reason;                   // ok, non_working_day, no_window, too_early, after_window
    std::optional<RuleWindow> window;     // the window that decides, when reason is ok
};
TimeVerdict judgeTime(const Rule& rule, int weekday, int minuteOfDay);

struct Coordinates
{
    double latitude = 0;
    double longitude = 0;
};

// Distance along the earth's surface (mean radius), in metres.
double greatCircleMetres(const Coordinates& a, const Coordinates& b);

struct Site
{
    std::optional<Coordinates> pin; // none: the branch has no location pin yet
    int geofenceRadiusM = 100;
    int maxGpsAccuracyM = 50;
};

struct Sample
{
    Coordinates at;
    double accuracyM = 0;
};

struct PositionVerdict
{
    std::optional<double> distanceM; // none without a pin
    bool geofenceOk = false;
    bool accuracyOk = false;
    std::vector<std::string> flags; // position flags only, in the order they are judged
    std::string reason;             // ok or the first position refusal
};
PositionVerdict judgePosition(const Site& site, const Sample& sample);

// Everything about how an event was submitted that can put it in doubt.
struct Submission
{
    bool offline = false;
    std::optional<std::int64_t> deviceAtMs;
    std::int64_t receivedAtMs = 0;
    bool photoSeenBefore = false;
};

// A device clock further than this from the service's is not trusted.
inline constexpr std::int64_t kDeviceClockToleranceMs = 10 * 60 * 1000;

// The flags of one event: position flags, then submission flags; NORMAL alone
// when nothing is wrong.
std::vector<std::string> eventFlags(const PositionVerdict& position,
                                    const Submission& submission);

// The instant an event counts at. Online events happen when they arrive; an
// event sent later from the device's queue happened at its device time, never
// later than its arrival.
std::int64_t eventInstant(const Submission& submission);

bool hasFlag(const std::vector<std::string>& flags, std::string_view flag);
void addFlag(std::vector<std::string>& flags, std::string_view flag);

// Whether an event leaves work for a supervisor: a late arrival, or any flag
// but NORMAL.
bool clockInNeedsReview(std::string_view status, const std::vector<std::string>& flags);
bool clockOutNeedsReview(const std::vector<std::string>& flags);

// After a supervisor marked a record checked: only doubts about the position
// remain open, and only on a side whose GPS was not declared valid.
bool needsReviewAfterCheck(const std::vector<std::string>& clockInFlags,
                           const std::vector<std::string>& clockOutFlags);

// An open record from an earlier day whose clock-in is at least this old is
// handed to a supervisor.
inline constexpr std::int64_t kStaleOpenMs = 16LL * 60 * 60 * 1000;
bool isStaleOpen(std::string_view recordLocalDate, std::int64_t clockInAtMs,
                 std::string_view todayLocalDate, std::int64_t nowMs);

} // namespace lumora::service::attendance
