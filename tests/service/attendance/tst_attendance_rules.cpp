/*
 * Exercises the attendance evaluation functions directly, with no service behind them: clock-time
 * parsing, matching a clock-in minute to a rule's windows, great-circle distance, the geofence and
 * GPS-accuracy verdict, submission flags, the instant an event counts at, the review rules and
 * stale open records. Each `_data` slot fills a table whose rows QtTest feeds one at a time to the
 * slot of the same name. The helpers build one fixed workshop rule, a fixed pin with points
 * measured due north of it, and a fixed instant, so every expected value can be worked out by
 * hand.
 */
#include <QtTest>

#include "service/attendance/evaluation.h"

using namespace lumora::service::attendance;

namespace {

// A workshop day: on time until 08:59, late until 11:59, half a day until
// 14:00; Monday to Saturday.
Rule workshopRule()
{
    // Each window reads as start minute, end minute, status, score and meal eligibility, with
    // minutes counted from midnight (12 * 60 = 720 is 12:00). The windows are listed out of clock
    // order, so the edge rows only pass if judging picks a window by the minute rather than by its
    // place in the list.
    Rule r;
    r.workingDays = {1, 2, 3, 4, 5, 6};
    r.windows = {
        {12 * 60, 14 * 60, "half_day", 50, false},
        {6 * 60, 8 * 60 + 59, "present", 100, true},
        {9 * 60, 11 * 60 + 59, "late", 70, true},
    };
    r.mealAllowanceAmount = 15'000;
    return r;
}

const Coordinates kPin{-6.2000, 106.8000};
// One degree of arc on a sphere of mean Earth radius is about 111,195 m. All expected distances
// below are multiples of this value, so they only match a great-circle calculation that uses this
// same radius.
constexpr double kMetresPerDegree = 6'371'008.8 * 3.14159265358979323846 / 180.0;

Coordinates northOfPin(double metres)
{
    // Moving along the meridian turns metres straight into latitude (100 m is about 0.000899
    // degrees). The distance to the pin is then exactly that arc, which lets the position test
    // compare distanceM to metresAway within 0.01 m.
    return {kPin.latitude + metres / kMetresPerDegree, kPin.longitude};
}

// Keeps the vector's order, so comparing flag lists also checks the order in which flags are
// reported.
QStringList q(const std::vector<std::string>& list)
{
    QStringList out;
    for (const auto& s : list)
        out << QString::fromStdString(s);
    return out;
}

// A fixed instant in milliseconds that every submission and staleness check counts from, so
// results never depend on the real clock.
constexpr std::int64_t kNow = 1'717'200'000'000;

} // namespace

class AttendanceRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void clockTimes_data();
    void clockTimes();
    void windowEdges_data();
    void windowEdges();
    void windowGapsAndOverlaps();
    void greatCircle_data();
    void greatCircle();
    void position_data();
    void position();
    void flags_data();
    void flags();
    void offlineEventsCountAtDeviceTime();
    void review_data();
    void review();
    void staleOpen_data();
    void staleOpen();
};

// Only HH:MM with two digits on each side and values inside the day are accepted. "07:30" gives 7
// * 60 + 30 = 450, and "23:59" gives the largest value, 1439.
void AttendanceRulesTest::clockTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes"); // -1: refused
    QTest::newRow("morning") << "07:30" << 450;
    QTest::newRow("midnight") << "00:00" << 0;
    QTest::newRow("last minute") << "23:59" << 1439;
    QTest::newRow("hour 24") << "24:00" << -1;
    QTest::newRow("minute 60") << "12:60" << -1;
    QTest::newRow("one hour digit") << "7:30" << -1;
    QTest::newRow("seconds") << "07:30:00" << -1;
    QTest::newRow("letters") << "ab:cd" << -1;
}

void AttendanceRulesTest::clockTimes()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    const auto parsed = parseClockTime(text.toStdString());
    // value_or(-1) folds a refusal into the same integer column as a parsed value.
    QCOMPARE(parsed.value_or(-1), minutes);
    if (parsed)
        QCOMPARE(QString::fromStdString(clockTimeText(*parsed)), text);
}

// Each row probes the minute on one side of a boundary. Weekday 0 is Sunday, which lies outside
// workingDays {1..6}. The reason tells before-the-first-window apart from after-the-last-window,
// and status "" marks rows where no window may match.
void AttendanceRulesTest::windowEdges_data()
{
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("meal");
    QTest::newRow("a minute before opening") << 1 << "05:59" << "too_early" << "" << 0 << false;
    QTest::newRow("opening minute") << 1 << "06:00" << "ok" << "present" << 100 << true;
    QTest::newRow("last on-time minute") << 1 << "08:59" << "ok" << "present" << 100 << true;
    QTest::newRow("first late minute") << 1 << "09:00" << "ok" << "late" << 70 << true;
    QTest::newRow("half day starts") << 6 << "12:00" << "ok" << "half_day" << 50 << false;
    QTest::newRow("closing minute counts") << 6 << "14:00" << "ok" << "half_day" << 50 << false;
    QTest::newRow("after the last window") << 6 << "14:01" << "after_window" << "" << 0 << false;
    QTest::newRow("sunday") << 0 << "07:00" << "non_working_day" << "" << 0 << false;
}

void AttendanceRulesTest::windowEdges()
{
    QFETCH(int, weekday);
    QFETCH(QString, time);
    QFETCH(QString, reason);
    QFETCH(QString, status);
    QFETCH(int, score);
    QFETCH(bool, meal);
    // The optional is dereferenced without a check, so every time in the table must parse.
    const TimeVerdict v = judgeTime(workshopRule(), weekday, *parseClockTime(time.toStdString()));
    QCOMPARE(QString::fromStdString(v.reason), reason);
    // A matched window must be present exactly when the row names a status.
    QCOMPARE(v.window.has_value(), !status.isEmpty());
    if (v.window) {
        QCOMPARE(QString::fromStdString(v.window->status), status);
        QCOMPARE(v.window->score, score);
        QCOMPARE(v.window->mealEligible, meal);
    }
}

void AttendanceRulesTest::windowGapsAndOverlaps()
{
    Rule r;
    r.workingDays = {1};
    r.windows = {{10 * 60, 11 * 60, "late", 60, false}, {6 * 60, 9 * 60, "present", 100, true}};
    // 09:30 falls in the gap between the present window (ends 09:00) and the late window (starts
    // 10:00). It counts as after_window, not too_early, because an earlier window has already
    // closed.
    QCOMPARE(QString::fromStdString(judgeTime(r, 1, 9 * 60 + 30).reason), "after_window");

    // The added 08:00–10:00 window overlaps the present window. At 08:30 present is expected, and
    // present both comes earlier in the list and opens earlier.
    r.windows.push_back({8 * 60, 10 * 60, "half_day", 40, false});
    const auto overlap = judgeTime(r, 1, 8 * 60 + 30);
    QVERIFY(overlap.window);
    QCOMPARE(QString::fromStdString(overlap.window->status), "present");

    r.windows.clear();
    // A working day with no windows at all gives its own reason.
    QCOMPARE(QString::fromStdString(judgeTime(r, 1, 8 * 60).reason), "no_window");
}

void AttendanceRulesTest::greatCircle_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("metres");
    QTest::newRow("same point") << -6.2 << 106.8 << -6.2 << 106.8 << 0.0;
    QTest::newRow("one degree north") << 0.0 << 0.0 << 1.0 << 0.0 << kMetresPerDegree;
    QTest::newRow("one degree east at the equator") << 0.0 << 10.0 << 0.0 << 11.0 << kMetresPerDegree;
    // The two longitudes are 0.001 degrees apart across the ±180 line. The expected distance is
    // that short arc, not the 359.999-degree way round.
    QTest::newRow("across the date line") << 0.0 << 179.9995 << 0.0 << -179.9995
                                          << kMetresPerDegree * 0.001;
    // Half the circumference, about 20,015,114 m, checks the formula stays accurate at antipodal
    // points.
    QTest::newRow("pole to pole") << 90.0 << 0.0 << -90.0 << 0.0 << kMetresPerDegree * 180;
}

void AttendanceRulesTest::greatCircle()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, metres);
    const double d = greatCircleMetres({lat1, lon1}, {lat2, lon2});
    // On failure the message shows the computed distance to the millimetre.
    QVERIFY2(std::abs(d - metres) < 0.01, qPrintable(QString::number(d, 'f', 3)));
}

// position() fixes the radius at 100 m and the accuracy limit at 50 m. The rows show the radius
// and the accuracy limit both count as inclusive, with 99.99 m and 50.0 m passing. When both
// checks fail, the flags list the geofence first, but the reason names accuracy. Without a pin the
// geofence check fails and no distance is given.
void AttendanceRulesTest::position_data()
{
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<double>("metresAway");
    QTest::addColumn<double>("accuracy");
    QTest::addColumn<bool>("geofenceOk");
    QTest::addColumn<bool>("accuracyOk");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("reason");
    QTest::newRow("inside") << true << 40.0 << 10.0 << true << true << QStringList{} << "ok";
    QTest::newRow("on the radius") << true << 99.99 << 10.0 << true << true << QStringList{} << "ok";
    QTest::newRow("just outside") << true << 100.01 << 10.0 << false << true
                                  << QStringList{"OUTSIDE_GEOFENCE"} << "outside_geofence";
    QTest::newRow("accuracy at the limit") << true << 40.0 << 50.0 << true << true << QStringList{}
                                           << "ok";
    QTest::newRow("accuracy past the limit")
        << true << 40.0 << 50.5 << true << false << QStringList{"LOW_GPS_ACCURACY"}
        << "low_gps_accuracy";
    QTest::newRow("vague and far: accuracy named first")
        << true << 500.0 << 80.0 << false << false
        << QStringList{"OUTSIDE_GEOFENCE", "LOW_GPS_ACCURACY"} << "low_gps_accuracy";
    QTest::newRow("no pin") << false << 0.0 << 10.0 << false << true
                            << QStringList{"BRANCH_COORDS_MISSING"} << "branch_coords_missing";
}

void AttendanceRulesTest::position()
{
    QFETCH(bool, pinned);
    QFETCH(double, metresAway);
    QFETCH(double, accuracy);
    QFETCH(bool, geofenceOk);
    QFETCH(bool, accuracyOk);
    QFETCH(QStringList, flags);
    QFETCH(QString, reason);
    Site site;
    if (pinned)
        site.pin = kPin;
    site.geofenceRadiusM = 100;
    site.maxGpsAccuracyM = 50;
    const PositionVerdict v = judgePosition(site, {northOfPin(metresAway), accuracy});
    QCOMPARE(v.geofenceOk, geofenceOk);
    QCOMPARE(v.accuracyOk, accuracyOk);
    QCOMPARE(q(v.flags), flags);
    QCOMPARE(QString::fromStdString(v.reason), reason);
    // A distance is reported only when the site has a pin.
    QCOMPARE(v.distanceM.has_value(), pinned);
    if (pinned)
        QVERIFY(std::abs(*v.distanceM - metresAway) < 0.01);
}

// An offset of 0 means no device time is sent, so the table cannot test a device clock equal to
// the receipt time. Exactly the tolerance still counts as NORMAL, while one millisecond beyond it
// either way is suspicious. The last row needs 60 s behind to lie within kDeviceClockToleranceMs,
// and it fixes the order: position flags, then offline, then duplicate. NORMAL appears only when
// nothing else is flagged.
void AttendanceRulesTest::flags_data()
{
    QTest::addColumn<bool>("outside");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<qint64>("deviceOffsetMs"); // 0: no device time sent
    QTest::addColumn<bool>("photoSeen");
    QTest::addColumn<QStringList>("flags");
    const qint64 tolerance = kDeviceClockToleranceMs;
    QTest::newRow("clean") << false << false << qint64(0) << false << QStringList{"NORMAL"};
    QTest::newRow("device clock at the tolerance")
        << false << false << tolerance << false << QStringList{"NORMAL"};
    QTest::newRow("device clock behind") << false << false << -(tolerance + 1) << false
                                         << QStringList{"SUSPICIOUS_TIMESTAMP"};
    QTest::newRow("device clock ahead") << false << false << tolerance + 1 << false
                                        << QStringList{"SUSPICIOUS_TIMESTAMP"};
    QTest::newRow("offline, outside, reused photo")
        << true << true << qint64(-60'000) << true
        << QStringList{"OUTSIDE_GEOFENCE", "OFFLINE_SUBMISSION", "DUPLICATE_ATTEMPT"};
}

void AttendanceRulesTest::flags()
{
    QFETCH(bool, outside);
    QFETCH(bool, offline);
    QFETCH(qint64, deviceOffsetMs);
    QFETCH(bool, photoSeen);
    QFETCH(QStringList, flags);
    // Only the position flags matter here, and the other verdict fields stay default.
    PositionVerdict position;
    if (outside)
        position.flags = {kOutsideGeofence};
    Submission s;
    s.offline = offline;
    s.receivedAtMs = kNow;
    if (deviceOffsetMs != 0)
        s.deviceAtMs = kNow + deviceOffsetMs;
    s.photoSeenBefore = photoSeen;
    QCOMPARE(q(eventFlags(position, s)), flags);
}

void AttendanceRulesTest::offlineEventsCountAtDeviceTime()
{
    Submission s;
    s.receivedAtMs = kNow;
    // One hour, 3,600,000 ms, before receipt.
    s.deviceAtMs = kNow - 3'600'000;
    QCOMPARE(eventInstant(s), kNow); // online: the arrival decides
    s.offline = true;
    QCOMPARE(eventInstant(s), kNow - 3'600'000);
    // An offline device time is used only when it is earlier than receipt. A later one is clamped
    // to receipt, and a missing one falls back to it.
    s.deviceAtMs = kNow + 3'600'000; // a device clock ahead cannot move the event forward
    QCOMPARE(eventInstant(s), kNow);
    s.deviceAtMs.reset();
    QCOMPARE(eventInstant(s), kNow);
}

// clockIn is the expected result of clockInNeedsReview(status, inFlags), and afterCheck is that of
// needsReviewAfterCheck(inFlags, outFlags). A late status needs review until LATE_REVIEWED is
// present. An offline clock-in needs review. OUTSIDE_GEOFENCE keeps a record open after a check
// unless GPS_OVERRIDE accompanies it. A flag on the clock-out affects only the after-check result.
void AttendanceRulesTest::review_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("inFlags");
    QTest::addColumn<QStringList>("outFlags");
    QTest::addColumn<bool>("clockIn");
    QTest::addColumn<bool>("afterCheck");
    QTest::newRow("on time, normal") << "present" << QStringList{"NORMAL"} << QStringList{} << false
                                     << false;
    QTest::newRow("late") << "late" << QStringList{"NORMAL"} << QStringList{} << true << false;
    QTest::newRow("late, checked") << "late" << QStringList{"LATE_REVIEWED"} << QStringList{}
                                   << false << false;
    QTest::newRow("offline") << "present" << QStringList{"OFFLINE_SUBMISSION"} << QStringList{}
                             << true << false;
    QTest::newRow("outside stays open after a check")
        << "late" << QStringList{"OUTSIDE_GEOFENCE"} << QStringList{} << true << true;
    QTest::newRow("outside with GPS declared valid")
        << "present" << QStringList{"OUTSIDE_GEOFENCE", "GPS_OVERRIDE"} << QStringList{} << false
        << false;
    QTest::newRow("clock-out far away") << "present" << QStringList{"NORMAL"}
                                        << QStringList{"LOW_GPS_ACCURACY"} << false << true;
    QTest::newRow("generated absence") << "absent" << QStringList{"ABSENT_GENERATED"}
                                       << QStringList{} << false << false;
}

void AttendanceRulesTest::review()
{
    QFETCH(QString, status);
    QFETCH(QStringList, inFlags);
    QFETCH(QStringList, outFlags);
    QFETCH(bool, clockIn);
    QFETCH(bool, afterCheck);
    std::vector<std::string> in;
    for (const auto& f : inFlags)
        in.push_back(f.toStdString());
    std::vector<std::string> out;
    for (const auto& f : outFlags)
        out.push_back(f.toStdString());
    QCOMPARE(clockInNeedsReview(status.toStdString(), in), clockIn);
    QCOMPARE(needsReviewAfterCheck(in, out), afterCheck);
}

// A record opened on an earlier date becomes stale once it has been open for at least
// kStaleOpenMs. A record dated today is never stale, even at twice that age.
void AttendanceRulesTest::staleOpen_data()
{
    QTest::addColumn<QString>("recordDate");
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<QString>("today");
    QTest::addColumn<bool>("stale");
    const qint64 sixteenHours = kStaleOpenMs;
    QTest::newRow("yesterday, sixteen hours") << "2024-05-31" << sixteenHours << "2024-06-01" << true;
    QTest::newRow("yesterday, a minute short")
        << "2024-05-31" << sixteenHours - 60'000 << "2024-06-01" << false;
    QTest::newRow("today, long shift") << "2024-06-01" << 2 * sixteenHours << "2024-06-01" << false;
}

void AttendanceRulesTest::staleOpen()
{
    QFETCH(QString, recordDate);
    QFETCH(qint64, ageMs);
    QFETCH(QString, today);
    QFETCH(bool, stale);
    // The record opened ageMs before kNow.
    QCOMPARE(isStaleOpen(recordDate.toStdString(), kNow - ageMs, today.toStdString(), kNow), stale);
}

// Creates no application object, since no test here needs an event loop.
QTEST_APPLESS_MAIN(AttendanceRulesTest)
#include "tst_attendance_rules.moc"
