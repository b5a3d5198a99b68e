// The rules of attendance records as tables: labels and tones, the review
// label, hidden evidence, who may check or correct, the correction options,
// presets and body, adjustment texts, the record screen's rows and the list
// texts.
#include "core/shared_queries.h"
#include "features/attendance/attendance_feature.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "features/attendance/home_card_rules.h"
#include "features/attendance/own_attendance_rules.h"
#include "tests/shell/user_fixture.h"
#include "ui/shell/feature_registry.h"
#include "ui/shell/route_table.h"

#include <QJsonDocument>
#include <QtTest>

using namespace lumora;
using namespace lumora::attendance;
using lumora::shell::testing::makeUser;
using lumora::shell::testing::UserSpec;

// Registers these types with the meta-type system, which QTest::addColumn and QFETCH need before
// they can be used as table columns.
Q_DECLARE_METATYPE(QJsonObject)
Q_DECLARE_METATYPE(lumora::QuerySpec)
Q_DECLARE_METATYPE(QList<lumora::QuerySpec>)

namespace {

// The fixture user's employee id is "e-1".
const QString Own = QStringLiteral("e-1");
// The default record belongs to this other employee, so the fixture user is not its owner unless a
// row overrides employeeId with Own.
const QString Other = QStringLiteral("e-2");
// Asia/Jakarta is UTC+7, so the default record's 01:20Z clock-in shows as 08:20 and its 10:05Z
// clock-out as 17:05.
const QString Jakarta = QStringLiteral("Asia/Jakarta");

QJsonArray strings(const QStringList& values)
{
    return QJsonArray::fromStringList(values);
}

// A late clock-in of 5 Nov 2026 at 08:20 WIB, clocked out at 17:05, inside
// the geofence with a usable position.
QJsonObject record(const QJsonObject& overrides = {})
{
    // The base record that every case starts from. Its times are stored in UTC with milliseconds,
    // and both flag arrays are present, with NORMAL on clock-in and nothing on clock-out.
    QJsonObject r{
        {QStringLiteral("id"), QStringLiteral("att-1")},
        {QStringLiteral("employeeId"), Other},
        {QStringLiteral("employeeDisplayName"), QStringLiteral("Agus Pratama")},
        {QStringLiteral("branchId"), QStringLiteral("br-1")},
        {QStringLiteral("branchName"), QStringLiteral("Cabang Utama")},
        {QStringLiteral("localDate"), QStringLiteral("2026-11-05")},
        {QStringLiteral("status"), QStringLiteral("late")},
        {QStringLiteral("score"), 80},
        {QStringLiteral("mealEligible"), true},
        {QStringLiteral("mealAllowanceAmount"), 15000},
        {QStringLiteral("clockInAt"), QStringLiteral("2026-11-05T01:20:00.000Z")},
        {QStringLiteral("clockInLatitude"), -6.2},
        {QStringLiteral("clockInLongitude"), 106.8},
        {QStringLiteral("clockInAccuracyM"), 12.4},
        {QStringLiteral("clockInDistanceM"), 38.6},
        {QStringLiteral("clockInGeofenceOk"), true},
        {QStringLiteral("clockInAccuracyOk"), true},
        {QStringLiteral("clockInFlags"), strings({QStringLiteral("NORMAL")})},
        {QStringLiteral("clockOutAt"), QStringLiteral("2026-11-05T10:05:00.000Z")},
        {QStringLiteral("clockOutFlags"), QJsonArray()},
        {QStringLiteral("needsReview"), true},
    };
    // Overrides replace keys one by one. An override of JSON null keeps the key with a null value
    // rather than removing it, which the missing-fields rows rely on.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// Always sets both flag arrays, so a row that gives only clock-in flags also replaces the
// clock-out flags with an empty array.
QJsonObject flags(const QStringList& clockIn, const QStringList& clockOut = {})
{
    return {{QStringLiteral("clockInFlags"), strings(clockIn)},
            {QStringLiteral("clockOutFlags"), strings(clockOut)}};
}

// b's keys win over a's. a is taken by value, so the caller's object is left unchanged.
QJsonObject with(QJsonObject a, const QJsonObject& b)
{
    for (auto it = b.begin(); it != b.end(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

// Both attendance modules are enabled for every user built here, so only the permission list
// varies between rows. The fixture user's employee id is Own.
CurrentUser userWith(const QStringList& permissions)
{
    UserSpec wanted;
    wanted.permissions = permissions;
    wanted.modules = {QStringLiteral("attendance"), QStringLiteral("attendance_review")};
    return makeUser(wanted);
}

// The rule of the demo's main branch: on time until 08:00, late until 10:00,
// half a day until noon.
QJsonArray windows()
{
    // Each window maps a time span to a status, a score and meal eligibility.
    const auto window = [](const char* start, const char* end, const char* status, int score,
                           bool meal) {
        return QJsonObject{{QStringLiteral("start"), QLatin1String(start)},
                           {QStringLiteral("end"), QLatin1String(end)},
                           {QStringLiteral("status"), QLatin1String(status)},
                           {QStringLiteral("score"), score},
                           {QStringLiteral("mealEligible"), meal}};
    };
    // "late" appears in two windows, first with score 80 and meal, then with score 60 and no meal.
    // This tests which window wins and that duplicates are collapsed.
    return {window("06:00", "08:00", "present", 100, true),
            window("08:01", "09:00", "late", 80, true), window("09:01", "10:00", "late", 60, false),
            window("10:01", "12:00", "half_day", 50, false)};
}

// Collects the "key" of each row in order, so a comparison also checks the row order.
QStringList keysOf(const QVariantList& rows)
{
    QStringList keys;
    for (const QVariant& r : rows)
        keys << r.toMap().value(QStringLiteral("key")).toString();
    return keys;
}

// Returns the first row with the key, or an empty map, so looking up a missing row yields empty
// strings instead of failing.
QVariantMap rowOf(const QVariantList& rows, const QString& key)
{
    for (const QVariant& r : rows) {
        if (r.toMap().value(QStringLiteral("key")) == key)
            return r.toMap();
    }
    return {};
}

// QJsonObject keeps its keys sorted, so the compact text lists keys alphabetically. This is why
// the expected bodies are written in that order.
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// Table-driven tests for the attendance rules. Each _data slot's rows are fed to the slot of the
// same name without the suffix. The helpers above build records, users and windows for the rows.
class AttendanceRulesTest : public QObject
{
    Q_OBJECT

  private slots:
    void statusLabelsAndTones_data();
    void statusLabelsAndTones();
    void flagLabels_data();
    void flagLabels();
    void reviewLabel_data();
    void reviewLabel();
    void evidenceHidden_data();
    void evidenceHidden();
    void whoMayAct_data();
    void whoMayAct();
    void correctionStatusOptions_data();
    void correctionStatusOptions();
    void presets_data();
    void presets();
    void initialForm();
    void correctionBody_data();
    void correctionBody();
    void adjustmentDescription_data();
    void adjustmentDescription();
    void adjustmentDetails_data();
    void adjustmentDetails();
    void headings_data();
    void headings();
    void detailRowOrder_data();
    void detailRowOrder();
    void detailRowTexts();
    void listTexts_data();
    void listTexts();
    void reviewListLines_data();
    void reviewListLines();
    void loadErrors_data();
    void loadErrors();
    void todayCard_data();
    void todayCard();
    void homeCard_data();
    void homeCard();
    void historySections_data();
    void historySections();
    void historyRows();
    void cacheKeys_data();
    void cacheKeys();
    void invalidations();
    void routePrefetches_data();
    void routePrefetches();
};

// Each status has a label and a tone. Only absent, leave, sick, permission and holiday count as
// absences. Incomplete, review_required and rejected are not absences and share the neutral tone.
void AttendanceRulesTest::statusLabelsAndTones_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<bool>("absence");
    QTest::newRow("present") << "present"
                             << "Hadir"
                             << "success" << false;
    QTest::newRow("late") << "late"
                          << "Telat"
                          << "warning" << false;
    QTest::newRow("half day") << "half_day"
                              << "Setengah hari"
                              << "neutral" << false;
    QTest::newRow("absent") << "absent"
                            << "Alpa"
                            << "danger" << true;
    QTest::newRow("leave") << "leave"
                           << "Cuti"
                           << "primary" << true;
    QTest::newRow("sick") << "sick"
                          << "Sakit"
                          << "primary" << true;
    QTest::newRow("permission") << "permission"
                                << "Izin"
                                << "primary" << true;
    QTest::newRow("holiday") << "holiday"
                             << "Libur"
                             << "primary" << true;
    QTest::newRow("incomplete") << "incomplete"
                                << "Belum pulang"
                                << "neutral" << false;
    QTest::newRow("review required") << "review_required"
                                     << "Perlu dicek"
                                     << "neutral" << false;
    QTest::newRow("rejected") << "rejected"
                              << "Ditolak"
                              << "neutral" << false;
    // A status the rules do not know reads as rejected, with the same label, tone and non-absence.
    QTest::newRow("unknown reads rejected") << "archived"
                                            << "Ditolak"
                                            << "neutral" << false;
}

void AttendanceRulesTest::statusLabelsAndTones()
{
    QFETCH(QString, status);
    QFETCH(QString, label);
    QFETCH(QString, tone);
    QFETCH(bool, absence);
    QCOMPARE(statusLabel(status), label);
    QCOMPARE(statusTone(status), tone);
    QCOMPARE(isAbsenceStatus(status), absence);
}

// Every known flag code has its own label. An unknown code is shown as the raw code text.
void AttendanceRulesTest::flagLabels_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("label");
    QTest::newRow("normal") << "NORMAL"
                            << "Normal";
    QTest::newRow("low accuracy") << "LOW_GPS_ACCURACY"
                                  << "Akurasi GPS rendah";
    QTest::newRow("outside") << "OUTSIDE_GEOFENCE"
                             << "Di luar area cabang";
    QTest::newRow("offline") << "OFFLINE_SUBMISSION"
                             << "Dikirim saat offline";
    QTest::newRow("timestamp") << "SUSPICIOUS_TIMESTAMP"
                               << "Waktu perangkat mencurigakan";
    QTest::newRow("duplicate") << "DUPLICATE_ATTEMPT"
                               << "Percobaan ganda";
    QTest::newRow("review") << "REVIEW_REQUIRED"
                            << "Perlu dicek";
    QTest::newRow("generated absence") << "ABSENT_GENERATED"
                                       << "Alpa";
    QTest::newRow("late reviewed") << "LATE_REVIEWED"
                                   << "Sudah dicek";
    QTest::newRow("override") << "GPS_OVERRIDE"
                              << "GPS ditandai valid";
    QTest::newRow("coarse") << "BRANCH_COARSE"
                            << "GPS kasar";
    QTest::newRow("no pin") << "BRANCH_COORDS_MISSING"
                            << "Pin cabang kosong";
    QTest::newRow("unknown as it is") << "NEW_FLAG"
                                      << "NEW_FLAG";
}

void AttendanceRulesTest::flagLabels()
{
    QFETCH(QString, flag);
    QFETCH(QString, label);
    QCOMPARE(flagLabel(flag), label);
}

// The review label comes from the most telling flag across clock-in and clock-out together. The
// ranking is by flag, not by side: outside on clock-out still beats a clock-in timestamp flag.
// Without a telling flag (only NORMAL or REVIEW_REQUIRED), a late record reads "Telat". A present
// record falls back to the generic "Perlu dicek".
void AttendanceRulesTest::reviewLabel_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QString>("label");
    QTest::newRow("outside beats offline")
        << record(flags({"OFFLINE_SUBMISSION", "OUTSIDE_GEOFENCE"})) << "Di luar area cabang";
    QTest::newRow("clock-out flags count too")
        << record(flags({"NORMAL"}, {"LOW_GPS_ACCURACY"})) << "Akurasi GPS rendah";
    QTest::newRow("outside on clock-out beats timestamp on clock-in")
        << record(flags({"SUSPICIOUS_TIMESTAMP"}, {"OUTSIDE_GEOFENCE"})) << "Di luar area cabang";
    QTest::newRow("timestamp beats duplicate")
        << record(flags({"DUPLICATE_ATTEMPT", "SUSPICIOUS_TIMESTAMP"}))
        << "Waktu perangkat mencurigakan";
    QTest::newRow("coarse beats missing pin")
        << record(flags({"BRANCH_COORDS_MISSING", "BRANCH_COARSE"})) << "GPS kasar";
    QTest::newRow("missing pin") << record(flags({"BRANCH_COORDS_MISSING"})) << "Pin cabang kosong";
    QTest::newRow("late without telling flags")
        << record(flags({"NORMAL", "REVIEW_REQUIRED"})) << "Telat";
    QTest::newRow("present without telling flags")
        << record(with(flags({"NORMAL"}), {{QStringLiteral("status"), QStringLiteral("present")}}))
        << "Perlu dicek";
}

void AttendanceRulesTest::reviewLabel()
{
    QFETCH(QJsonObject, record);
    QFETCH(QString, label);
    QCOMPARE(attendance::reviewLabel(record), label);
}

// Evidence is hidden for absence statuses and for any record flagged ABSENT_GENERATED, even one
// whose status says present. It is also hidden when latitude, longitude and accuracy are all
// exactly zero. A nonzero accuracy keeps a 0,0 position visible, and null fields are not read as
// zeros.
void AttendanceRulesTest::evidenceHidden_data()
{
    const QJsonObject noPosition{{QStringLiteral("clockInLatitude"), 0},
                                 {QStringLiteral("clockInLongitude"), 0},
                                 {QStringLiteral("clockInAccuracyM"), 0}};
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("listTime");
    // listClockIn shows a dash only in the absence and generated-absence cases.
    QTest::newRow("a usable position") << record() << false << "08:20";
    QTest::newRow("absent") << record({{QStringLiteral("status"), QStringLiteral("absent")}})
                            << true << "–";
    QTest::newRow("holiday") << record({{QStringLiteral("status"), QStringLiteral("holiday")}})
                             << true << "–";
    QTest::newRow("generated absence whatever the status")
        << record(with(flags({"ABSENT_GENERATED"}),
                       {{QStringLiteral("status"), QStringLiteral("present")}}))
        << true << "–";
    // A missing position hides the evidence, yet the clock-in time of 08:20 is still listed.
    QTest::newRow("no position at all") << record(noPosition) << true << "08:20";
    QTest::newRow("position at 0,0 with an accuracy")
        << record(with(noPosition, {{QStringLiteral("clockInAccuracyM"), 5}})) << false << "08:20";
    QTest::newRow("missing fields are not zeros")
        << record({{QStringLiteral("clockInLatitude"), QJsonValue::Null},
                   {QStringLiteral("clockInLongitude"), QJsonValue::Null},
                   {QStringLiteral("clockInAccuracyM"), QJsonValue::Null}})
        << false << "08:20";
}

void AttendanceRulesTest::evidenceHidden()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, hidden);
    QFETCH(QString, listTime);
    QCOMPARE(attendance::evidenceHidden(record), hidden);
    QCOMPARE(listClockIn(record, Jakarta), listTime);
}

// The reviewer set holds review, correct and override together. Each row varies the permissions,
// the owner or the status to show which permission or fact each action depends on.
void AttendanceRulesTest::whoMayAct_data()
{
    const QStringList reviewer = {QStringLiteral("attendance.review"),
                                  QStringLiteral("attendance.correct"),
                                  QStringLiteral("attendance.override")};
    QTest::addColumn<QStringList>("permissions");
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<bool>("override");
    QTest::addColumn<bool>("markReviewed");

    QTest::newRow("reviewer on someone's late record")
        << reviewer << record() << true << true << true;
    // On the reviewer's own record, all three actions are refused.
    QTest::newRow("reviewer on his own record")
        << reviewer << record({{QStringLiteral("employeeId"), Own}}) << false << false << false;
    // role.manage lifts the own-record refusal for all three actions.
    QTest::newRow("role.manage lifts the own-record restriction")
        << (QStringList(reviewer) << QStringLiteral("role.manage"))
        << record({{QStringLiteral("employeeId"), Own}}) << true << true << true;
    // The LATE_REVIEWED flag blocks only marking; correcting and overriding stay allowed.
    QTest::newRow("already marked")
        << reviewer << record(flags({"NORMAL", "LATE_REVIEWED"})) << true << true << false;
    // Marking applies only to late records, so a present record cannot be marked even by a full
    // reviewer.
    QTest::newRow("only late records are marked")
        << reviewer << record({{QStringLiteral("status"), QStringLiteral("present")}}) << true
        << true << false;
    // Overriding GPS needs the correct permission as well as override, so override alone allows
    // neither.
    QTest::newRow("correct without override")
        << QStringList{QStringLiteral("attendance.correct")} << record() << true << false << false;
    QTest::newRow("override alone corrects nothing")
        << QStringList{QStringLiteral("attendance.override")} << record() << false << false
        << false;
    // Marking needs only the review permission, and review alone allows no correction.
    QTest::newRow("review alone") << QStringList{QStringLiteral("attendance.review")} << record()
                                  << false << false << true;
}

void AttendanceRulesTest::whoMayAct()
{
    QFETCH(QStringList, permissions);
    QFETCH(QJsonObject, record);
    QFETCH(bool, correct);
    QFETCH(bool, override);
    QFETCH(bool, markReviewed);
    const CurrentUser user = userWith(permissions);
    QCOMPARE(mayCorrect(record, user), correct);
    QCOMPARE(mayOverrideGps(record, user), override);
    QCOMPARE(mayMarkReviewed(record, user), markReviewed);
}

// The options start with each window's status in order of first appearance, with duplicates
// dropped, so "late" from two windows appears once. Then absent, leave and sick are added. Last
// comes the record's current status, if not already listed. For example, current "late" with only
// a half_day window gives half_day, absent, leave, sick, late.
void AttendanceRulesTest::correctionStatusOptions_data()
{
    const auto only = [](const char* status) {
        return QJsonArray{QJsonObject{{QStringLiteral("status"), QLatin1String(status)}}};
    };
    QTest::addColumn<QString>("current");
    QTest::addColumn<QJsonArray>("windows");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("all window statuses, in their order")
        << "late" << windows()
        << QStringList{"present", "late", "half_day", "absent", "leave", "sick"}
        << QStringList{"Hadir", "Telat", "Setengah hari", "Alpa", "Cuti", "Sakit"};
    QTest::newRow("only what the rule gives, then the current status")
        << "late" << only("half_day") << QStringList{"half_day", "absent", "leave", "sick", "late"}
        << QStringList{"Setengah hari", "Alpa", "Cuti", "Sakit", "Telat"};
    QTest::newRow("an absence already listed is not repeated")
        << "sick" << only("present") << QStringList{"present", "absent", "leave", "sick"}
        << QStringList{"Hadir", "Alpa", "Cuti", "Sakit"};
    // With no windows at all, only the fixed absences are listed, and the current holiday status
    // is added after them.
    QTest::newRow("holiday kept at the end")
        << "holiday" << QJsonArray() << QStringList{"absent", "leave", "sick", "holiday"}
        << QStringList{"Alpa", "Cuti", "Sakit", "Libur"};
}

// Each option is a map with "value" and "label". Comparing both lists checks that each label is
// statusLabel of its value.
void AttendanceRulesTest::correctionStatusOptions()
{
    QFETCH(QString, current);
    QFETCH(QJsonArray, windows);
    QFETCH(QStringList, values);
    QFETCH(QStringList, labels);
    QStringList gotValues;
    QStringList gotLabels;
    for (const QVariant& option : attendance::correctionStatusOptions(current, windows)) {
        gotValues << option.toMap().value(QStringLiteral("value")).toString();
        gotLabels << option.toMap().value(QStringLiteral("label")).toString();
    }
    QCOMPARE(gotValues, values);
    QCOMPARE(gotLabels, labels);
}

// Present, late and half_day take score and meal from the first window with that status, so late
// gets 80 with meal, not 60. Absent, leave and sick always preset 0 with no meal, even without
// windows. Present without a matching window, and holiday in any case, give no preset, leaving the
// form's values as they were.
void AttendanceRulesTest::presets_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QJsonArray>("windows");
    QTest::addColumn<bool>("presets");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("meal");
    QTest::newRow("present from its window") << "present" << windows() << true << 100 << true;
    QTest::newRow("late from the first late window") << "late" << windows() << true << 80 << true;
    QTest::newRow("half day") << "half_day" << windows() << true << 50 << false;
    QTest::newRow("absent") << "absent" << windows() << true << 0 << false;
    QTest::newRow("leave") << "leave" << windows() << true << 0 << false;
    QTest::newRow("sick") << "sick" << QJsonArray() << true << 0 << false;
    QTest::newRow("present without a window leaves them")
        << "present" << QJsonArray() << false << 0 << false;
    QTest::newRow("holiday leaves them") << "holiday" << windows() << false << 0 << false;
}

void AttendanceRulesTest::presets()
{
    QFETCH(QString, status);
    QFETCH(QJsonArray, windows);
    QFETCH(bool, presets);
    QFETCH(int, score);
    QFETCH(bool, meal);
    const std::optional<Preset> preset = presetFor(status, windows);
    QCOMPARE(preset.has_value(), presets);
    // The preset is compared as a whole, which relies on Preset having operator==.
    if (preset)
        QCOMPARE(*preset, (Preset{score, meal}));
}

// Asia/Jayapura is UTC+9. The 01:20Z clock-in becomes 10:20, and the 18:10Z clock-out becomes
// 03:10 on the next local day. Because the form holds the full local date and time, the later date
// is kept. The score becomes text and the meal flag is copied.
void AttendanceRulesTest::initialForm()
{
    // A clock-out after midnight stays on its own day; no clock-out is empty.
    const QJsonObject late =
        record({{QStringLiteral("clockOutAt"), QStringLiteral("2026-11-05T18:10:00Z")}});
    CorrectionForm expected;
    expected.status = QStringLiteral("late");
    expected.scoreText = QStringLiteral("80");
    expected.mealEligible = true;
    expected.clockIn = QStringLiteral("2026-11-05T10:20");
    expected.clockOut = QStringLiteral("2026-11-06T03:10");
    QCOMPARE(initialCorrectionForm(late, QStringLiteral("Asia/Jayapura")), expected);

    const QJsonObject open = record({{QStringLiteral("clockOutAt"), QJsonValue::Null}});
    // A null clock-out gives an empty clock-out text, while the clock-in is still filled in the
    // given zone.
    QCOMPARE(initialCorrectionForm(open, Jakarta).clockOut, QString());
    QCOMPARE(initialCorrectionForm(open, Jakarta).clockIn, QStringLiteral("2026-11-05T08:20"));
}

// Rows type edits over the initial form and expect an error message with its field, or the request
// body. Checks run in a fixed order: the trimmed reason needs at least 3 letters, then the score
// must be a whole number from 0 to 100. Then the form is compared with the initial form, and
// nothing changed gives "Tidak ada perubahan.". The body holds only the changed fields plus the
// trimmed reason.
void AttendanceRulesTest::correctionBody_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QVariantMap>("edits"); // CorrectionForm fields typed over the initial form
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("body");

    const QString ok = QStringLiteral("Cek CCTV");
    // Every row gets a valid reason unless it sets its own, so each row isolates one rule.
    const auto edits = [&](QVariantMap m) {
        if (!m.contains(QStringLiteral("reason")))
            m.insert(QStringLiteral("reason"), ok);
        return m;
    };
    const QJsonObject open = record({{QStringLiteral("clockOutAt"), QJsonValue::Null}});

    // "  ab  " trims to two letters, below the minimum, and the status change alongside it is not
    // sent.
    QTest::newRow("reason of two letters after trimming")
        << Jakarta << record() << edits({{"reason", "  ab  "}, {"status", "present"}})
        << "Minimal 3 huruf"
        << "reason"
        << "";
    // Both the reason and the score are invalid, but the reason is reported because it is checked
    // first.
    QTest::newRow("reason checked before the score")
        << Jakarta << record() << edits({{"reason", ""}, {"scoreText", "abc"}}) << "Minimal 3 huruf"
        << "reason"
        << "";
    QTest::newRow("score not a number")
        << Jakarta << record() << edits({{"scoreText", "8O"}}) << "Gagal menyimpan koreksi."
        << "score"
        << "";
    QTest::newRow("score above 100")
        << Jakarta << record() << edits({{"scoreText", "101"}}) << "Gagal menyimpan koreksi."
        << "score"
        << "";
    QTest::newRow("negative score")
        << Jakarta << record() << edits({{"scoreText", "-5"}}) << "Gagal menyimpan koreksi."
        << "score"
        << "";
    QTest::newRow("fractional score")
        << Jakarta << record() << edits({{"scoreText", "80.5"}}) << "Gagal menyimpan koreksi."
        << "score"
        << "";
    QTest::newRow("empty score") << Jakarta << record() << edits({{"scoreText", " "}})
                                 << "Gagal menyimpan koreksi."
                                 << "score"
                                 << "";
    QTest::newRow("only the reason") << Jakarta << record() << edits({}) << "Tidak ada perubahan."
                                     << ""
                                     << "";
    // " 080 " is trimmed and parsed to 80, equal to the record's score, so it is not a change.
    QTest::newRow("the same score written differently")
        << Jakarta << record() << edits({{"scoreText", " 080 "}}) << "Tidak ada perubahan."
        << ""
        << "";
    // The reason's surrounding spaces are trimmed in the body. Score 0 is sent as a number, and
    // each changed field appears under its request name.
    QTest::newRow("status, score and meal as changed, reason trimmed")
        << Jakarta << record()
        << edits({{"reason", "  Izin dokter "},
                  {"status", "sick"},
                  {"scoreText", "0"},
                  {"mealEligible", false}})
        << ""
        << ""
        << R"({"mealEligible":false,"reason":"Izin dokter","score":0,"status":"sick"})";
    QTest::newRow("score 100 and 0 are the bounds")
        << Jakarta << record() << edits({{"scoreText", "100"}}) << ""
        << ""
        << R"({"reason":"Cek CCTV","score":100})";
    // 07:52 in Jakarta is 00:52Z, and 07:52 in Jayapura is 22:52Z the day before. Times typed in
    // the form are read in the zone passed in and sent as UTC with milliseconds.
    QTest::newRow("new clock-in in the record's zone")
        << Jakarta << record() << edits({{"clockIn", "2026-11-05T07:52"}}) << ""
        << ""
        << R"({"clockInAt":"2026-11-05T00:52:00.000Z","reason":"Cek CCTV"})";
    QTest::newRow("clock-in in Jayapura")
        << "Asia/Jayapura" << record() << edits({{"clockIn", "2026-11-05T07:52"}}) << ""
        << ""
        << R"({"clockInAt":"2026-11-04T22:52:00.000Z","reason":"Cek CCTV"})";
    // A cleared clock-in is not sent at all, unlike a cleared clock-out, which sends null.
    QTest::newRow("cleared clock-in is not sent")
        << Jakarta << record() << edits({{"clockIn", ""}}) << "Tidak ada perubahan."
        << ""
        << "";
    // A clock-in with month 13 cannot be parsed and is left out without an error, so only the meal
    // change is sent.
    QTest::newRow("unreadable clock-in is not sent")
        << Jakarta << record() << edits({{"clockIn", "2026-13-05T07:52"}, {"mealEligible", false}})
        << ""
        << ""
        << R"({"mealEligible":false,"reason":"Cek CCTV"})";
    // A clock-out of only spaces counts as cleared and is sent as null to remove it.
    QTest::newRow("cleared clock-out removes it")
        << Jakarta << record() << edits({{"clockOut", "  "}}) << ""
        << ""
        << R"({"clockOutAt":null,"reason":"Cek CCTV"})";
    // The open record's initial clock-out is empty. Typing 17:00 Jakarta adds it as 10:00Z.
    QTest::newRow("clock-out added to an open day")
        << Jakarta << open << edits({{"clockOut", "2026-11-05T17:00"}}) << ""
        << ""
        << R"({"clockOutAt":"2026-11-05T10:00:00.000Z","reason":"Cek CCTV"})";
    QTest::newRow("an open day left open")
        << Jakarta << open << edits({{"clockOut", ""}}) << "Tidak ada perubahan."
        << ""
        << "";
    // An hour of 25 makes the clock-out unreadable. Unlike clock-in, this is an error on the
    // clockOut field, and no body is built.
    QTest::newRow("unreadable clock-out sends nothing")
        << Jakarta << record() << edits({{"clockOut", "2026-11-05T25:00"}, {"status", "present"}})
        << "Gagal menyimpan koreksi."
        << "clockOut"
        << "";
    QTest::newRow("GPS marked valid")
        << Jakarta << record() << edits({{"markGpsValid", true}}) << ""
        << ""
        << R"({"markGpsValid":true,"reason":"Cek CCTV"})";
}

// Each edit key is copied onto the matching form field. An unknown key fails the row, so a
// misspelt column entry cannot pass silently as "no change".
void AttendanceRulesTest::correctionBody()
{
    QFETCH(QString, zone);
    QFETCH(QJsonObject, record);
    QFETCH(QVariantMap, edits);
    QFETCH(QString, error);
    QFETCH(QString, field);
    QFETCH(QString, body);

    const CorrectionForm initial = initialCorrectionForm(record, zone);
    CorrectionForm form = initial;
    for (auto it = edits.begin(); it != edits.end(); ++it) {
        const QString name = it.key();
        if (name == u"status")
            form.status = it.value().toString();
        else if (name == u"scoreText")
            form.scoreText = it.value().toString();
        else if (name == u"mealEligible")
            form.mealEligible = it.value().toBool();
        else if (name == u"clockIn")
            form.clockIn = it.value().toString();
        else if (name == u"clockOut")
            form.clockOut = it.value().toString();
        else if (name == u"markGpsValid")
            form.markGpsValid = it.value().toBool();
        else if (name == u"reason")
            form.reason = it.value().toString();
        else
            QFAIL(qPrintable(QStringLiteral("unknown field ") + name));
    }
    // The initial form is passed alongside the edited one, so the request can be built from the
    // differences against it.
    const CorrectionRequest request = correctionRequest(record, initial, form, zone);
    QCOMPARE(request.error ? request.error->message : QString(), error);
    // Every rejected form is reported with status 400, the name of the offending field and an
    // empty body. Only accepted forms are compared by their compact JSON.
    if (request.error) {
        QCOMPARE(request.error->status, 400);
        QCOMPARE(request.field, field);
        QVERIFY(request.body.isEmpty());
    } else {
        QCOMPARE(compact(request.body), body);
    }
}

// Previous and next snapshots are compared, and one change is described. Clock times are shown in
// the given zone and compared as instants. Only the new meal eligibility is named. A check that
// turns true on either side reads "GPS ditandai valid", and no difference at all reads "Koreksi".
void AttendanceRulesTest::adjustmentDescription_data()
{
    const QJsonObject snapshot{
        {QStringLiteral("status"), QStringLiteral("late")},
        {QStringLiteral("clockInAt"), QStringLiteral("2026-11-05T01:20:00.000Z")},
        {QStringLiteral("clockOutAt"), QStringLiteral("2026-11-05T10:05:00.000Z")},
        {QStringLiteral("mealEligible"), true},
        {QStringLiteral("score"), 80},
        {QStringLiteral("clockInGeofenceOk"), false},
        {QStringLiteral("clockInAccuracyOk"), true},
        {QStringLiteral("clockOutGeofenceOk"), QJsonValue::Null},
        {QStringLiteral("clockOutAccuracyOk"), QJsonValue::Null},
    };
    // Builds an adjustment whose next snapshot is the previous one with the given keys replaced.
    const auto change = [&](const QJsonObject& next) {
        return QJsonObject{{QStringLiteral("previous"), snapshot},
                           {QStringLiteral("next"), with(snapshot, next)}};
    };
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QJsonObject>("adjustment");
    QTest::addColumn<QString>("text");
    // Both status and score change, but only the status change is described.
    QTest::newRow("status first, even with a score")
        << Jakarta
        << change({{QStringLiteral("status"), QStringLiteral("present")},
                   {QStringLiteral("score"), 100}})
        << "Status Telat → Hadir";
    // Asia/Makassar is UTC+8: 01:20Z shows as 09:20 and 00:00Z as 08:00.
    QTest::newRow("clock-in in the record's zone")
        << QStringLiteral("Asia/Makassar")
        << change({{QStringLiteral("clockInAt"), QStringLiteral("2026-11-05T00:00:00Z")}})
        << "Jam masuk 09:20 → 08:00";
    // 01:20:00Z without milliseconds is the same instant as the stored value, so the clock-in is
    // not a change and the score is described instead.
    QTest::newRow("the same instant written otherwise is no change")
        << Jakarta
        << change({{QStringLiteral("clockInAt"), QStringLiteral("2026-11-05T01:20:00Z")},
                   {QStringLiteral("score"), 90}})
        << "Skor 80 → 90";
    // A removed clock-out shows a dash as its new value.
    QTest::newRow("clock-out removed")
        << Jakarta << change({{QStringLiteral("clockOutAt"), QJsonValue::Null}})
        << "Jam pulang 17:05 → –";
    QTest::newRow("meal taken away") << Jakarta << change({{QStringLiteral("mealEligible"), false}})
                                     << "Uang makan: tidak berhak";
    QTest::newRow("meal granted") << Jakarta
                                  << QJsonObject{{QStringLiteral("previous"),
                                                  with(snapshot,
                                                       {{QStringLiteral("mealEligible"), false}})},
                                                 {QStringLiteral("next"), snapshot}}
                                  << "Uang makan: berhak";
    QTest::newRow("score") << Jakarta << change({{QStringLiteral("score"), 60}}) << "Skor 80 → 60";
    QTest::newRow("a verdict turned valid")
        << Jakarta << change({{QStringLiteral("clockInGeofenceOk"), true}}) << "GPS ditandai valid";
    QTest::newRow("clock-out verdict")
        << Jakarta << change({{QStringLiteral("clockOutAccuracyOk"), true}})
        << "GPS ditandai valid";
    QTest::newRow("nothing to tell") << Jakarta << change({}) << "Koreksi";
}

void AttendanceRulesTest::adjustmentDescription()
{
    QFETCH(QString, zone);
    QFETCH(QJsonObject, adjustment);
    QFETCH(QString, text);
    QCOMPARE(attendance::adjustmentDescription(adjustment, zone), text);
}

// Details join three parts with " · ": the actor's display name (or the user id when the name is
// null), the local day and time, and the reason with its outer spaces trimmed. 23:30Z plus 7 hours
// is 06:30 on the next day in Jakarta, and the month uses the Indonesian abbreviation.
void AttendanceRulesTest::adjustmentDetails_data()
{
    const QJsonObject base{
        {QStringLiteral("actorDisplayName"), QStringLiteral("Sari Wulandari")},
        {QStringLiteral("actorUserId"), QStringLiteral("u-9")},
        {QStringLiteral("createdAt"), QStringLiteral("2026-08-17T23:30:00.000Z")},
        {QStringLiteral("reason"), QStringLiteral(" Lupa absen ")}};
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QJsonObject>("adjustment");
    QTest::addColumn<QString>("text");
    QTest::newRow("actor, local day and time, reason")
        << Jakarta << base << "Sari Wulandari · 18 Agt 06:30 · Lupa absen";
    QTest::newRow("user id without a name")
        << Jakarta << with(base, {{QStringLiteral("actorDisplayName"), QJsonValue::Null}})
        << "u-9 · 18 Agt 06:30 · Lupa absen";
    // Without a zone the device's (UTC here) and the full timestamp.
    QTest::newRow("zone unknown") << "" << base
                                  << "Sari Wulandari · 17 Agt 2026 23:30 · Lupa absen";
    QTest::newRow("zone not in the database")
        << "Mars/Olympus" << base << "Sari Wulandari · 17 Agt 2026 23:30 · Lupa absen";
}

void AttendanceRulesTest::adjustmentDetails()
{
    QFETCH(QString, zone);
    QFETCH(QJsonObject, adjustment);
    QFETCH(QString, text);
    QCOMPARE(attendance::adjustmentDetails(adjustment, zone), text);
}

// On one's own record, the title is the long weekday with day and month, the subtitle is empty,
// and the pill is shown only while the record needs review. On someone else's record, the title is
// the display name and the subtitle a short weekday date. Once settled, the pill shows the status
// label and tone.
void AttendanceRulesTest::headings_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QStringList>("heading"); // title, subtitle, pill, tone
    QTest::newRow("own, waiting for review")
        << record() << true << QStringList{"Kamis, 5 Nov", "", "Perlu dicek", "warning"};
    QTest::newRow("own, settled: no pill") << record({{QStringLiteral("needsReview"), false}})
                                           << true << QStringList{"Kamis, 5 Nov", "", "", ""};
    QTest::newRow("someone's, waiting for review")
        << record() << false << QStringList{"Agus Pratama", "Kam, 5 Nov", "Perlu dicek", "warning"};
    QTest::newRow("someone's, settled: the status")
        << record({{QStringLiteral("needsReview"), false},
                   {QStringLiteral("status"), QStringLiteral("absent")}})
        << false << QStringList{"Agus Pratama", "Kam, 5 Nov", "Alpa", "danger"};
}

void AttendanceRulesTest::headings()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, own);
    QFETCH(QStringList, heading);
    const Heading h = recordHeading(record, own);
    QCOMPARE((QStringList{h.title, h.subtitle, h.pillLabel, h.pillTone}), heading);
}

// Own records always start with status and branch. Someone else's records list status only when
// showStatus is set, and put location first. Absences drop the distance and accuracy rows. A null
// distance and an empty flag list each remove their row.
void AttendanceRulesTest::detailRowOrder_data()
{
    const QJsonObject absent{{QStringLiteral("status"), QStringLiteral("absent")}};
    const QJsonObject noDistance{{QStringLiteral("clockInDistanceM"), QJsonValue::Null},
                                 {QStringLiteral("clockInFlags"), QJsonArray()}};
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("showStatus");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("own") << record() << true << false
                         << QStringList{"status",   "branch",   "distance", "meal",
                                        "location", "accuracy", "score",    "flags"};
    // For an own absence, location moves ahead of meal once distance is gone.
    QTest::newRow("own, absent") << record(absent) << true << false
                                 << QStringList{"status", "branch", "location",
                                                "meal",   "score",  "flags"};
    QTest::newRow("someone's, for a reviewer who cannot correct")
        << record() << false << true << QStringList{"status", "location", "distance", "accuracy",
                                                    "meal",   "branch",   "score",    "flags"};
    QTest::newRow("someone's, for a corrector")
        << record() << false << false
        << QStringList{"location", "distance", "accuracy", "meal", "branch", "score", "flags"};
    QTest::newRow("someone's absence")
        << record(absent) << false << false
        << QStringList{"location", "meal", "branch", "score", "flags"};
    QTest::newRow("no distance and no flags")
        << record(noDistance) << false << false
        << QStringList{"location", "accuracy", "meal", "branch", "score"};
}

void AttendanceRulesTest::detailRowOrder()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, own);
    QFETCH(bool, showStatus);
    QFETCH(QStringList, keys);
    QCOMPARE(keysOf(detailRows(record, own, showStatus)), keys);
}

void AttendanceRulesTest::detailRowTexts()
{
    // A doubtful clock-in: outside, a poor fix, flags on both ends.
    const QJsonObject doubtful = record(with(
        flags({"OUTSIDE_GEOFENCE", "LOW_GPS_ACCURACY"}, {"LOW_GPS_ACCURACY", "OFFLINE_SUBMISSION"}),
        {{QStringLiteral("clockInGeofenceOk"), false},
         {QStringLiteral("clockInAccuracyOk"), false},
         {QStringLiteral("clockInAccuracyM"), 87.5},
         {QStringLiteral("clockInDistanceM"), 1234.4}}));
    // showStatus is set, so the status row is present and marked to show as a pill.
    const QVariantList other = detailRows(doubtful, false, true);
    const auto value = [](const QVariantList& rows, const char* key) {
        return rowOf(rows, QLatin1String(key)).value(QStringLiteral("value")).toString();
    };
    QCOMPARE(value(other, "location"), QStringLiteral("Di luar area cabang"));
    QCOMPARE(rowOf(other, QStringLiteral("location")).value(QStringLiteral("tone")).toString(),
             QStringLiteral("warning"));
    QCOMPARE(rowOf(other, QStringLiteral("distance")).value(QStringLiteral("label")).toString(),
             QStringLiteral("Jarak"));
    QCOMPARE(value(other, "distance"), QStringLiteral("1234 m"));
    QCOMPARE(value(other, "accuracy"), QStringLiteral("88 m"));
    QCOMPARE(rowOf(other, QStringLiteral("accuracy")).value(QStringLiteral("note")).toString(),
             QStringLiteral("Akurasi terlalu rendah"));
    QCOMPARE(value(other, "meal"), QStringLiteral("Rp15.000"));
    QCOMPARE(value(other, "score"), QStringLiteral("80"));
    QCOMPARE(value(other, "flags"),
             QStringLiteral("Di luar area cabang, Akurasi GPS rendah, Dikirim saat offline"));
    QCOMPARE(value(other, "status"), QStringLiteral("Telat"));
    QVERIFY(rowOf(other, QStringLiteral("status")).value(QStringLiteral("pill")).toBool());

    // The own record has no meal eligibility, so the meal row reads "Tidak berhak" instead of the
    // amount. The distance label is the longer own-view wording, and a passing accuracy check
    // leaves the note empty.
    const QVariantList own =
        detailRows(record({{QStringLiteral("mealEligible"), false}}), true, false);
    QCOMPARE(rowOf(own, QStringLiteral("distance")).value(QStringLiteral("label")).toString(),
             QStringLiteral("Jarak ke cabang"));
    QCOMPARE(value(own, "distance"), QStringLiteral("39 m"));
    QCOMPARE(value(own, "location"), QStringLiteral("Di dalam area cabang"));
    QCOMPARE(rowOf(own, QStringLiteral("accuracy")).value(QStringLiteral("note")).toString(),
             QString());
    QCOMPARE(value(own, "meal"), QStringLiteral("Tidak berhak"));
    QCOMPARE(value(own, "branch"), QStringLiteral("Cabang Utama"));

    // Sick is an absence, so the location row gives the notice that GPS is hidden instead of a
    // verdict.
    const QVariantList absent =
        detailRows(record({{QStringLiteral("status"), QStringLiteral("sick")}}), false, false);
    QCOMPARE(value(absent, "location"), QStringLiteral("GPS tidak ditampilkan untuk status ini."));
}

// The history subtitle is "in – out" in the given zone, or the clock-in alone when the day is
// still open. 18:10Z is 01:10 on the next day in Jakarta, so the clock-out then carries its day
// and month. Absences and generated absences show a dash.
void AttendanceRulesTest::listTexts_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("history");
    QTest::newRow("in and out") << record() << Jakarta << "08:20 – 17:05";
    QTest::newRow("still open") << record({{QStringLiteral("clockOutAt"), QJsonValue::Null}})
                                << Jakarta << "08:20";
    QTest::newRow("out after midnight")
        << record({{QStringLiteral("clockOutAt"), QStringLiteral("2026-11-05T18:10:00Z")}})
        << Jakarta << "08:20 – 6 Nov 01:10";
    QTest::newRow("in another zone")
        << record() << QStringLiteral("Asia/Jayapura") << "10:20 – 19:05";
    QTest::newRow("leave") << record({{QStringLiteral("status"), QStringLiteral("leave")}})
                           << Jakarta << "–";
    QTest::newRow("generated absence") << record(flags({"ABSENT_GENERATED"})) << Jakarta << "–";
}

void AttendanceRulesTest::listTexts()
{
    QFETCH(QJsonObject, record);
    QFETCH(QString, zone);
    QFETCH(QString, history);
    QCOMPARE(historySubtitle(record, zone), history);
}

// The search is trimmed and compared without regard to case against the display name, and a blank
// search matches everything. The empty text depends on whether a search is active. Only when the
// received list itself is empty is it always the no-records text. The "showing" line appears only
// without a search and when fewer rows were received than exist.
void AttendanceRulesTest::reviewListLines_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("matches");  // against "Agus Pratama"
    QTest::addColumn<QString>("empty"); // when nothing is left of a non-empty list
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("showing");
    QTest::newRow("no search, more on the service")
        << "" << true << "Tidak ada catatan yang perlu ditinjau." << 200 << 250
        << "Menampilkan 200 dari 250";
    QTest::newRow("no search, everything received")
        << " " << true << "Tidak ada catatan yang perlu ditinjau." << 12 << 12 << "";
    QTest::newRow("search ignores case and spaces")
        << "  PRAT " << true << "Tidak ada yang cocok." << 200 << 250 << "";
    QTest::newRow("search without a match")
        << "budi" << false << "Tidak ada yang cocok." << 3 << 3 << "";
}

void AttendanceRulesTest::reviewListLines()
{
    QFETCH(QString, search);
    QFETCH(bool, matches);
    QFETCH(QString, empty);
    QFETCH(int, shown);
    QFETCH(int, total);
    QFETCH(QString, showing);
    QCOMPARE(searchMatches(record(), search), matches);
    QCOMPARE(reviewEmptyText(search, true), empty);
    QCOMPARE(reviewEmptyText(search, false),
             QStringLiteral("Tidak ada catatan yang perlu ditinjau."));
    QCOMPARE(showingLine(search, shown, total), showing);
}

// Network errors are those with status 0 flagged as network, status 503, or a message containing
// "OFFLINE" or "Failed to fetch", whatever their status. 404 and 403 each have their own text, and
// any other refusal gets the generic reload text.
void AttendanceRulesTest::loadErrors_data()
{
    const auto error = [](int status, const char* message = "", bool network = false) {
        return QVariantMap{{QStringLiteral("code"), QStringLiteral("X")},
                           {QStringLiteral("message"), QLatin1String(message)},
                           {QStringLiteral("status"), status},
                           {QStringLiteral("network"), network}};
    };
    QTest::addColumn<QVariantMap>("error");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("text");
    QTest::newRow("not found") << error(404) << false << "Catatan tidak ditemukan.";
    QTest::newRow("forbidden") << error(403) << false << "Tidak punya izin.";
    QTest::newRow("other refusal")
        << error(400) << false << "Tampilan ini gagal dimuat. Coba buka ulang halaman.";
    QTest::newRow("no answer") << error(0, "", true) << true << "Belum terhubung";
    QTest::newRow("service down") << error(503) << true << "Belum terhubung";
    QTest::newRow("platform says offline")
        << error(400, "Device is OFFLINE") << true << "Belum terhubung";
    QTest::newRow("fetch failed") << error(418, "TypeError: Failed to fetch") << true
                                  << "Belum terhubung";
}

void AttendanceRulesTest::loadErrors()
{
    QFETCH(QVariantMap, error);
    QFETCH(bool, network);
    QFETCH(QString, text);
    QCOMPARE(isNetworkTypeError(error), network);
    QCOMPARE(recordLoadErrorText(error), text);
}

namespace {

// Today's answer for an employee of the main branch on Thursday 5 Nov 2026.
QJsonObject today(const QJsonObject& record, bool open, const QJsonObject& extra = {})
{
    // The windows are out of order and mix HH:mm with HH:mm:ss, yet the expected hours are
    // 06:30–12:00. That is the earliest start and the latest end, written without seconds.
    const QJsonArray windows{QJsonObject{{QStringLiteral("start"), QStringLiteral("07:00:00")},
                                         {QStringLiteral("end"), QStringLiteral("09:00")}},
                             QJsonObject{{QStringLiteral("start"), QStringLiteral("06:30")},
                                         {QStringLiteral("end"), QStringLiteral("12:00:00")}}};
    // The branch's zone is Asia/Makassar (UTC+8), unlike the Jakarta zone the inputs give for the
    // organization. An empty record becomes a JSON null.
    QJsonObject answer{
        {QStringLiteral("evaluation"),
         QJsonObject{{QStringLiteral("localDate"), QStringLiteral("2026-11-05")}}},
        {QStringLiteral("branch"),
         QJsonObject{{QStringLiteral("name"), QStringLiteral("Cabang Timur")},
                     {QStringLiteral("timezone"), QStringLiteral("Asia/Makassar")},
                     {QStringLiteral("rule"), QJsonObject{{QStringLiteral("windows"), windows}}}}},
        {QStringLiteral("record"),
         record.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(record)},
        {QStringLiteral("open"), open},
        {QStringLiteral("employee"),
         QJsonObject{{QStringLiteral("status"), QStringLiteral("active")}}},
    };
    return with(answer, extra);
}

// The usual employee permissions, allowing both clock-in and clock-out.
const QStringList Clocks = {QStringLiteral("attendance.clock_in"),
                            QStringLiteral("attendance.clock_out")};

} // namespace

// The home screen's strip (desktop) and card (other layouts) from the same
// answers as today's card.
void AttendanceRulesTest::homeCard_data()
{
    // The yesterday record clocked in at 09:00Z, which is 17:00 in Makassar, and never out. The
    // outside record is present with a failed geofence check.
    const QJsonObject openToday = record({{QStringLiteral("clockOutAt"), QJsonValue::Null}});
    const QJsonObject yesterday =
        record({{QStringLiteral("localDate"), QStringLiteral("2026-11-04")},
                {QStringLiteral("clockInAt"), QStringLiteral("2026-11-04T09:00:00.000Z")},
                {QStringLiteral("clockOutAt"), QJsonValue::Null}});
    const QJsonObject outside = record({{QStringLiteral("status"), QStringLiteral("present")},
                                        {QStringLiteral("clockInGeofenceOk"), false},
                                        {QStringLiteral("clockOutAt"), QJsonValue::Null}});
    // morning is one second before 16 hours after yesterday's clock-in, and sixteenHours is
    // exactly 16 hours after. In Makassar, morning is 08:59:59, shown truncated as 08:59.
    const QDateTime morning = QDateTime::fromString(QStringLiteral("2026-11-05T00:59:59Z"), Qt::ISODate);
    const QDateTime sixteenHours = QDateTime::fromString(QStringLiteral("2026-11-05T01:00:00Z"), Qt::ISODate);

    QTest::addColumn<QJsonObject>("today");
    QTest::addColumn<QString>("state"); // loading, failed or ready
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("strip"); // icon, title, subtitle
    // kind, tone, title, branch, local time, hours, line, in, out, button
    QTest::addColumn<QStringList>("card");

    const QString hoursLine = QStringLiteral("Cabang Timur · jam kerja 06:30–12:00");
    // While loading, the card shows "--:--" for the local time and has no button. A failure keeps
    // the clock-in button.
    QTest::newRow("loading") << QJsonObject() << "loading" << morning
                             << QStringList{"clock", "Memuat…", ""}
                             << QStringList{"loading", "neutral", "Memuat…", "", "--:--", "", "", "", "", ""};
    QTest::newRow("failed") << QJsonObject() << "failed" << morning
                            << QStringList{"exclamation-circle-fill", "Terjadi kesalahan", ""}
                            << QStringList{"error", "neutral", "Terjadi kesalahan", "", "", "", "", "", "",
                                           "Absen masuk"};
    // The local time shown is 08:59, in the branch's zone rather than the Jakarta organization
    // zone, where it would be 07:59.
    QTest::newRow("nothing yet: the branch's time") << today({}, false) << "ready" << morning
                                 << QStringList{"clock", "Belum absen masuk", hoursLine}
                                 << QStringList{"none", "neutral", "Belum absen masuk", "Cabang Timur",
                                                "08:59", "06:30–12:00", "", "", "", "Absen masuk"};
    // The strip's title carries the clock-in time. The card's line combines the geofence verdict
    // with the distance, 38.6 rounded to 39 m, and the branch name.
    QTest::newRow("open, late") << today(openToday, true) << "ready" << morning
                                << QStringList{"check-circle-fill", "Sudah masuk 09:20", hoursLine}
                                << QStringList{"record", "warning", "Telat", "", "", "",
                                               "Lokasi sesuai · 39 m dari Cabang Timur", "09:20", "", ""};
    // A closed day shows the clock-out time: 10:05Z is 18:05 in Makassar.
    QTest::newRow("closed") << today(record(), false) << "ready" << morning
                            << QStringList{"check-circle-fill", "Sudah pulang 18:05", hoursLine}
                            << QStringList{"record", "warning", "Telat", "", "", "",
                                           "Lokasi sesuai · 39 m dari Cabang Timur", "09:20", "18:05", ""};
    // The tone follows the status, so a present record is success even though the line says it is
    // outside the branch.
    QTest::newRow("present outside the branch") << today(outside, true) << "ready" << morning
                                << QStringList{"check-circle-fill", "Sudah masuk 09:20", hoursLine}
                                << QStringList{"record", "success", "Hadir", "", "", "",
                                               "Di luar area cabang · 39 m dari Cabang Timur", "09:20", "", ""};
    // At 16 hours the open day from yesterday becomes stale. The card then shows the clock-in's
    // day and time and offers the clock-out.
    QTest::newRow("forgotten clock-out after 16 h") << today(yesterday, true) << "ready" << sixteenHours
                                << QStringList{"exclamation-triangle-fill", "Lupa absen pulang", hoursLine}
                                << QStringList{"stale", "warning", "Lupa absen pulang", "", "", "",
                                               "Masuk Rabu, 4 Nov · 17:00", "", "", "Absen pulang sekarang"};
}

// Strip and card are computed from the same input, so both must agree on loading, failure and the
// record's state.
void AttendanceRulesTest::homeCard()
{
    QFETCH(QJsonObject, today);
    QFETCH(QString, state);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, strip);
    QFETCH(QStringList, card);
    HomeCardInput input;
    input.today = today;
    input.loading = state == u"loading";
    input.failed = state == u"failed";
    input.organizationZone = Jakarta;
    input.now = now;
    const HomeStrip s = homeStrip(input);
    QCOMPARE((QStringList{s.icon, s.title, s.subtitle}), strip);
    const HomeCard c = attendance::homeCard(input);
    QCOMPARE((QStringList{c.kind, c.tone, c.title, c.branch, c.localTime, c.workHours, c.line, c.clockIn,
                          c.clockOut, c.buttonLabel}),
             card);
}

// The action is disabled on a device without GPS, which also adds the GPS notice. It is also
// disabled after a closed day and when clock-in is not permitted. A day left open from earlier
// keeps its own date in the top line and offers clock-out. Only at 16 hours does the pill read
// forgotten.
void AttendanceRulesTest::todayCard_data()
{
    // Clocked in yesterday at 17:00 WITA (09:00Z) and never out.
    const QJsonObject yesterday =
        record({{QStringLiteral("localDate"), QStringLiteral("2026-11-04")},
                {QStringLiteral("clockInAt"), QStringLiteral("2026-11-04T09:00:00.000Z")},
                {QStringLiteral("clockOutAt"), QJsonValue::Null}});
    const QJsonObject openToday = record({{QStringLiteral("clockOutAt"), QJsonValue::Null}});
    const QDateTime morning =
        QDateTime::fromString(QStringLiteral("2026-11-05T00:59:59Z"), Qt::ISODate);
    const QDateTime sixteenHours =
        QDateTime::fromString(QStringLiteral("2026-11-05T01:00:00Z"), Qt::ISODate);

    QTest::addColumn<QJsonObject>("today");
    QTest::addColumn<QStringList>("permissions");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("gps");
    QTest::addColumn<QStringList>("card"); // top line, pill, tone, in, out, hours, action
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("nothing yet, on the desktop") << today({}, false) << Clocks << morning << false
                                                 << QStringList{"Kamis, 5 Nov · Cabang Timur",
                                                                "Belum",
                                                                "neutral",
                                                                "–",
                                                                "–",
                                                                "06:30–12:00",
                                                                "Absen masuk"}
                                                 << QStringList{"Absen GPS hanya di HP."} << false;
    QTest::newRow("nothing yet, on a phone") << today({}, false) << Clocks << morning << true
                                             << QStringList{"Kamis, 5 Nov · Cabang Timur",
                                                            "Belum",
                                                            "neutral",
                                                            "–",
                                                            "–",
                                                            "06:30–12:00",
                                                            "Absen masuk"}
                                             << QStringList{} << true;
    QTest::newRow("closed day in the branch's zone")
        << today(record(), false) << Clocks << morning << true
        << QStringList{"Kamis, 5 Nov · Cabang Timur",
                       "Telat",
                       "warning",
                       "09:20",
                       "18:05",
                       "06:30–12:00",
                       "Absen masuk"}
        << QStringList{} << false;
    QTest::newRow("open today: clock-out next")
        << today(openToday, true) << Clocks << morning << true
        << QStringList{"Kamis, 5 Nov · Cabang Timur",
                       "Telat",
                       "warning",
                       "09:20",
                       "–",
                       "06:30–12:00",
                       "Absen pulang"}
        << QStringList{} << true;
    QTest::newRow("open from yesterday, a second before 16 hours")
        << today(yesterday, true) << Clocks << morning << true
        << QStringList{"Rabu, 4 Nov · Cabang Timur",
                       "Telat",
                       "warning",
                       "17:00",
                       "–",
                       "06:30–12:00",
                       "Absen pulang"}
        << QStringList{} << true;
    QTest::newRow("open from yesterday, 16 hours on: forgotten")
        << today(yesterday, true) << Clocks << sixteenHours << true
        << QStringList{"Rabu, 4 Nov · Cabang Timur",
                       "Lupa absen pulang",
                       "warning",
                       "17:00",
                       "–",
                       "06:30–12:00",
                       "Absen pulang"}
        << QStringList{} << true;
    // A staleOpen entry adds the notice that yesterday's clock-out was passed to a supervisor,
    // ahead of the GPS notice.
    QTest::newRow("passed on to a supervisor")
        << today({}, false,
                 {{QStringLiteral("staleOpen"),
                   QJsonObject{{QStringLiteral("localDate"), QStringLiteral("2026-11-04")}}}})
        << Clocks << morning << false << QStringList{"Kamis, 5 Nov · Cabang Timur",
                                                     "Belum",
                                                     "neutral",
                                                     "–",
                                                     "–",
                                                     "06:30–12:00",
                                                     "Absen masuk"}
        << QStringList{"Absen pulang kemarin belum tercatat — sudah diteruskan ke atasan",
                       "Absen GPS hanya di HP."}
        << false;
    // Without clock-out permission, clock-in stays enabled and a notice says clock-out is not
    // allowed.
    QTest::newRow("clock-in only")
        << today({}, false) << QStringList{QStringLiteral("attendance.clock_in")} << morning << true
        << QStringList{"Kamis, 5 Nov · Cabang Timur",
                       "Belum",
                       "neutral",
                       "–",
                       "–",
                       "06:30–12:00",
                       "Absen masuk"}
        << QStringList{"Peran Anda tidak boleh absen pulang."} << true;
    // With no clock permissions, only the clock-in notice appears and the GPS notice is left out,
    // although GPS is unavailable.
    QTest::newRow("no clock rights: no GPS notice")
        << today({}, false) << QStringList{} << morning << false
        << QStringList{"Kamis, 5 Nov · Cabang Timur",
                       "Belum",
                       "neutral",
                       "–",
                       "–",
                       "06:30–12:00",
                       "Absen masuk"}
        << QStringList{"Peran Anda tidak boleh absen masuk."} << false;
}

void AttendanceRulesTest::todayCard()
{
    QFETCH(QJsonObject, today);
    QFETCH(QStringList, permissions);
    QFETCH(QDateTime, now);
    QFETCH(bool, gps);
    QFETCH(QStringList, card);
    QFETCH(QStringList, notices);
    QFETCH(bool, enabled);

    TodayCardInput input;
    input.today = today;
    input.gpsAvailable = gps;
    input.organizationZone = Jakarta;
    input.now = now;
    // The user matters only through the permissions, which decide the notices and whether the
    // action is enabled.
    const TodayCard c = attendance::todayCard(input, userWith(permissions));
    QCOMPARE((QStringList{c.topLine, c.pillLabel, c.pillTone, c.clockIn, c.clockOut, c.workHours,
                          c.actionLabel}),
             card);
    QCOMPARE(c.notices, notices);
    QCOMPARE(c.actionEnabled, enabled);
}

namespace {

// The id equals the date, so describe() lists the dates and the section contents can be read
// directly.
QJsonObject day(const char* date, const char* status = "present", bool review = false)
{
    return record({{QStringLiteral("id"), QLatin1String(date)},
                   {QStringLiteral("localDate"), QLatin1String(date)},
                   {QStringLiteral("status"), QLatin1String(status)},
                   {QStringLiteral("needsReview"), review}});
}

// "title: id id | title: message" for a compact comparison.
QString describe(const QVariantList& sections)
{
    // A section with a message shows the message instead of its row ids.
    QStringList parts;
    for (const QVariant& value : sections) {
        const QVariantMap section = value.toMap();
        QStringList ids;
        for (const QVariant& row : section.value(QStringLiteral("rows")).toList())
            ids << row.toMap().value(QStringLiteral("id")).toString();
        const QString message = section.value(QStringLiteral("message")).toString();
        parts << section.value(QStringLiteral("title")).toString() + QStringLiteral(": ") +
                     (message.isEmpty() ? ids.join(u' ') : message);
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

// The week starts on Monday. Rows dated from that Monday through today go to "Minggu ini", and
// every other row, including dates after today, goes to "Sebelumnya", each keeping the input
// order. A section with nothing in it is left out. Without today's date, all rows fall into one
// "Riwayat" section. Loading, failure and an empty list each give a single section with a message.
void AttendanceRulesTest::historySections_data()
{
    // Sunday 8 Nov: the week began on Monday 2 Nov.
    const QJsonArray weeks{day("2026-11-08"), day("2026-11-09"), day("2026-11-02"),
                           day("2026-11-01")};
    QTest::addColumn<QJsonArray>("records");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("sections");
    QTest::newRow("loading") << QJsonArray() << true << false << ""
                             << "Minggu ini: Memuat…";
    QTest::newRow("failed") << QJsonArray() << false << true << ""
                            << "Minggu ini: Tampilan ini gagal dimuat. Coba buka ulang halaman.";
    QTest::newRow("empty") << QJsonArray() << false << false << "2026-11-08"
                           << "Minggu ini: Belum ada riwayat absensi";
    QTest::newRow("a week from Monday to today; the future is earlier")
        << weeks << false << false << "2026-11-08"
        << "Minggu ini: 2026-11-08 2026-11-02 | Sebelumnya: 2026-11-09 2026-11-01";
    QTest::newRow("nothing this week, today known")
        << QJsonArray{day("2026-10-30")} << false << false << "2026-11-08"
        << "Sebelumnya: 2026-10-30";
    QTest::newRow("today unknown") << weeks << false << false << ""
                                   << "Riwayat: 2026-11-08 2026-11-09 2026-11-02 2026-11-01";
}

void AttendanceRulesTest::historySections()
{
    QFETCH(QJsonArray, records);
    QFETCH(bool, loading);
    QFETCH(bool, failed);
    QFETCH(QString, today);
    QFETCH(QString, sections);
    HistoryInput input{records, loading, failed, today, Jakarta};
    QCOMPARE(describe(attendance::historySections(input)), sections);
}

void AttendanceRulesTest::historyRows()
{
    // The second record is a generated absence that needs no review, on the same local date as the
    // first.
    const QJsonArray records{day("2026-11-05", "late", true),
                             record(with(flags({"ABSENT_GENERATED"}),
                                         {{QStringLiteral("status"), QStringLiteral("absent")},
                                          {QStringLiteral("needsReview"), false}}))};
    // today is the records' own date, so both rows land in the first section, this week's.
    const QVariantList rows =
        attendance::historySections({records, false, false, "2026-11-05", Jakarta})
            .first()
            .toMap()
            .value(QStringLiteral("rows"))
            .toList();
    QCOMPARE(rows.size(), 2);
    const QVariantMap late = rows.at(0).toMap();
    QCOMPARE(late.value(QStringLiteral("title")).toString(), QStringLiteral("Kamis, 5 Nov"));
    QCOMPARE(late.value(QStringLiteral("subtitle")).toString(), QStringLiteral("08:20 – 17:05"));
    QCOMPARE(late.value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Telat"));
    // A row needing review gets the review label, which for a late record without telling flags is
    // "Telat". A settled row's review label is empty.
    QCOMPARE(late.value(QStringLiteral("reviewLabel")).toString(), QStringLiteral("Telat"));
    const QVariantMap absent = rows.at(1).toMap();
    QCOMPARE(absent.value(QStringLiteral("subtitle")).toString(), QStringLiteral("–"));
    QCOMPARE(absent.value(QStringLiteral("statusTone")).toString(), QStringLiteral("danger"));
    QCOMPARE(absent.value(QStringLiteral("reviewLabel")).toString(), QString());
}

// The key is the cache identity of a query, and the URL is its path plus the built query string.
// Review list and review count share the first key part and differ by the second.
void AttendanceRulesTest::cacheKeys_data()
{
    QTest::addColumn<QuerySpec>("query");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<QString>("url");
    QTest::newRow("review list") << reviewQuery() << QStringList{"attendance-review"}
                                 << "/api/attendance/records?needsReview=1&limit=200";
    QTest::newRow("review count") << reviewCountQuery() << QStringList{"attendance-review", "count"}
                                  << "/api/attendance/records?needsReview=1&limit=1";
    QTest::newRow("today's records")
        << todayRecordsQuery(QStringLiteral("2026-11-05"))
        << QStringList{"attendance-records", "today", "2026-11-05"}
        << "/api/attendance/records?from=2026-11-05&to=2026-11-05&limit=200";
    QTest::newRow("own history") << historyQuery(QStringLiteral("e-1"))
                                 << QStringList{"attendance-records", "e-1"}
                                 << "/api/attendance/records?employeeId=e-1&limit=30";
    // The record id is percent-encoded as a single path segment, so "/", ".." and "?" in the id
    // cannot change the path, while the cache key keeps the raw id.
    QTest::newRow("one record, id kept in its segment")
        << recordQuery(QStringLiteral("a/../b?x")) << QStringList{"attendance-records", "a/../b?x"}
        << "/api/attendance/records/a%2F..%2Fb%3Fx";
    QTest::newRow("a selfie") << selfieQuery(QStringLiteral("att-1"), QStringLiteral("clock_out"))
                              << QStringList{"attendance-selfie", "att-1", "clock_out"}
                              << "/api/attendance/records/att-1/selfie?kind=clock_out";
    QTest::newRow("today") << todayQuery() << QStringList{"attendance-today"}
                           << "/api/attendance/today";
    QTest::newRow("the record's branch") << branchQuery(QStringLiteral("br-1"))
                                         << QStringList{"branches", "br-1"} << "/api/branches/br-1";
}

void AttendanceRulesTest::cacheKeys()
{
    QFETCH(QuerySpec, query);
    QFETCH(QStringList, key);
    QFETCH(QString, url);
    QCOMPARE(query.key, key);
    QCOMPARE(query.fetch.path + buildQuery(query.fetch.params), url);
}

// Marking a record checked invalidates that record, all record lists and the review list. A
// correction also invalidates today's answer and then the payroll family, appended last.
void AttendanceRulesTest::invalidations()
{
    QCOMPARE(keysAfterReviewed(QStringLiteral("att-1")),
             (QList<QueryKey>{
                 {"attendance-records", "att-1"}, {"attendance-records"}, {"attendance-review"}}));
    QCOMPARE(keysAfterCorrection(QStringLiteral("att-1")),
             (QList<QueryKey>{{"attendance-records", "att-1"},
                              {"attendance-records"},
                              {"attendance-review"},
                              {"attendance-today"}} +
              queries::payrollFamily()));
    // A photo does not change and one that failed is not asked for again.
    const QuerySpec selfie = selfieQuery(QStringLiteral("att-1"), QStringLiteral("clock_in"));
    // Selfies are fetched as binary and never go stale, and a failed fetch is not retried.
    QVERIFY(selfie.fetch.binary);
    QCOMPARE(selfie.options.staleMs, QueryOptions::Never);
    QCOMPARE(selfie.options.retries, 0);
}

// The prefetches the feature registers warm exactly the entries the screens
// read: the own day and history, the review list for reviewers, one record.
void AttendanceRulesTest::routePrefetches_data()
{
    const QStringList reviewer{QStringLiteral("attendance.review")};
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("permissions");
    QTest::addColumn<QList<QuerySpec>>("expected");
    QTest::newRow("/attendance, employee")
        << "/attendance" << QStringList()
        << QList<QuerySpec>{todayQuery(), historyQuery(QStringLiteral("e-1"))};
    QTest::newRow("/attendance, reviewer")
        << "/attendance" << reviewer
        << QList<QuerySpec>{todayQuery(), historyQuery(QStringLiteral("e-1")), reviewQuery()};
    QTest::newRow("/attendance/review")
        << "/attendance/review" << reviewer << QList<QuerySpec>{reviewQuery()};
    // An id containing "%" that is not a valid escape reaches recordQuery as written.
    QTest::newRow("/attendance/id to encode")
        << "/attendance/att%9" << reviewer
        << QList<QuerySpec>{recordQuery(QStringLiteral("att%9"))};
}

// The path must match a route before prefetches are asked for. The registry returns prefetches in
// order, compared one by one by key and URL, and the count must match exactly.
void AttendanceRulesTest::routePrefetches()
{
    QFETCH(QString, path);
    QFETCH(QStringList, permissions);
    QFETCH(QList<QuerySpec>, expected);
    const auto match = shell::matchRoute(path);
    QVERIFY(match);
    shell::FeatureRegistry registry;
    registerAttendance(registry);
    const QList<QuerySpec> got = registry.prefetchesFor(userWith(permissions), *match);
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].key, expected[i].key);
        QCOMPARE(got[i].fetch.path + buildQuery(got[i].fetch.params),
                 expected[i].fetch.path + buildQuery(expected[i].fetch.params));
    }
}

// Runs the rules on QCoreApplication without a GUI. The .moc include supplies the meta-object code
// for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(AttendanceRulesTest)
#include "tst_attendance_record_rules.moc"
