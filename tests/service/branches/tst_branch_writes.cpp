/*
 * Exercises the branch and organization write endpoints through the demo service held by
 * ServiceFixture. Some tests sign in as the seeded owner or supervisor of the demo business;
 * others make a fresh owner with newOwner, so branch counts and the limit start from an empty
 * business. Refused writes are checked by status or message and by reading the branch again and
 * comparing it with a copy taken before the call, and the attendance preview is read after each
 * rule change to show that the stored rule drives evaluation. Tests that count branches use their
 * own owner, since the demo business is shared by every test here.
 */
#include <QtTest>

#include "tests/service/service_fixture.h"

using nlohmann::json;

namespace {

const std::string kOwner = "owner@bengkel-maju.test";
const std::string kSupervisor = "supervisor@bengkel-maju.test";

// Returns the string held by value, or an empty QString for null, numbers or any other type, so a
// missing field compares equal to an empty expected text.
QString q(const json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// A business of its own on the shared service, so branch counts start at 0.
std::string newOwner(ServiceFixture& f, const std::string& who)
{
    const std::string token = f.signUp("Pemilik " + who, who + "@contoh.id");
    f.post("/api/organizations", {{"name", "Usaha " + who}, {"timezone", "Asia/Jakarta"}}, token);
    return token;
}

// Creates a branch in Asia/Makassar for token's business and returns its id, or an empty string on
// any status but 201, which the QVERIFY checks below rely on.
std::string newBranch(ServiceFixture& f, const std::string& token, const std::string& name)
{
    const auto answer = f.post("/api/branches", {{"name", name}, {"timezone", "Asia/Makassar"}},
                               token);
    return answer.status == 201 ? answer.body["branch"]["id"].get<std::string>() : std::string();
}

// Only present windows are marked meal eligible, which is why the preview reports mealEligible
// true while the on-time window covers the clock.
json window(const char* start, const char* end, const char* status, int score)
{
    return {{"start", start}, {"end", end}, {"status", status}, {"score", score},
            {"mealEligible", status == std::string("present")}};
}

// Days 0 to 6 make every day a working day, so the preview finds the rule in force whatever
// weekday the shared clock falls on.
json everyDay(json windows)
{
    return {{"workingDays", {0, 1, 2, 3, 4, 5, 6}},
            {"windows", std::move(windows)},
            {"mealAllowanceAmount", 15000},
            {"selfieRequired", false},
            {"workEndTime", "17:00"},
            {"clockOutRequired", true}};
}

} // namespace

class BranchWritesTest : public QObject
{
    Q_OBJECT

private slots:
    void activeBranchesStayWithinTheLimit();
    void changeAndRefusals_data();
    void changeAndRefusals();
    void ruleDrivesThePreview();
    void otherOrganizationsBranchIsNotFound_data();
    void otherOrganizationsBranchIsNotFound();
    void permissions_data();
    void permissions();
    void renameOrganization();
};

void BranchWritesTest::activeBranchesStayWithinTheLimit()
{
    ServiceFixture& f = sharedDemoService();
    const std::string token = newOwner(f, "limit");
    // A zone outside the three offered is refused with 400 before any branch exists, so the count
    // toward the limit still starts at zero.
    QCOMPARE(f.post("/api/branches", {{"name", "Pusat"}, {"timezone", "Asia/Singapore"}}, token)
                 .status,
             400);
    // The padded name tests trimming on create; three creations fill the limit of three active
    // branches that the list later reports as branchLimit.
    const std::string first = newBranch(f, token, "  Pusat ");
    QVERIFY(!newBranch(f, token, "Kedua").empty());
    QVERIFY(!newBranch(f, token, "Ketiga").empty());

    // A new branch opens with its name trimmed, no pin and a rule it can take clock-ins by.
    const json b = f.get("/api/branches/" + first, token).body["branch"];
    QCOMPARE(q(b["name"]), QString("Pusat"));
    QCOMPARE(q(b["timezone"]), QString("Asia/Makassar"));
    QVERIFY(b["latitude"].is_null() && b["longitude"].is_null());
    QCOMPARE(b["isActive"].get<bool>(), true);
    QVERIFY(!b["rule"]["windows"].empty());

    // A fourth active branch is refused with 409 BRANCH_LIMIT instead of being created.
    const auto refused = f.post("/api/branches", {{"name", "Keempat"}, {"timezone", "Asia/Jakarta"}},
                                token);
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.code(), QString("BRANCH_LIMIT"));
    QCOMPARE(f.get("/api/branches", token).body["branchLimit"].get<int>(), 3);

    // Archiving makes room; restoring past the limit is refused the same way.
    QCOMPARE(f.patch("/api/branches/" + first, {{"isActive", false}}, token).status, 200);
    // With first archived, two of three active slots are used, so Keempat fits; restoring first
    // would make four active, hence the same BRANCH_LIMIT code from the PATCH.
    QVERIFY(!newBranch(f, token, "Keempat").empty());
    QCOMPARE(f.patch("/api/branches/" + first, {{"isActive", true}}, token).code(),
             QString("BRANCH_LIMIT"));
    const json list = f.get("/api/branches", token).body["branches"];
    // Four branches are listed, the archived one included, so the list is not limited to active
    // branches.
    QCOMPARE(list.size(), std::size_t(4));
    QCOMPARE(list.back()["isActive"].get<bool>(), false); // archived ones come last
}

void BranchWritesTest::changeAndRefusals_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Each PATCH row also sends a valid name, so the body always holds a change and the refusal
    // can only come from the bad field.
    QTest::newRow("half a pin") << R"({"name":"Diubah","latitude":-6.2})" << 400
                                << "Koordinat tidak valid.";
    QTest::newRow("radius 9") << R"({"name":"Diubah","geofenceRadiusM":9})" << 400
                              << QString::fromUtf8("Radius harus angka utuh 10–10000 meter.");
    QTest::newRow("accuracy 4.5") << R"({"name":"Diubah","maxGpsAccuracyM":4.5})" << 400
                                  << QString::fromUtf8(
                                         "Akurasi maksimum harus angka utuh 5–500 meter.");
    QTest::newRow("zone not offered") << R"({"name":"Diubah","timezone":"Asia/Singapore"})"
                                      << 400
                                      << "Zona waktu harus Asia/Jakarta, Asia/Makassar, atau "
                                         "Asia/Jayapura.";
    // 06:00–09:00 and 08:00–10:00 share an hour; this body holds "windows" and so goes to the rule
    // endpoint by PUT.
    QTest::newRow("rule with overlapping windows")
        << R"({"workingDays":[1],"windows":[{"start":"06:00","end":"09:00","status":"present","score":100,"mealEligible":true},{"start":"08:00","end":"10:00","status":"late","score":50,"mealEligible":false}]})"
        << 400 << "Jendela jam tidak boleh tumpang tindih.";
}

// A refused body leaves the branch and its rule exactly as they were.
void BranchWritesTest::changeAndRefusals()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    ServiceFixture& f = sharedDemoService();
    // Every row writes to the seeded owner's first listed branch; each write is refused and must
    // leave it as it was, so the rows do not affect one another.
    const std::string owner = f.signIn(kOwner);
    const std::string id = f.get("/api/branches", owner).body["branches"][0]["id"];
    const json before = f.get("/api/branches/" + id, owner).body;
    // body.contains is a substring check on the raw text: a body naming windows anywhere goes to
    // the rule endpoint by PUT, any other goes to the branch by PATCH.
    const std::string path = "/api/branches/" + id +
                             (body.contains("windows") ? "/attendance-rule" : "");
    const auto answer = f.send(body.contains("windows") ? "PUT" : "PATCH", path,
                               body.toStdString(), owner);
    QCOMPARE(answer.status, status);
    QCOMPARE(q(answer.body["error"]["message"]), message);
    // The whole branch answer, rule included, must match the copy taken before the write, field
    // for field.
    QCOMPARE(f.get("/api/branches/" + id, owner).body, before);
}

void BranchWritesTest::ruleDrivesThePreview()
{
    ServiceFixture& f = sharedDemoService();
    const std::string token = newOwner(f, "aturan");
    const std::string id = newBranch(f, token, "Pusat");
    // The shared clock stands at 08:00 WITA.
    const auto preview = [&] {
        return f.get("/api/attendance/preview?branchId=" + id, token).body["evaluation"];
    };
    // With present running 07:00–08:30, the clock's 08:00 falls in the present window.
    QCOMPARE(f.put("/api/branches/" + id + "/attendance-rule",
                   everyDay({window("07:00", "08:30", "present", 100),
                             window("08:31", "11:00", "late", 60)}),
                   token)
                 .status,
             200);
    QCOMPARE(q(preview()["status"]), QString("present"));
    QCOMPARE(preview()["mealEligible"].get<bool>(), true);

    // The owner moves the on-time window earlier: the same moment is now late.
    const auto moved = f.put("/api/branches/" + id + "/attendance-rule",
                             everyDay({window("06:00", "07:30", "present", 100),
                                       window("07:31", "11:00", "late", 60)}),
                             token);
    QCOMPARE(moved.status, 200);
    QCOMPARE(q(moved.body["branch"]["rule"]["windows"][0]["end"]), QString("07:30"));
    // selfieRequired false comes from everyDay, showing the rule's other fields are stored along
    // with its windows.
    QCOMPARE(moved.body["branch"]["rule"]["selfieRequired"].get<bool>(), false);
    // With present ending at 07:30, 08:00 now falls in 07:31–11:00, the late window scoring 60,
    // and localTime stays 08:00 in the branch's zone.
    const json e = preview();
    QCOMPARE(q(e["status"]), QString("late"));
    QCOMPARE(e["score"].get<int>(), 60);
    QCOMPARE(q(e["localTime"]), QString("08:00"));

    // Details and pin round-trip; both coordinates empty remove the pin.
    const json details = {{"name", "Pusat Kota"}, {"code", "PK"}, {"address", nullptr},
                          {"phone", " 0411 123 "}, {"timezone", "Asia/Makassar"},
                          {"latitude", -5.1477},   {"longitude", 119.4327},
                          {"geofenceRadiusM", 150}, {"maxGpsAccuracyM", 40}};
    // address null clears it, phone is kept trimmed, and the pin is set with both coordinates
    // together; the rule keeps its two windows.
    json b = f.patch("/api/branches/" + id, details, token).body["branch"];
    QCOMPARE(q(b["phone"]), QString("0411 123"));
    QCOMPARE(b["latitude"].get<double>(), -5.1477);
    QCOMPARE(b["geofenceRadiusM"].get<int>(), 150);
    QCOMPARE(b["rule"]["windows"].size(), std::size_t(2)); // the rule is untouched
    // Only the two nulls are sent; the name from the previous PATCH stays, so fields left out of a
    // PATCH keep their values.
    b = f.patch("/api/branches/" + id, {{"latitude", nullptr}, {"longitude", nullptr}}, token)
            .body["branch"];
    QVERIFY(b["latitude"].is_null() && b["longitude"].is_null());
    QCOMPARE(q(b["name"]), QString("Pusat Kota"));
}

void BranchWritesTest::otherOrganizationsBranchIsNotFound_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::newRow("read") << "GET" << "/api/branches/{id}" << "";
    QTest::newRow("change") << "PATCH" << "/api/branches/{id}" << R"({"name":"Diambil"})";
    QTest::newRow("archive") << "PATCH" << "/api/branches/{id}" << R"({"isActive":false})";
    QTest::newRow("rule") << "PUT" << "/api/branches/{id}/attendance-rule"
                          << R"({"workingDays":[1],"windows":[{"start":"06:00","end":"09:00","status":"present","score":100,"mealEligible":true}]})";
    QTest::newRow("preview") << "GET" << "/api/attendance/preview?branchId={id}" << "";
}

void BranchWritesTest::otherOrganizationsBranchIsNotFound()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, body);
    ServiceFixture& f = sharedDemoService();
    // static makes newOwner run once, on the first data row; later rows reuse the same outside
    // owner on the shared service.
    static const std::string other = newOwner(f, "tetangga");
    const std::string owner = f.signIn(kOwner);
    // Index 1 of the owner's list, while changeAndRefusals writes to index 0.
    const std::string id = f.get("/api/branches", owner).body["branches"][1]["id"];
    const json before = f.get("/api/branches/" + id, owner).body;
    path.replace("{id}", QString::fromStdString(id));
    // The outside owner's token is used: a branch of another business answers 404 as if it did not
    // exist, and the owner's copy must stay as it was.
    const auto answer = f.send(method.toStdString(), path.toStdString(), body.toStdString(), other);
    QCOMPARE(answer.status, 404);
    QCOMPARE(f.get("/api/branches/" + id, owner).body, before);
}

void BranchWritesTest::permissions_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    // Each row is a write the supervisor is refused, renaming the business included; rows on a
    // branch fill {id} with the first branch the supervisor can list.
    QTest::newRow("create") << "POST" << "/api/branches"
                            << R"({"name":"Baru","timezone":"Asia/Jakarta"})";
    QTest::newRow("change") << "PATCH" << "/api/branches/{id}" << R"({"name":"Diubah"})";
    QTest::newRow("archive") << "PATCH" << "/api/branches/{id}" << R"({"isActive":false})";
    QTest::newRow("rule") << "PUT" << "/api/branches/{id}/attendance-rule"
                          << R"({"workingDays":[1],"windows":[{"start":"06:00","end":"09:00","status":"present","score":100,"mealEligible":true}]})";
    QTest::newRow("rename business") << "PATCH" << "/api/organizations/current"
                                     << R"({"name":"Bengkel Lain"})";
}

// The supervisor reads branches but changes none of them.
void BranchWritesTest::permissions()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, body);
    ServiceFixture& f = sharedDemoService();
    const std::string supervisor = f.signIn(kSupervisor);
    // The list call succeeds first, so the supervisor can read before each write is refused with
    // 403.
    QCOMPARE(f.get("/api/branches", supervisor).status, 200);
    const std::string id = f.get("/api/branches", supervisor).body["branches"][0]["id"];
    path.replace("{id}", QString::fromStdString(id));
    const auto answer =
        f.send(method.toStdString(), path.toStdString(), body.toStdString(), supervisor);
    QCOMPARE(answer.status, 403);
}

void BranchWritesTest::renameOrganization()
{
    ServiceFixture& f = sharedDemoService();
    const std::string token = newOwner(f, "nama");
    // " X " trims to one letter and is refused; the padded longer name is stored trimmed, and the
    // same name shows through /api/me in the caller's first membership.
    QCOMPARE(f.patch("/api/organizations/current", {{"name", " X "}}, token).status, 400);
    QCOMPARE(f.patch("/api/organizations/current", {{"name", "  Bengkel Jaya  "}}, token).status,
             200);
    QCOMPARE(q(f.get("/api/organizations/current", token).body["name"]), QString("Bengkel Jaya"));
    const json me = f.get("/api/me", token).body;
    QCOMPARE(q(me["memberships"][0]["organization"]["name"]), QString("Bengkel Jaya"));
}

QTEST_GUILESS_MAIN(BranchWritesTest)
#include "tst_branch_writes.moc"
