/*
 * Drives the branch input readers directly, with no service running: each table row builds a JSON
 * body, hands it to branches::readRule or branches::readBranchChange, and compares the ApiError
 * message it raises, or an empty string when the reader accepts, with the expected refusal. The
 * window and rule helpers build a body that passes every check, so each row changes one field and
 * the refusal names only that field. Two further tests read accepted bodies and check what the
 * readers keep: days sorted without duplicates, windows ordered by start, blanks and nulls turned
 * into empty values, text trimmed, and a pin set or cleared as a pair.
 */
#include <QtTest>

#include "service/branches/branch_input.h"
#include "service/http/api_error.h"

using nlohmann::json;
using namespace lumora::service;

namespace {

// Runs a reader on body and returns the message of the ApiError it throws, or an empty QString if
// it returns normally; any other exception escapes and fails the test, so an empty result means
// the body was accepted.
template <class Read>
QString refusalOf(Read read, const json& body)
{
    try {
        read(body);
        return {};
    } catch (const ApiError& e) {
        return QString::fromStdString(e.message());
    }
}

// Builds one window that passes every check by default; score is a json value rather than an int
// so a row can send it as text, as "score as text" does.
json window(const char* start, const char* end, const char* status = "present", json score = 100)
{
    return {{"start", start}, {"end", end}, {"status", status}, {"score", score},
            {"mealEligible", true}};
}

// Wraps windows in an otherwise valid rule; the default days 1 to 6 sit inside the range that "day
// 7" breaks, and an empty days array is how "no working day" is sent.
json rule(json windows, json days = {1, 2, 3, 4, 5, 6})
{
    return {{"workingDays", std::move(days)},
            {"windows", std::move(windows)},
            {"mealAllowanceAmount", 15000},
            {"selfieRequired", true},
            {"workEndTime", "17:00"},
            {"clockOutRequired", true}};
}

} // namespace

class BranchInputTest : public QObject
{
    Q_OBJECT

private slots:
    void ruleRefusals_data();
    void ruleRefusals();
    void ruleIsStoredInOrder();
    void branchRefusals_data();
    void branchRefusals();
    void pinIsBothOrNeither();
};

void BranchInputTest::ruleRefusals_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("refusal");
    const auto text = [](const json& j) { return QString::fromStdString(j.dump()); };
    // Malformed times and out-of-range or non-numeric scores all share this one message, so rows
    // such as "end 24:00", "one hour digit" and "score 101" show only that each is refused, not
    // which check refused it.
    const QString badWindow = "Jam atau skor jendela tidak valid.";
    const QString overlap = "Jendela jam tidak boleh tumpang tindih.";

    // End minutes belong to their window: 08:59 followed by 09:00 is accepted, while "sharing a
    // minute", where both windows hold 09:00, is refused as an overlap.
    QTest::newRow("windows meeting minute to minute")
        << text(rule({window("06:00", "08:59"), window("09:00", "23:59", "late", 50)})) << "";
    QTest::newRow("last two minutes of the day")
        << text(rule({window("06:00", "23:57"), window("23:58", "23:59", "half_day", 50)})) << "";
    QTest::newRow("sharing a minute")
        << text(rule({window("06:00", "09:00"), window("09:00", "10:00", "late", 50)}))
        << overlap;
    // Sending the inner window 08:00–08:30 before 06:00–12:00 shows the overlap is found whatever
    // order the windows arrive in.
    QTest::newRow("one inside another, sent out of order")
        << text(rule({window("08:00", "08:30", "late", 50), window("06:00", "12:00")})) << overlap;
    // 24:00 is refused as unreadable rather than compared, so 23:59 is the last minute a window
    // can end on, as the second row uses.
    QTest::newRow("end 24:00") << text(rule({window("06:00", "24:00")})) << badWindow;
    QTest::newRow("one hour digit") << text(rule({window("7:30", "08:00")})) << badWindow;
    QTest::newRow("score 101") << text(rule({window("06:00", "08:00", "present", 101)}))
                               << badWindow;
    QTest::newRow("score as text") << text(rule({window("06:00", "08:00", "present", "90")}))
                                   << badWindow;
    QTest::newRow("end before start") << text(rule({window("09:00", "08:00")}))
                                      << "Jam mulai jendela harus sebelum jam selesai.";
    QTest::newRow("unknown status") << text(rule({window("06:00", "08:00", "absent")}))
                                    << "Status jendela harus present, late, atau half_day.";
    QTest::newRow("no window") << text(rule(json::array()))
                               << "Aturan butuh minimal satu jendela jam.";
    QTest::newRow("no working day") << text(rule({window("06:00", "08:00")}, json::array()))
                                    << "Pilih minimal satu hari kerja.";
    // 1 passes and 7 does not, so days are numbered 0 to 6; the message holds an en dash, which is
    // why it is built with fromUtf8.
    QTest::newRow("day 7") << text(rule({window("06:00", "08:00")}, {1, 7}))
                           << QString::fromUtf8("Hari kerja harus angka 0–6.");
    // r is rebuilt from a fresh rule before each field change, so each of the two rows carries
    // only one bad field.
    json r = rule({window("06:00", "08:00")});
    // A dot in place of the colon makes the end time unreadable.
    r["workEndTime"] = "17.00";
    QTest::newRow("work end unreadable") << text(r) << "Jam pulang tidak valid.";
    r = rule({window("06:00", "08:00")});
    // 15000.5 is a number but not a whole one; whole amounts such as the default 15000 pass.
    r["mealAllowanceAmount"] = 15000.5;
    QTest::newRow("meal amount with cents") << text(r) << "Uang makan harus angka tanpa sen.";
}

void BranchInputTest::ruleRefusals()
{
    QFETCH(QString, body);
    QFETCH(QString, refusal);
    // Bodies travel through the table as dumped text and are parsed back here, since the columns
    // are declared as QString.
    QCOMPARE(refusalOf(branches::readRule, json::parse(body.toStdString())), refusal);
}

void BranchInputTest::ruleIsStoredInOrder()
{
    // Windows arrive late-first and days as 6, 1, 3, 1; the reader is expected to keep days sorted
    // with the repeated 1 dropped, giving 1, 3, 6, and the 06:00 window first.
    json body = rule({window("12:00", "13:00", "half_day", 50), window("06:00", "08:59")},
                     {6, 1, 3, 1});
    // A null work end and a missing meal amount are both accepted: the first reads as an empty
    // optional, the second as 0.
    body["workEndTime"] = nullptr;
    body.erase("mealAllowanceAmount");
    const auto r = branches::readRule(body);
    QCOMPARE(r.workingDays, std::vector<int>({1, 3, 6}));
    // Times are kept as minutes since midnight: 06:00 is 6 * 60 = 360.
    QCOMPARE(r.windows.front().start, 6 * 60);
    QCOMPARE(r.windows.back().status, std::string("half_day"));
    QVERIFY(!r.workEndTime);
    QCOMPARE(r.mealAllowanceAmount, std::int64_t(0));
}

void BranchInputTest::branchRefusals_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("refusal");
    // Both range messages hold an en dash, hence fromUtf8; the rows test each end of each range,
    // 10 and 10000 pass while 9 and 10001 fail.
    const QString radius = QString::fromUtf8("Radius harus angka utuh 10–10000 meter.");
    const QString accuracy = QString::fromUtf8("Akurasi maksimum harus angka utuh 5–500 meter.");
    QTest::newRow("radius 10") << R"({"geofenceRadiusM":10})" << "";
    QTest::newRow("radius 10000") << R"({"geofenceRadiusM":10000})" << "";
    QTest::newRow("radius 9") << R"({"geofenceRadiusM":9})" << radius;
    QTest::newRow("radius 10001") << R"({"geofenceRadiusM":10001})" << radius;
    QTest::newRow("radius as text") << R"({"geofenceRadiusM":"100"})" << radius;
    QTest::newRow("accuracy 5") << R"({"maxGpsAccuracyM":5})" << "";
    // 4.5 fails on two counts, below 5 and not whole, and gets the same message as 501 and as
    // text.
    QTest::newRow("accuracy 4.5") << R"({"maxGpsAccuracyM":4.5})" << accuracy;
    QTest::newRow("accuracy 501") << R"({"maxGpsAccuracyM":501})" << accuracy;
    // A lone latitude, or one with a null longitude, is refused: coordinates are accepted only as
    // a pair, both numbers within ±90 and ±180 or both null.
    QTest::newRow("latitude without longitude") << R"({"latitude":-6.2})"
                                                << "Koordinat tidak valid.";
    QTest::newRow("longitude null, latitude set") << R"({"latitude":-6.2,"longitude":null})"
                                                  << "Koordinat tidak valid.";
    QTest::newRow("latitude 91") << R"({"latitude":91,"longitude":106.8})"
                                 << "Koordinat tidak valid.";
    QTest::newRow("longitude -181") << R"({"latitude":-6.2,"longitude":-181})"
                                    << "Koordinat tidak valid.";
    QTest::newRow("coordinate as text") << R"({"latitude":"-6.2","longitude":106.8})"
                                        << "Koordinat tidak valid.";
    QTest::newRow("zone not offered") << R"({"timezone":"Asia/Singapore"})"
                                      << "Zona waktu harus Asia/Jakarta, Asia/Makassar, atau "
                                         "Asia/Jayapura.";
    // The name is trimmed before its length is counted, so " B " counts as one letter.
    QTest::newRow("name of one letter") << R"({"name":" B "})" << "Nama cabang minimal 2 huruf.";
    QTest::newRow("archive flag as text") << R"({"isActive":"false"})"
                                          << "Kolom isActive harus benar atau salah.";
    // An empty body carries no change and is refused rather than taken as a no-op.
    QTest::newRow("nothing to change") << "{}" << "Tidak ada perubahan.";
}

void BranchInputTest::branchRefusals()
{
    QFETCH(QString, body);
    QFETCH(QString, refusal);
    QCOMPARE(refusalOf(branches::readBranchChange, json::parse(body.toStdString())), refusal);
}

void BranchInputTest::pinIsBothOrNeither()
{
    // pin is an optional holding two optionals: present with both inner values empty means the pin
    // is cleared, present with both set means it is moved.
    const auto cleared = branches::readBranchChange({{"latitude", nullptr}, {"longitude", nullptr}});
    QVERIFY(cleared.pin && !cleared.pin->latitude && !cleared.pin->longitude);
    const auto set = branches::readBranchChange({{"latitude", -6.2}, {"longitude", 106.8}});
    QCOMPARE(*set.pin->longitude, 106.8);
    // isActive alone is an archive change, not a details change, so changesDetails is false while
    // isActive holds false.
    const auto archive = branches::readBranchChange({{"isActive", false}});
    QVERIFY(!archive.changesDetails() && archive.isActive == false);
    // Blank text becomes a present but empty value, which clears the field, while other text is
    // trimmed, so the padded address is kept without its spaces.
    const auto cleanText = branches::readBranchChange({{"code", "  "}, {"address", " Jl. Raya 1 "}});
    QVERIFY(cleanText.code && !*cleanText.code);
    QCOMPARE(**cleanText.address, std::string("Jl. Raya 1"));
}

QTEST_GUILESS_MAIN(BranchInputTest)
#include "tst_branch_input.moc"
