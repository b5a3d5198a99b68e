/*
 * Tests the attendance HTTP API against one demo-seeded ServiceFixture made in initTestCase. It
 * covers branches, record listing and filters, record detail with selfies, clock-in and clock-out
 * judgement, input checks, idempotent and concurrent submissions, offline events, stale open
 * records, preview, review marking, corrections and isolation from another business. Cases share
 * the fixture, its database and one session per demo user, and set the fixture's clock before each
 * event. A day is therefore reused for the same employee only after a refused attempt. Helpers
 * turn a local date and "HH:MM" into an instant, move a position north by some metres, and build
 * the multipart clock form with a fresh selfie and its checksum.
 */
#include <QtTest>

#include <SQLiteCpp/Statement.h>

#include <atomic>
#include <thread>

#include "service/store/calendar.h"
#include "service/seed/demo_selfies.h"
#include "service/store/values.h"
#include "tests/service/service_fixture.h"

using nlohmann::json;
using namespace lumora::service;

namespace {

constexpr const char* kZone = "Asia/Jakarta";
// Branch pins of the demo (Cabang Utama: 150 m, 50 m; Cabang Timur: 100 m, 40 m).
constexpr double kMainLat = -6.2297;
constexpr double kMainLon = 106.8227;
constexpr double kEastLat = -6.2250;
constexpr double kEastLon = 106.9000;
// Metres per degree of latitude on a sphere of radius 6,371,008.8 m, about 111,195 m, so 150 m
// north is about 0.001349 degrees.
constexpr double kMetresPerDegree = 6'371'008.8 * 3.14159265358979323846 / 180.0;

using namespace demo;

QString q(const json& value)
{
    // Non-strings, including null or missing fields, become an empty QString, so a comparison
    // fails instead of throwing.
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

std::int64_t at(const std::string& date, const char* time)
{
    // Reads exactly the "HH:MM" shape digit by digit, with no checks. For "08:15" it gives 0*600 +
    // 8*60 + 1*10 + 5 = 495 minutes after midnight, then the instant of that local minute in
    // kZone.
    const int minutes = (time[0] - '0') * 600 + (time[1] - '0') * 60 + (time[3] - '0') * 10 +
                        (time[4] - '0');
    return lumora::service::instantOf(kZone, date, minutes);
}

QStringList flagsOf(const json& list)
{
    QStringList out;
    for (const auto& f : list)
        out << q(f);
    return out;
}

// A fresh photo for every event: the same bytes twice count as a reused picture.
std::string freshSelfie()
{
    // Each call takes the next counter value, so no two events in the run send the same bytes.
    static std::atomic<std::uint32_t> counter{1000};
    return demoSelfie(3, counter++);
}

struct Fix
{
    double latitude = kMainLat;
    double longitude = kMainLon;
    // Defaults to the main branch pin with 10 m accuracy, inside both the radius and the accuracy
    // limit.
    double accuracy = 10;
};

Fix northOf(double lat, double lon, double metres, double accuracy = 10)
{
    // Only the latitude moves, so the distance from the pin is the given metres along a meridian.
    return {lat + metres / kMetresPerDegree, lon, accuracy};
}

std::string text(double v)
{
    char buffer[32];
    // Seven decimals are about 1.1 cm of latitude, far below the half-metre tolerance of the
    // distance checks.
    std::snprintf(buffer, sizeof buffer, "%.7f", v);
    return buffer;
}

httplib::MultipartFormDataItems clockForm(const Fix& fix, const std::string& key,
                                          const std::string& photo)
{
    // deviceAt is sent empty. The checksum is the SHA-256 hex of the same bytes sent as the selfie
    // part, so the form is valid as built.
    httplib::MultipartFormDataItems items = {
        {"latitude", text(fix.latitude), "", ""},
        {"longitude", text(fix.longitude), "", ""},
        {"accuracyM", text(fix.accuracy), "", ""},
        {"deviceAt", "", "", ""},
        {"idempotencyKey", key, "", ""},
        {"photoChecksum", sha256Hex(photo), "", ""},
        {"selfie", photo, "selfie.jpg", "image/jpeg"},
    };
    return items;
}

void setField(httplib::MultipartFormDataItems& items, const std::string& name,
              const std::string& value)
{
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->name == name) {
            // Erasing invalidates the iterator, so the loop returns right after either change.
            if (value == "<none>")
                items.erase(it);
            else
                it->content = value;
            return;
        }
    }
    items.push_back({name, value, "", ""});
}

} // namespace

class AttendanceApiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void branchesCarryZoneAndRule();
    void listFiltersAndCounts_data();
    void listFiltersAndCounts();
    void listRefusesBadQueries_data();
    void listRefusesBadQueries();
    void staffSeeOnlyTheirOwn();
    void recordWithCorrectionsAndSelfie();

    void clockInJudgement_data();
    void clockInJudgement();
    void clockInRefusesBadInput_data();
    void clockInRefusesBadInput();
    void malformedBodiesAreRefused();
    void idempotentReplays();
    void offlineEventCountsAtDeviceTime();
    void clockOutAndToday();
    void staleOpenRecordGoesToSupervisor();
    void preview();

    void markReviewed();
    void corrections();
    void correctionRefusals_data();
    void correctionRefusals();

    void otherOrganizationSeesNothing();
    void mealAmountIsTheEmployeesOwnWhenSet();

private:
    std::string recordOf(const std::string& token, const std::string& query);
    int count(const std::string& sql);
    HttpAnswer clockIn(const std::string& token, const Fix& fix, const std::string& key = {});

    // Created once in initTestCase, so records made by one case remain for the cases after it.
    std::unique_ptr<ServiceFixture> m_f;
    // One session per demo email constant, signed in once and reused by every case.
    std::map<std::string, std::string> m_tokens;
};

void AttendanceApiTest::initTestCase()
{
    m_f = std::make_unique<ServiceFixture>(Seed::Demo);
    for (const auto& email : {kBudi, kSari, kAgus, kCashier, kSupervisor, kOwner}) {
        m_tokens[email] = m_f->signIn(email);
        // An empty token means the sign-in failed.
        QVERIFY(!m_tokens[email].empty());
    }
}

std::string AttendanceApiTest::recordOf(const std::string& token, const std::string& query)
{
    const auto list = m_f->get("/api/attendance/records?" + query, token);
    // Returns an empty id when the query fails or matches nothing; callers check for it.
    if (list.status != 200 || list.body["records"].empty())
        return {};
    return list.body["records"][0]["id"].get<std::string>();
}

int AttendanceApiTest::count(const std::string& sql)
{
    // The database lock is held for this single query and released on return.
    auto db = m_f->service().database().lock();
    return db->execAndGet(sql).getInt();
}

HttpAnswer AttendanceApiTest::clockIn(const std::string& token, const Fix& fix,
                                      const std::string& key)
{
    // A fresh selfie per call and, unless given, an empty idempotency key.
    return m_f->postMultipart("/api/attendance/clock-in", clockForm(fix, key, freshSelfie()),
                              token);
}

void AttendanceApiTest::branchesCarryZoneAndRule()
{
    const auto list = m_f->get("/api/branches", m_tokens[kSupervisor]);
    QCOMPARE(list.status, 200);
    QCOMPARE(list.body["branches"].size(), std::size_t(2));
    QVERIFY(list.body["branchLimit"].get<int>() >= 2);
    const json main = list.body["branches"][0];
    QCOMPARE(q(main["name"]), QString("Cabang Utama"));
    QCOMPARE(q(main["timezone"]), QString(kZone));
    QCOMPARE(main["geofenceRadiusM"].get<int>(), 150);
    // The second window starts at 08:16 with status late, the minute after the on-time window
    // ends.
    QCOMPARE(q(main["rule"]["windows"][1]["start"]), QString("08:16"));
    QCOMPARE(q(main["rule"]["windows"][1]["status"]), QString("late"));
    QCOMPARE(main["rule"]["workingDays"], json({1, 2, 3, 4, 5, 6}));

    const auto one = m_f->get("/api/branches/" + main["id"].get<std::string>(),
                              m_tokens[kSupervisor]);
    QCOMPARE(one.status, 200);
    QCOMPARE(one.body["branch"]["rule"], main["rule"]);
    QCOMPARE(m_f->get("/api/branches/nope", m_tokens[kSupervisor]).code(), QString("NOT_FOUND"));
    // Staff get 403 on the branch list.
    QCOMPARE(m_f->get("/api/branches", m_tokens[kBudi]).status, 403);
}

void AttendanceApiTest::listFiltersAndCounts_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected"); // every record's field has this value
    QTest::newRow("needing review") << "needsReview=1" << "needsReview" << "true";
    QTest::newRow("late") << "status=late" << "status" << "late";
    QTest::newRow("one day") << "from=2024-05-31&to=2024-05-31" << "localDate" << "2024-05-31";
    // "<agus>" is replaced at run time with the kAgus employee's id, which the seed generates.
    QTest::newRow("one employee") << "employeeId=<agus>" << "employeeDisplayName"
                                  << "Agus Setiawan";
}

void AttendanceApiTest::listFiltersAndCounts()
{
    QFETCH(QString, query);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    // Staff see only their own records, so the first record in kAgus's own list yields that
    // employee's id.
    const std::string agus = m_f->get("/api/attendance/records?limit=1", m_tokens[kAgus])
                                 .body["records"][0]["employeeId"]
                                 .get<std::string>();
    std::string qs = query.toStdString();
    // 6 is the length of "<agus>".
    if (const auto p = qs.find("<agus>"); p != std::string::npos)
        qs.replace(p, 6, agus);

    // With limit 500 the counts can be checked against the returned records, as long as every
    // match fits in this one page.
    const auto all = m_f->get("/api/attendance/records?limit=500&" + qs, m_tokens[kSupervisor]);
    QCOMPARE(all.status, 200);
    const json& records = all.body["records"];
    QVERIFY(!records.empty());
    for (const auto& r : records) {
        const json& v = r[field.toStdString()];
        // Booleans are rendered as "true" or "false" to compare with the table's text.
        QCOMPARE(v.is_boolean() ? QString(v.get<bool>() ? "true" : "false") : q(v), expected);
    }
    const json& counts = all.body["counts"];
    QCOMPARE(counts["total"].get<std::size_t>(), records.size());
    std::size_t late = 0;
    // Adds one for each record whose status is "late".
    for (const auto& r : records)
        late += r["status"] == "late";
    QCOMPARE(counts["late"].get<std::size_t>(), late);

    // The total counts past the limit.
    const auto one = m_f->get("/api/attendance/records?limit=1&" + qs, m_tokens[kSupervisor]);
    QCOMPARE(one.body["records"].size(), std::size_t(1));
    // With limit 1 the page shrinks but the total stays the same.
    QCOMPARE(one.body["counts"]["total"], counts["total"]);
}

void AttendanceApiTest::listRefusesBadQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("not a day") << "from=2024-02-30";
    QTest::newRow("unknown status") << "status=kabur";
    // Limits 0 and 501 are refused while 500 is accepted elsewhere, so the limit runs from 1 to
    // 500.
    QTest::newRow("limit zero") << "limit=0";
    QTest::newRow("limit text") << "limit=banyak";
    QTest::newRow("limit too large") << "limit=501";
    QTest::newRow("review flag") << "needsReview=ya";
}

void AttendanceApiTest::listRefusesBadQueries()
{
    QFETCH(QString, query);
    const auto answer =
        m_f->get("/api/attendance/records?" + query.toStdString(), m_tokens[kSupervisor]);
    QCOMPARE(answer.status, 400);
    // Each refusal carries a non-empty error message.
    QVERIFY(!answer.text(json::json_pointer("/error/message")).isEmpty());
}

void AttendanceApiTest::staffSeeOnlyTheirOwn()
{
    const auto own = m_f->get("/api/attendance/records?limit=500", m_tokens[kBudi]);
    QCOMPARE(own.status, 200);
    // The seed gives more than ten records, all belonging to the kBudi employee.
    QVERIFY(own.body["records"].size() > 10);
    for (const auto& r : own.body["records"])
        QCOMPARE(q(r["employeeDisplayName"]), QString("Budi Santoso"));

    const std::string sariRecord = recordOf(m_tokens[kSari], "limit=1");
    const std::string sariId = m_f->get("/api/attendance/records/" + sariRecord, m_tokens[kSari])
                                   .body["record"]["employeeId"]
                                   .get<std::string>();
    // Filtering by another employee is refused with 403. Reading that employee's record or selfie
    // directly answers 404, as for an unknown id.
    QCOMPARE(m_f->get("/api/attendance/records?employeeId=" + sariId, m_tokens[kBudi]).status,
             403);
    QCOMPARE(m_f->get("/api/attendance/records/" + sariRecord, m_tokens[kBudi]).status, 404);
    QCOMPARE(m_f->get("/api/attendance/records/" + sariRecord + "/selfie?kind=clock_in",
                      m_tokens[kBudi])
                 .status,
             404);
}

void AttendanceApiTest::recordWithCorrectionsAndSelfie()
{
    // The seed's corrected record: late, made on time by the supervisor.
    const auto list = m_f->get("/api/attendance/records?limit=500", m_tokens[kCashier]);
    std::string id;
    // Fetches every record's detail to find those with adjustments. Each one found is checked, and
    // the last one supplies the id for the selfie checks.
    for (const auto& r : list.body["records"]) {
        const auto detail = m_f->get("/api/attendance/records/" + r["id"].get<std::string>(),
                                     m_tokens[kCashier]);
        if (!detail.body["adjustments"].empty()) {
            id = r["id"].get<std::string>();
            const json& a = detail.body["adjustments"][0];
            // The seed's correction turned a late day into present. The display name checked is
            // the supervisor's.
            QCOMPARE(q(a["previous"]["status"]), QString("late"));
            QCOMPARE(q(a["next"]["status"]), QString("present"));
            QCOMPARE(q(a["actorDisplayName"]), QString("Rina Marlina"));
            QVERIFY(!q(a["reason"]).isEmpty());
            QCOMPARE(q(detail.body["timezone"]), QString(kZone));
            QCOMPARE(q(detail.body["record"]["status"]), QString("present"));
        }
    }
    QVERIFY(!id.empty());

    const auto photo = m_f->get("/api/attendance/records/" + id + "/selfie?kind=clock_in",
                                m_tokens[kCashier]);
    QCOMPARE(photo.status, 200);
    QCOMPARE(photo.header("Content-Type"), QString("image/jpeg"));
    QVERIFY(photo.raw.size() > 500);
    // 0xFF 0xD8 is the JPEG start-of-image marker, and more than 500 bytes rules out an empty
    // stub.
    QCOMPARE(static_cast<unsigned char>(photo.raw[0]), 0xFF);
    QCOMPARE(static_cast<unsigned char>(photo.raw[1]), 0xD8);
    // An unknown kind is refused with 400, not 404.
    QCOMPARE(m_f->get("/api/attendance/records/" + id + "/selfie?kind=wajah", m_tokens[kCashier])
                 .status,
             400);

    const auto missing = m_f->get("/api/attendance/records/tidak-ada", m_tokens[kSupervisor]);
    QCOMPARE(missing.status, 404);
    QCOMPARE(missing.code(), QString("NOT_FOUND"));

    // The generated absence has no position and no photo.
    const std::string absence = recordOf(m_tokens[kSupervisor], "status=absent");
    const auto r = m_f->get("/api/attendance/records/" + absence, m_tokens[kSupervisor]).body;
    // A generated absence carries only ABSENT_GENERATED, no clock-in time, a zero latitude and no
    // photo.
    QCOMPARE(flagsOf(r["record"]["clockInFlags"]), QStringList{"ABSENT_GENERATED"});
    QVERIFY(r["record"]["clockInAt"].is_null());
    QCOMPARE(r["record"]["clockInLatitude"].get<double>(), 0.0);
    QCOMPARE(m_f->get("/api/attendance/records/" + absence + "/selfie?kind=clock_in",
                      m_tokens[kSupervisor])
                 .status,
             404);
}

void AttendanceApiTest::clockInJudgement_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<double>("metresAway");
    QTest::addColumn<double>("accuracy");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("outcome"); // the record's status, or the refusal's code
    QTest::addColumn<int>("score");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("needsReview");
    const QStringList normal{"NORMAL"};
    // Cabang Utama: 07:00-08:15 on time, 08:16-10:00 late, 10:01-13:00 half day; Mon-Sat.
    QTest::newRow("a minute early") << "2024-06-03" << "06:59" << 10.0 << 10.0 << 422
                                    << "TOO_EARLY" << 0 << QStringList{} << false;
    // Rows reuse a day only after that day's row was refused. A refused clock-in stores nothing,
    // so the next clock-in that day is the first.
    QTest::newRow("opening minute") << "2024-06-03" << "07:00" << 10.0 << 10.0 << 201 << "present"
                                    << 100 << normal << false;
    QTest::newRow("last on-time minute") << "2024-06-04" << "08:15" << 10.0 << 10.0 << 201
                                         << "present" << 100 << normal << false;
    // Lateness alone sends the record for review; the half-day row does not.
    QTest::newRow("first late minute") << "2024-06-05" << "08:16" << 10.0 << 10.0 << 201 << "late"
                                       << 75 << normal << true;
    QTest::newRow("half day closes") << "2024-06-06" << "13:00" << 10.0 << 10.0 << 201
                                     << "half_day" << 50 << normal << false;
    QTest::newRow("after the last window") << "2024-06-07" << "13:01" << 10.0 << 10.0 << 422
                                           << "AFTER_WINDOW" << 0 << QStringList{} << false;
    QTest::newRow("sunday") << "2024-06-09" << "08:00" << 10.0 << 10.0 << 422
                            << "NON_WORKING_DAY" << 0 << QStringList{} << false;
    // 149 m is inside the 150 m radius. 151 m is outside yet still accepted as present, flagged
    // OUTSIDE_GEOFENCE and sent for review.
    QTest::newRow("inside the radius") << "2024-06-07" << "08:00" << 149.0 << 10.0 << 201
                                       << "present" << 100 << normal << false;
    QTest::newRow("past the radius") << "2024-06-08" << "08:00" << 151.0 << 10.0 << 201
                                     << "present" << 100 << QStringList{"OUTSIDE_GEOFENCE"}
                                     << true;
    // 50 m accuracy is accepted; 50.5 m adds LOW_GPS_ACCURACY and review without changing the
    // status.
    QTest::newRow("accuracy at the limit") << "2024-06-10" << "08:00" << 10.0 << 50.0 << 201
                                           << "present" << 100 << normal << false;
    QTest::newRow("accuracy past the limit") << "2024-06-11" << "08:00" << 10.0 << 50.5 << 201
                                             << "present" << 100
                                             << QStringList{"LOW_GPS_ACCURACY"} << true;
}

void AttendanceApiTest::clockInJudgement()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(double, metresAway);
    QFETCH(double, accuracy);
    QFETCH(int, httpStatus);
    QFETCH(QString, outcome);
    QFETCH(int, score);
    QFETCH(QStringList, flags);
    QFETCH(bool, needsReview);
    // Set to 59 seconds into the chosen minute, so the whole minute is judged alike: 08:15:59
    // still counts as on time.
    m_f->clock.setMs(at(date.toStdString(), time.toUtf8().constData()) + 59'000);
    // Counted first, so refused rows can be shown to store no record.
    const int before = count("SELECT COUNT(*) FROM attendance_records");
    const auto answer = clockIn(m_tokens[kBudi], northOf(kMainLat, kMainLon, metresAway, accuracy));
    QCOMPARE(answer.status, httpStatus);
    if (httpStatus != 201) {
        QCOMPARE(answer.code(), outcome);
        QCOMPARE(count("SELECT COUNT(*) FROM attendance_records"), before);
        return;
    }
    const json& r = answer.body["record"];
    QCOMPARE(q(r["status"]), outcome);
    QCOMPARE(q(r["localDate"]), date);
    QCOMPARE(r["score"].get<int>(), score);
    QCOMPARE(flagsOf(r["clockInFlags"]), flags);
    QCOMPARE(r["needsReview"].get<bool>(), needsReview);
    QCOMPARE(r["clockInGeofenceOk"].get<bool>(), metresAway <= 150);
    QCOMPARE(r["clockInAccuracyOk"].get<bool>(), accuracy <= 50);
    // The reported distance must match the metres moved north to within half a metre.
    QVERIFY(std::abs(r["clockInDistanceM"].get<double>() - metresAway) < 0.5);
    QVERIFY(r["clockInHasSelfie"].get<bool>());
    QVERIFY(r["clockOutAt"].is_null());
}

void AttendanceApiTest::clockInRefusesBadInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value"); // "<none>" leaves the field out
    QTest::addColumn<QString>("code");
    QTest::newRow("no latitude") << "latitude" << "<none>" << "VALIDATION";
    QTest::newRow("latitude in words") << "latitude" << "enam" << "VALIDATION";
    QTest::newRow("latitude past the pole") << "latitude" << "90.5" << "VALIDATION";
    QTest::newRow("longitude past the date line") << "longitude" << "-180.01" << "VALIDATION";
    QTest::newRow("accuracy zero") << "accuracyM" << "0" << "VALIDATION";
    QTest::newRow("accuracy not a number") << "accuracyM" << "NaN" << "VALIDATION";
    QTest::newRow("device time unreadable") << "deviceAt" << "kemarin" << "VALIDATION";
    QTest::newRow("key over 200 characters") << "idempotencyKey" << QString(201, 'k')
                                             << "VALIDATION";
    // offline is not in the built form, so setField appends it.
    QTest::newRow("offline not a flag") << "offline" << "mungkin" << "VALIDATION";
    // A well-formed 64-character hex checksum that does not match the photo gives
    // CHECKSUM_MISMATCH; a malformed one is a plain VALIDATION error.
    QTest::newRow("checksum of other bytes") << "photoChecksum" << QString(64, 'a')
                                             << "CHECKSUM_MISMATCH";
    QTest::newRow("checksum not hex") << "photoChecksum" << "abc" << "VALIDATION";
    QTest::newRow("selfie not a JPEG") << "selfie" << "bukan foto" << "VALIDATION";
    QTest::newRow("selfie over 2 MB") << "selfie" << "<big>" << "VALIDATION";
    QTest::newRow("selfie missing where required") << "selfie" << "<none>" << "VALIDATION";
}

void AttendanceApiTest::clockInRefusesBadInput()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, code);
    // Every row here is refused, so this morning is never used up by a record.
    m_f->clock.setMs(at("2024-06-18", "08:00"));
    const std::string photo = freshSelfie();
    auto items = clockForm({kMainLat, kMainLon, 10}, "", photo);
    std::string v = value.toStdString();
    // "<big>" becomes the real photo padded with zero bytes to 2 MiB + 1, or 2,097,153 bytes.
    if (v == "<big>") {
        v = photo;
        v.resize(2 * 1024 * 1024 + 1, '\0');
    }
    // Leaving out the selfie also leaves out its checksum, so the refusal concerns the missing
    // photo alone.
    if (field == "selfie" && v == "<none>")
        setField(items, "photoChecksum", "<none>");
    setField(items, field.toStdString(), v);
    // A replaced selfie gets a matching checksum, so these rows fail on the photo itself rather
    // than with CHECKSUM_MISMATCH.
    if (field == "selfie" && value != "<none>")
        setField(items, "photoChecksum", sha256Hex(v));

    const int records = count("SELECT COUNT(*) FROM attendance_records");
    const int photos = count("SELECT COUNT(*) FROM attendance_selfies");
    const auto answer = m_f->postMultipart("/api/attendance/clock-in", items, m_tokens[kBudi]);
    QCOMPARE(answer.status, 400);
    QCOMPARE(answer.code(), code);
    QVERIFY(!answer.text(json::json_pointer("/error/message")).isEmpty());
    QCOMPARE(count("SELECT COUNT(*) FROM attendance_records"), records);
    // A refusal stores neither a record nor a selfie.
    QCOMPARE(count("SELECT COUNT(*) FROM attendance_selfies"), photos);
}

void AttendanceApiTest::malformedBodiesAreRefused()
{
    m_f->clock.setMs(at("2024-06-18", "08:00"));
    const int records = count("SELECT COUNT(*) FROM attendance_records");
    // A multipart body cut off in the middle of a header.
    const auto broken = m_f->postTyped("/api/attendance/clock-in",
                                       "--batas\r\nContent-Disposition: form-data; nam",
                                       "multipart/form-data; boundary=batas", m_tokens[kBudi]);
    QCOMPARE(broken.status, 400);
    QVERIFY(!broken.text(json::json_pointer("/error/message")).isEmpty());
    // A JSON body with the right fields is still refused, since the clock-in is read from
    // multipart form data.
    const auto asJson = m_f->post("/api/attendance/clock-in",
                                  {{"latitude", kMainLat}, {"longitude", kMainLon}},
                                  m_tokens[kBudi]);
    QCOMPARE(asJson.status, 400);
    QCOMPARE(count("SELECT COUNT(*) FROM attendance_records"), records);
}

void AttendanceApiTest::idempotentReplays()
{
    m_f->clock.setMs(at("2024-06-03", "07:30"));
    const Fix fix{kMainLat, kMainLon, 12};
    const auto photo = freshSelfie();
    const auto first = m_f->postMultipart("/api/attendance/clock-in",
                                          clockForm(fix, "kunci-1", photo), m_tokens[kCashier]);
    QCOMPARE(first.status, 201);
    // The replay comes 90 seconds later with the same key and photo, and must answer byte for byte
    // like the first.
    m_f->clock.advanceMs(90'000);
    const auto again = m_f->postMultipart("/api/attendance/clock-in",
                                          clockForm(fix, "kunci-1", photo), m_tokens[kCashier]);
    QCOMPARE(again.status, 201);
    QCOMPARE(again.raw, first.raw);
    // Counts the records of the kCashier employee, found by display name, on one local day.
    const std::string day = "SELECT COUNT(*) FROM attendance_records r JOIN employees e ON"
                            " e.id = r.employee_id WHERE e.display_name = 'Dewi Lestari' AND"
                            " r.local_date = ";
    QCOMPARE(count(day + "'2024-06-03'"), 1);

    // A new key on a day that already has a clock-in is a conflict, not a second record.
    const auto second = clockIn(m_tokens[kCashier], fix, "kunci-2");
    // A different key on a day that already has a clock-in is refused as a conflict.
    QCOMPARE(second.status, 409);
    QCOMPARE(second.code(), QString("ALREADY_CLOCKED_IN"));
    // A key already spent on a clock-in cannot stand for a clock-out.
    const auto reused = m_f->postMultipart("/api/attendance/clock-out",
                                           clockForm(fix, "kunci-1", freshSelfie()),
                                           m_tokens[kCashier]);
    // A key spent on a clock-in is refused for a clock-out with 409.
    QCOMPARE(reused.status, 409);

    // Eight sends of one event at once: one record, one answer.
    m_f->clock.setMs(at("2024-06-04", "07:30"));
    // All eight senders post this same form, so they share one key and one photo.
    const auto items = clockForm(fix, "kunci-serentak", freshSelfie());
    constexpr int kSenders = 8;
    std::vector<std::thread> senders;
    std::vector<int> statuses(kSenders);
    std::vector<std::string> bodies(kSenders);
    for (int i = 0; i < kSenders; ++i) {
        senders.emplace_back([&, i] {
            // Each thread opens its own client to the fixture's port and writes only its own slot;
            // the results are checked only after every thread has joined.
            httplib::Client client("127.0.0.1", m_f->port());
            const auto r = client.Post("/api/attendance/clock-in",
                                       {{"Authorization", "Bearer " + m_tokens[kCashier]}}, items);
            statuses[i] = r ? r->status : 0;
            bodies[i] = r ? r->body : std::string();
        });
    }
    for (auto& t : senders)
        t.join();
    for (int i = 0; i < kSenders; ++i) {
        // All eight get 201 and the same body as the first sender, and the day holds a single
        // record.
        QCOMPARE(statuses[i], 201);
        QCOMPARE(bodies[i], bodies[0]);
    }
    QCOMPARE(count(day + "'2024-06-04'"), 1);
}

void AttendanceApiTest::offlineEventCountsAtDeviceTime()
{
    // Sent from the phone's queue at 10:00 for a clock-in made at 07:45.
    m_f->clock.setMs(at("2024-06-05", "10:00"));
    // Sent at 10:00 but marked offline, with a device time of 07:45.
    auto items = clockForm({kMainLat, kMainLon, 8}, "antrian-1", freshSelfie());
    setField(items, "deviceAt", isoUtc(at("2024-06-05", "07:45")));
    setField(items, "offline", "1");
    const auto answer = m_f->postMultipart("/api/attendance/clock-in", items,
                                           m_tokens[kSupervisor]);
    QCOMPARE(answer.status, 201);
    const json& r = answer.body["record"];
    // The record keeps the device time, so the clock-in is judged present. OFFLINE_SUBMISSION and
    // SUSPICIOUS_TIMESTAMP are both set and review is needed.
    QCOMPARE(q(r["clockInAt"]), QString::fromStdString(isoUtc(at("2024-06-05", "07:45"))));
    QCOMPARE(q(r["status"]), QString("present"));
    QCOMPARE(flagsOf(r["clockInFlags"]),
             (QStringList{"OFFLINE_SUBMISSION", "SUSPICIOUS_TIMESTAMP"}));
    QVERIFY(r["needsReview"].get<bool>());
}

void AttendanceApiTest::clockOutAndToday()
{
    const std::string& token = m_tokens[kAgus];
    m_f->clock.setMs(at("2024-06-03", "08:00"));
    // kAgus clocks in at the east branch pin.
    const auto in = clockIn(token, {kEastLat, kEastLon, 9});
    QCOMPARE(in.status, 201);
    const auto today = m_f->get("/api/attendance/today", token).body;
    QVERIFY(today["open"].get<bool>());
    QCOMPARE(today["record"]["id"], in.body["record"]["id"]);
    QCOMPARE(q(today["branch"]["name"]), QString("Cabang Timur"));
    QCOMPARE(q(today["branch"]["rule"]["workEndTime"]), QString("17:30"));
    QCOMPARE(q(today["evaluation"]["localDate"]), QString("2024-06-03"));
    QCOMPARE(q(today["evaluation"]["localTime"]), QString("08:00"));
    QCOMPARE(q(today["employee"]["status"]), QString("active"));
    // staleOpen is absent when the open record is the current day's.
    QVERIFY(!today.contains("staleOpen"));

    m_f->clock.setMs(at("2024-06-03", "17:40"));
    // 300 m north of the east pin is outside its radius. The clock-out is still saved, flagged and
    // sent for review.
    const auto out = m_f->postMultipart("/api/attendance/clock-out",
                                        clockForm(northOf(kEastLat, kEastLon, 300), "pulang-1",
                                                  freshSelfie()),
                                        token);
    QCOMPARE(out.status, 200);
    const json& r = out.body["record"];
    QCOMPARE(q(r["clockOutAt"]), QString::fromStdString(isoUtc(at("2024-06-03", "17:40"))));
    QCOMPARE(flagsOf(r["clockOutFlags"]), QStringList{"OUTSIDE_GEOFENCE"});
    QCOMPARE(r["clockOutGeofenceOk"].get<bool>(), false);
    QVERIFY(r["clockOutHasSelfie"].get<bool>());
    QVERIFY(r["needsReview"].get<bool>());

    const auto after = m_f->get("/api/attendance/today", token).body;
    // After clock-out, today's answer still returns the record but no longer as open, and a second
    // clock-out is refused with 409.
    QCOMPARE(after["open"].get<bool>(), false);
    QCOMPARE(after["record"]["id"], r["id"]);
    const auto twice = m_f->postMultipart("/api/attendance/clock-out",
                                          clockForm({kEastLat, kEastLon, 9}, "pulang-2",
                                                    freshSelfie()),
                                          token);
    QCOMPARE(twice.status, 409);
}

void AttendanceApiTest::staleOpenRecordGoesToSupervisor()
{
    // Sari left on the Thursday before the service's first day without clocking out.
    m_f->clock.setMs(at("2024-06-01", "07:10"));
    // The clock goes back before the days used above, and kSari's earlier record without a
    // clock-out is still open.
    const auto today = m_f->get("/api/attendance/today", m_tokens[kSari]).body;
    // The open record from two days before is reported as staleOpen and still counts as open.
    QCOMPARE(q(today["staleOpen"]["localDate"]), QString("2024-05-30"));
    QVERIFY(today["open"].get<bool>());
    const std::string id = today["record"]["id"].get<std::string>();
    const auto record = m_f->get("/api/attendance/records/" + id, m_tokens[kSupervisor]).body;
    QVERIFY(record["record"]["needsReview"].get<bool>());
    // The stale record is flagged REVIEW_REQUIRED.
    QVERIFY(flagsOf(record["record"]["clockInFlags"]).contains("REVIEW_REQUIRED"));
}

void AttendanceApiTest::preview()
{
    m_f->clock.setMs(at("2024-06-12", "09:00"));
    const std::string& token = m_tokens[kSari];
    // Without a position only the time is judged; 09:00 falls in the late window and is allowed.
    const auto plain = m_f->get("/api/attendance/preview", token);
    QCOMPARE(plain.status, 200);
    QCOMPARE(q(plain.body["evaluation"]["status"]), QString("late"));
    QCOMPARE(q(plain.body["evaluation"]["reason"]), QString("ok"));
    QVERIFY(plain.body["evaluation"]["allowed"].get<bool>());
    QVERIFY(plain.body["selfieRequired"].get<bool>());

    // 250 m north of the east pin is outside its radius, so the preview disallows the event with
    // reason outside_geofence.
    const Fix far = northOf(kEastLat, kEastLon, 250);
    const auto outside = m_f->get("/api/attendance/preview?latitude=" + text(far.latitude) +
                                      "&longitude=" + text(far.longitude) + "&accuracyM=8",
                                  token);
    QCOMPARE(outside.status, 200);
    QCOMPARE(outside.body["evaluation"]["allowed"].get<bool>(), false);
    QCOMPARE(q(outside.body["evaluation"]["reason"]), QString("outside_geofence"));
    QVERIFY(std::abs(outside.body["evaluation"]["distanceM"].get<double>() - 250) < 0.5);
    QCOMPARE(flagsOf(outside.body["evaluation"]["flags"]), QStringList{"OUTSIDE_GEOFENCE"});

    // Latitude and longitude without accuracyM are refused.
    QCOMPARE(m_f->get("/api/attendance/preview?latitude=1&longitude=2", token).status, 400);
    // An unknown branch id answers 404.
    QCOMPARE(m_f->get("/api/attendance/preview?branchId=lain", token).status, 404);
}

void AttendanceApiTest::markReviewed()
{
    // The first late record still needing review; whose record it is decides who reviews it.
    const std::string late = recordOf(m_tokens[kSupervisor], "needsReview=1&status=late&limit=500");
    QVERIFY(!late.empty());
    const auto detail = m_f->get("/api/attendance/records/" + late, m_tokens[kSupervisor]).body;
    // If the record belongs to the supervisor, the owner reviews it, because a supervisor cannot
    // review his own record, as the end of this case shows.
    const bool ownRecord = q(detail["record"]["employeeDisplayName"]) == "Rina Marlina";
    const std::string path = "/api/attendance/records/" + late + "/reviewed";

    // Staff cannot mark records reviewed.
    QCOMPARE(m_f->post(path, json::object(), m_tokens[kBudi]).status, 403);
    const std::string& reviewer = ownRecord ? m_tokens[kOwner] : m_tokens[kSupervisor];
    const auto done = m_f->post(path, json::object(), reviewer);
    QCOMPARE(done.status, 200);
    QVERIFY(flagsOf(done.body["record"]["clockInFlags"]).contains("LATE_REVIEWED"));
    QCOMPARE(done.body["record"]["needsReview"].get<bool>(), false);
    const auto review = m_f->get("/api/attendance/records?needsReview=1&limit=500",
                                 m_tokens[kSupervisor]);
    // The reviewed record drops out of the needs-review list.
    for (const auto& r : review.body["records"])
        QVERIFY(r["id"] != late);

    // A supervisor does not excuse his own lateness; the owner may.
    const std::string own = recordOf(m_tokens[kSupervisor],
                                     "needsReview=1&employeeId=" +
                                         m_f->get("/api/me", m_tokens[kSupervisor])
                                             .body["employee"]["id"]
                                             .get<std::string>());
    // The supervisor must have a record of his own still needing review.
    QVERIFY(!own.empty());
    const auto refused =
        m_f->post("/api/attendance/records/" + own + "/reviewed", json::object(),
                  m_tokens[kSupervisor]);
    QCOMPARE(refused.status, 403);
    // The owner may review the supervisor's record.
    QCOMPARE(m_f->post("/api/attendance/records/" + own + "/reviewed", json::object(),
                       m_tokens[kOwner])
                 .status,
             200);
}

void AttendanceApiTest::corrections()
{
    // Agus's record of 2024-05-29: he came late; the supervisor makes it a
    // day present and takes back the clock-out.
    const auto list = m_f->get("/api/attendance/records?from=2024-05-29&to=2024-05-29",
                               m_tokens[kAgus]);
    // The first record of kAgus on that day, as seen with his own token.
    const json before = list.body["records"][0];
    const std::string id = before["id"].get<std::string>();
    const std::string path = "/api/attendance/records/" + id + "/corrections";
    const int adjustments = count("SELECT COUNT(*) FROM attendance_adjustments");
    // The reason is trimmed, status and score are replaced, and a null clockOutAt removes the
    // clock-out together with its selfie.
    const auto saved = m_f->post(path,
                                 {{"reason", "  Sudah izin datang siang  "},
                                  {"status", "half_day"},
                                  {"score", 40},
                                  {"clockOutAt", nullptr}},
                                 m_tokens[kSupervisor]);
    QCOMPARE(saved.status, 200);
    const json& r = saved.body["record"];
    QCOMPARE(q(r["status"]), QString("half_day"));
    QCOMPARE(r["score"].get<int>(), 40);
    QVERIFY(r["clockOutAt"].is_null());
    QCOMPARE(r["clockOutHasSelfie"].get<bool>(), false);
    QCOMPARE(r["clockInAt"], before["clockInAt"]);
    // A correction clears the review mark and adds one adjustment row holding the values before
    // and after.
    QCOMPARE(r["needsReview"].get<bool>(), false);
    QCOMPARE(count("SELECT COUNT(*) FROM attendance_adjustments"), adjustments + 1);
    const json& a = saved.body["adjustments"].back();
    QCOMPARE(a["previous"]["status"], before["status"]);
    QCOMPARE(a["previous"]["clockOutAt"], before["clockOutAt"]);
    QVERIFY(a["next"]["clockOutAt"].is_null());
    QCOMPARE(q(a["reason"]), QString("Sudah izin datang siang"));
    QCOMPARE(q(a["actorDisplayName"]), QString("Rina Marlina"));
    // The removed clock-out's selfie is gone as well.
    QCOMPARE(m_f->get("/api/attendance/records/" + id + "/selfie?kind=clock_out",
                      m_tokens[kSupervisor])
                 .status,
             404);

    // Declaring GPS valid needs attendance.override: the owner has it.
    const std::string outside = recordOf(m_tokens[kBudi], "from=2024-05-30&to=2024-05-30");
    const json mark = {{"reason", "Parkir di seberang jalan"}, {"markGpsValid", true}};
    const std::string outsidePath = "/api/attendance/records/" + outside + "/corrections";
    // The supervisor is refused and the owner succeeds. The owner's correction adds GPS_OVERRIDE,
    // marks the geofence as passed and clears review.
    QCOMPARE(m_f->post(outsidePath, mark, m_tokens[kSupervisor]).status, 403);
    const auto overridden = m_f->post(outsidePath, mark, m_tokens[kOwner]);
    QCOMPARE(overridden.status, 200);
    QVERIFY(flagsOf(overridden.body["record"]["clockInFlags"]).contains("GPS_OVERRIDE"));
    QVERIFY(overridden.body["record"]["clockInGeofenceOk"].get<bool>());
    QCOMPARE(overridden.body["record"]["needsReview"].get<bool>(), false);
}

void AttendanceApiTest::correctionRefusals_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    // A reason with no change to apply is refused.
    QTest::newRow("reason only") << "supervisor" << R"({"reason":"cek ulang"})" << 400;
    // " ab " trims to two characters, too short for a reason.
    QTest::newRow("reason too short") << "supervisor" << R"({"reason":" ab ","score":90})" << 400;
    QTest::newRow("score above 100") << "supervisor" << R"({"reason":"salah","score":101})" << 400;
    QTest::newRow("unknown status") << "supervisor" << R"({"reason":"salah","status":"kabur"})"
                                    << 400;
    // A clock-in cannot be removed, moved to another day, or placed after the clock-out.
    QTest::newRow("clock-in removed") << "supervisor" << R"({"reason":"salah","clockInAt":null})"
                                      << 400;
    QTest::newRow("clock-in on another day")
        << "supervisor" << R"({"reason":"salah","clockInAt":"2024-05-20T01:00:00Z"})" << 400;
    QTest::newRow("clock-out before clock-in")
        << "supervisor" << R"({"reason":"salah","clockOutAt":"2024-05-28T00:00:00Z"})" << 400;
    // kBudi lacks the permission and gets 403; the supervisor's rows get 400.
    QTest::newRow("no correct permission") << "budi" << R"({"reason":"salah","score":90})" << 403;
}

void AttendanceApiTest::correctionRefusals()
{
    QFETCH(QString, who);
    QFETCH(QString, body);
    QFETCH(int, status);
    const std::string id = recordOf(m_tokens[kBudi], "from=2024-05-28&to=2024-05-28");
    // The full detail is read before the attempt; a refusal must leave it identical, adjustments
    // included.
    const auto before = m_f->get("/api/attendance/records/" + id, m_tokens[kSupervisor]).body;
    // postRaw sends each row's JSON text unchanged.
    const auto answer = m_f->postRaw("/api/attendance/records/" + id + "/corrections",
                                     body.toStdString(),
                                     m_tokens[who == "budi" ? kBudi : kSupervisor]);
    QCOMPARE(answer.status, status);
    QVERIFY(!answer.text(json::json_pointer("/error/message")).isEmpty());
    QCOMPARE(m_f->get("/api/attendance/records/" + id, m_tokens[kSupervisor]).body, before);
}

void AttendanceApiTest::otherOrganizationSeesNothing()
{
    const std::string record = recordOf(m_tokens[kSupervisor], "limit=1");
    const std::string branch =
        m_f->get("/api/branches", m_tokens[kSupervisor]).body["branches"][0]["id"];
    // A new user and business inside the same fixture.
    const std::string token = m_f->signUp("Wati Susanti", "wati@contoh.id");
    QCOMPARE(m_f->post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", kZone}}, token)
                 .status,
             201);
    const auto list = m_f->get("/api/attendance/records", token);
    QCOMPARE(list.status, 200);
    QVERIFY(list.body["records"].empty());
    QCOMPARE(list.body["counts"]["total"].get<int>(), 0);
    const std::string base = "/api/attendance/records/" + record;
    // Every route naming a demo record or branch answers 404 with a non-empty body that never
    // contains the demo business's name.
    for (const auto& answer :
         {m_f->get(base, token), m_f->get(base + "/selfie?kind=clock_in", token),
          m_f->post(base + "/reviewed", json::object(), token),
          m_f->post(base + "/corrections", {{"reason", "bukan milikmu"}, {"score", 1}}, token),
          m_f->get("/api/branches/" + branch, token),
          m_f->get("/api/attendance/preview?branchId=" + branch, token)}) {
        QCOMPARE(answer.status, 404);
        QVERIFY(!answer.raw.empty());
        QVERIFY(answer.raw.find("Bengkel") == std::string::npos);
    }
}


// The day's meal amount is kept on the record: the employee's own amount when
// he has one, the branch rule's otherwise.
void AttendanceApiTest::mealAmountIsTheEmployeesOwnWhenSet()
{
    const std::string owner = m_tokens[kOwner];
    // Every call at the day of the first clock-in, as the other cases do, so
    // the sessions read the same clock whatever ran before.
    m_f->clock.setMs(at("2024-06-25", "08:00"));
    json agus;
    const auto staff = m_f->get("/api/employees", owner);
    QVERIFY2(staff.status == 200, staff.raw.c_str());
    for (const auto& e : staff.body["employees"]) {
        if (e["email"] == kAgus)
            agus = e;
    }
    // kAgus is found by matching the email in the owner's employee list.
    QVERIFY(agus.is_object());
    const std::string path = "/api/employees/" + agus["id"].get<std::string>();
    const auto branch = m_f->get("/api/branches/" + agus["branch"]["id"].get<std::string>(), owner);
    QCOMPARE(branch.status, 200);
    const json& b = branch.body["branch"];
    const Fix atBranch{b["latitude"].get<double>(), b["longitude"].get<double>(), 10};
    const std::int64_t ruleAmount = b["rule"]["mealAllowanceAmount"].get<std::int64_t>();
    // The rule amount must differ from 22,000, or the two clock-ins below could not be told apart.
    QVERIFY(ruleAmount != 22'000);

    QCOMPARE(m_f->patch(path, {{"mealAllowanceAmount", 22'000}}, owner).status, 200);
    // With the employee's own amount set, that day's clock-in stores 22,000.
    m_f->clock.setMs(at("2024-06-25", "08:00"));
    const auto own = clockIn(m_tokens[kAgus], atBranch);
    QCOMPARE(own.status, 201);
    QCOMPARE(own.body["record"]["mealAllowanceAmount"].get<std::int64_t>(), std::int64_t(22'000));

    // Clearing the own amount with null returns the next day's clock-in to the branch rule's
    // amount.
    QCOMPARE(m_f->patch(path, {{"mealAllowanceAmount", nullptr}}, owner).status, 200);
    m_f->clock.setMs(at("2024-06-26", "08:00"));
    const auto fromBranch = clockIn(m_tokens[kAgus], atBranch);
    QCOMPARE(fromBranch.status, 201);
    QCOMPARE(fromBranch.body["record"]["mealAllowanceAmount"].get<std::int64_t>(), ruleAmount);
}

QTEST_APPLESS_MAIN(AttendanceApiTest)
#include "tst_attendance_api.moc"
