// One organization through the console over real HTTP (one demo service whose
// clock the tests move, so each change is the newest entry): its detail and
// figures, the operators' notes, the changes to its plan and limits, and the
// road from suspension (its members are shut out) to deletion (its records
// and the logins it alone gave are gone). Every change is in the console log.
#include "tests/service/service_fixture.h"

#include <QtTest>

using nlohmann::json;

namespace {

const std::string kOperator = "operator@lumora.test";
// The organization that the last two tests suspend, reactivate and finally delete, in the order
// QtTest declares them.
const std::string kLaundry = "Laundry Bersih Jaya";
const std::string kLaundryOwner = "hendra@bersihjaya.test";

std::string organizationId(ServiceFixture& f, const std::string& name)
{
    const HttpAnswer list = f.get("/api/platform/organizations", f.token(kOperator));
    for (const json& org : list.body.at("organizations"))
        if (org.at("name") == name)
            return org.at("id").get<std::string>();
    return {};
}

// The newest console entry. Callers move the clock before each change, so
// the entry they made is the newest beyond doubt.
json latestConsoleAction(ServiceFixture& f)
{
    // at(0) throws if the log is empty. The tests run on the demo seed and write entries before
    // reading, so there is always an entry.
    return f.get("/api/platform/activity?limit=1", f.token(kOperator)).body.at("entries").at(0);
}

} // namespace

class PlatformOrganizationsTest : public QObject
{
    Q_OBJECT

    ServiceFixture& service() { return *m_service; }
    // A single service shared by every test in this class. A change made by one test stays visible
    // to the tests after it.
    std::unique_ptr<ServiceFixture> m_service;

private slots:
    // Created once for the whole class, not per test.
    void initTestCase() { m_service = std::make_unique<ServiceFixture>(Seed::Demo); }
    // Runs before every test and every data row. Moving the clock one second means each new entry
    // is newer than all earlier ones, which latestConsoleAction relies on.
    void init() { m_service->clock.advanceMs(1000); }
    void detailAndFiguresOfOneOrganization();
    void notesKeepPinnedFirst();
    void termsChangeOnlyWhatWasSent_data();
    void termsChangeOnlyWhatWasSent();
    void suspensionShutsMembersOutUntilActivated();
    void deletionNeedsSuspensionAndTheExactName();
};

void PlatformOrganizationsTest::detailAndFiguresOfOneOrganization()
{
    ServiceFixture& f = service();
    const std::string token = f.token(kOperator);
    const std::string id = organizationId(f, "Bengkel Maju");
    QVERIFY(!id.empty());

    const HttpAnswer detail = f.get("/api/platform/organizations/" + id, token);
    QCOMPARE(detail.status, 200);
    QCOMPARE(detail.body.at("organization").at("name"), "Bengkel Maju");
    // An unknown id gives 404.
    QCOMPARE(f.get("/api/platform/organizations/nope", token).status, 404);

    const json insights = f.get("/api/platform/organizations/" + id + "/insights", token).body;
    // The series holds one entry per day for 30 days.
    QCOMPARE(insights.at("series").size(), std::size_t(30));
    int attendance = 0;
    for (const json& day : insights.at("series"))
        attendance += day.at("attendance").get<int>();
    // The last-30 figure equals the sum of the daily series, while the all-time total can only be
    // larger or equal.
    QCOMPARE(insights.at("last30").at("attendance").get<int>(), attendance);
    QVERIFY(insights.at("totals").at("attendance").get<int>() >= attendance);
    QCOMPARE(insights.at("branches").size(), std::size_t(2));

    const json members = f.get("/api/platform/organizations/" + id + "/members", token).body.at("users");
    int roleTotal = 0;
    for (const json& role : insights.at("roles"))
        roleTotal += role.at("count").get<int>();
    // Every member is counted in exactly one role, so the member list and the role counts agree.
    QCOMPARE(int(members.size()), roleTotal);
    bool ownerListed = false;
    for (const json& member : members)
        ownerListed = ownerListed || (member.at("email") == demo::kOwner && member.at("membershipRole") == "admin");
    QVERIFY(ownerListed);

    const json storage = f.get("/api/platform/organizations/" + id + "/storage", token).body;
    const json& parts = storage.at("byCategory");
    QVERIFY(parts.at("selfie").at("objects").get<int>() > 0); // the seed's selfies
    // The object total equals the four categories added together.
    QCOMPARE(storage.at("objects").get<int>(),
             parts.at("selfie").at("objects").get<int>() + parts.at("receipt").at("objects").get<int>() +
                 parts.at("logo").at("objects").get<int>() + parts.at("other").at("objects").get<int>());

    // The organization's own change log: kinds of changes, never their content.
    const json activity = f.get("/api/platform/organizations/" + id + "/activity", token).body;
    for (const json& entry : activity.at("entries")) {
        // Each entry names the kind of change but holds no before or after content.
        QVERIFY(entry.contains("action"));
        QVERIFY(!entry.contains("before") && !entry.contains("after"));
    }
}

void PlatformOrganizationsTest::notesKeepPinnedFirst()
{
    ServiceFixture& f = service();
    const std::string token = f.token(kOperator);
    const std::string base = "/api/platform/organizations/" + organizationId(f, "Kopi Senja") + "/notes";

    // A body of only spaces counts as empty; 2001 characters is one more than this test accepts.
    QCOMPARE(f.post(base, {{"body", "   "}}, token).status, 400);
    QCOMPARE(f.post(base, {{"body", std::string(2001, 'x')}}, token).status, 400);
    // The body is stored trimmed.
    const HttpAnswer first = f.post(base, {{"body", "  Minta tambah batas karyawan.  "}, {"pinned", true}}, token);
    QCOMPARE(first.status, 200);
    // Moves the clock so the second note is the newer one.
    f.clock.advanceMs(1000);
    const HttpAnswer second = f.post(base, {{"body", "Sudah ditelepon."}}, token);
    const json notes = second.body.at("notes");
    // The pinned note stays first even though the second note is newer.
    QCOMPARE(notes.at(0).at("body"), "Minta tambah batas karyawan.");
    QCOMPARE(notes.at(0).at("pinned"), true);
    QCOMPARE(latestConsoleAction(f).at("action"), "organization.note.add");

    const std::string pinnedId = notes.at(0).at("id").get<std::string>();
    f.clock.advanceMs(1000);
    const json unpinned = f.patch(base + "/" + pinnedId, {{"pinned", false}}, token).body.at("notes");
    QCOMPARE(unpinned.at(0).at("body"), "Sudah ditelepon."); // newest first once nothing is pinned
    QCOMPARE(latestConsoleAction(f).at("action"), "organization.note.unpin");

    // The first delete removes the note; the second finds nothing.
    QCOMPARE(f.send("DELETE", base + "/" + pinnedId, "{}", token).status, 200);
    QCOMPARE(f.send("DELETE", base + "/" + pinnedId, "{}", token).status, 404);
    // A note of one organization cannot be reached through another.
    const std::string otherId = unpinned.at(0).at("id").get<std::string>();
    const std::string elsewhere = "/api/platform/organizations/" + organizationId(f, "Salon Cantika") + "/notes/";
    // The note exists, but not under this organization, so the request gets 404.
    QCOMPARE(f.send("DELETE", elsewhere + otherId, "{}", token).status, 404);
}

void PlatformOrganizationsTest::termsChangeOnlyWhatWasSent_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    // The keys are sorted and joined with commas, the same way as in termsChangeOnlyWhatWasSent.
    QTest::addColumn<QString>("changed"); // the metadata keys the log keeps
    QTest::newRow("plan and a limit") << R"({"plan":"starter","employeeLimit":40})" << 200
                                      << "employeeLimit,plan";
    // Rows run in order on the same organization. The first row already set this plan, so sending
    // it again changes nothing and is refused.
    QTest::newRow("same values again") << R"({"plan":"starter"})" << 400 << "";
    QTest::newRow("unknown plan") << R"({"plan":"gold"})" << 400 << "";
    QTest::newRow("limit of zero") << R"({"branchLimit":0})" << 400 << "";
    QTest::newRow("fractional limit") << R"({"employeeLimit":1.5})" << 400 << "";
    QTest::newRow("limit above the range") << R"({"employeeLimit":1000001})" << 400 << "";
    QTest::newRow("segment") << R"({"segment":"tester"})" << 200 << "segment";
}

void PlatformOrganizationsTest::termsChangeOnlyWhatWasSent()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(QString, changed);
    ServiceFixture& f = service();
    const std::string token = f.token(kOperator);
    const std::string id = organizationId(f, "Apotek Sehat Sentosa");
    // The state and the newest log id are taken first, so a refusal can be shown to have changed
    // neither.
    const json before = f.get("/api/platform/organizations/" + id, token).body.at("organization");
    const std::string lastEntry = latestConsoleAction(f).at("id").get<std::string>();

    const HttpAnswer answer = f.send("PATCH", "/api/platform/organizations/" + id, body.toStdString(), token);
    QCOMPARE(answer.status, status);
    const json after = f.get("/api/platform/organizations/" + id, token).body.at("organization");
    const json entry = latestConsoleAction(f);
    // A refused change must leave both the organization and the log as they were.
    if (status != 200) {
        QCOMPARE(after, before);
        QCOMPARE(entry.at("id").get<std::string>(), lastEntry);
        return;
    }
    QCOMPARE(entry.at("action"), "organization.update");
    QStringList keys;
    // Each metadata key is one changed field, with its value before and after. The plan-and-limit
    // row gives "employeeLimit,plan".
    for (const auto& [key, value] : entry.at("metadata").items()) {
        keys << QString::fromStdString(key);
        QCOMPARE(value.at("from"), before.at(key));
        QCOMPARE(value.at("to"), after.at(key));
    }
    keys.sort();
    QCOMPARE(keys.join(','), changed);
}

void PlatformOrganizationsTest::suspensionShutsMembersOutUntilActivated()
{
    ServiceFixture& f = service();
    const std::string token = f.token(kOperator);
    const std::string base = "/api/platform/organizations/" + organizationId(f, kLaundry);
    const std::string owner = f.token(kLaundryOwner);
    QCOMPARE(f.get("/api/employees", owner).status, 200);

    // " ab " trims to two characters, which is refused as a reason.
    QCOMPARE(f.post(base + "/suspend", {{"reason", " ab "}}, token).status, 400);
    QCOMPARE(f.post(base + "/suspend", {{"reason", "Tunggakan tiga bulan"}}, token).status, 200);
    // An organization that is already suspended cannot be suspended again.
    QCOMPARE(f.post(base + "/suspend", {{"reason", "Lagi"}}, token).status, 409);
    const json suspended = f.get(base, token).body.at("organization");
    QCOMPARE(suspended.at("isActive"), false);
    QCOMPARE(suspended.at("suspendedReason"), "Tunggakan tiga bulan");
    QCOMPARE(latestConsoleAction(f).at("metadata").at("reason"), "Tunggakan tiga bulan");

    const HttpAnswer refused = f.get("/api/employees", owner);
    // The owner's login still works, but requests inside the suspended organization are refused.
    QCOMPARE(refused.status, 403);
    QCOMPARE(refused.code(), QStringLiteral("ORGANIZATION_SUSPENDED"));
    // Other organizations work on.
    QCOMPARE(f.get("/api/employees", f.token(demo::kOwner)).status, 200);

    QCOMPARE(f.post(base + "/activate", json::object(), token).status, 200);
    QCOMPARE(f.get("/api/employees", owner).status, 200);
    // Activation clears the suspension time to null.
    QCOMPARE(f.get(base, token).body.at("organization").at("suspendedAt"), json());
}

void PlatformOrganizationsTest::deletionNeedsSuspensionAndTheExactName()
{
    ServiceFixture& f = service();
    const std::string token = f.token(kOperator);
    const std::string id = organizationId(f, kLaundry);
    const std::string base = "/api/platform/organizations/" + id;
    const int organizations = int(f.get("/api/platform/organizations", token).body.at("organizations").size());

    // An active organization cannot be deleted, even with the exact name.
    QCOMPARE(f.send("DELETE", base, json{{"confirmName", kLaundry}}.dump(), token).status, 409);
    QCOMPARE(f.post(base + "/suspend", {{"reason", "Minta dihapus"}}, token).status, 200);
    // A name that only partly matches is refused, and the organization remains.
    QCOMPARE(f.send("DELETE", base, json{{"confirmName", "Laundry Bersih"}}.dump(), token).status, 400);
    QCOMPARE(f.get(base, token).status, 200);

    // Moves the clock so the deletion entry is newer than the suspension entry.
    f.clock.advanceMs(1000);
    // Spaces around the exact name are accepted.
    const HttpAnswer gone = f.send("DELETE", base, json{{"confirmName", "  " + kLaundry + " "}}.dump(), token);
    QCOMPARE(gone.status, 200);
    QCOMPARE(f.get(base, token).status, 404);
    QCOMPARE(int(f.get("/api/platform/organizations", token).body.at("organizations").size()), organizations - 1);
    const json entry = latestConsoleAction(f);
    QCOMPARE(entry.at("action"), "organization.delete");
    // At least the owner's login was deleted with the organization.
    QVERIFY(entry.at("metadata").at("deletedUsers").get<int>() >= 1);
    // The owner's login went with it: the address can register again.
    QCOMPARE(f.signIn(kLaundryOwner), std::string());
    QVERIFY(!f.signUp("Hendra Gunawan", kLaundryOwner).empty());
    // Nothing else was touched.
    QCOMPARE(f.get("/api/employees", f.token(demo::kOwner)).status, 200);
}

QTEST_GUILESS_MAIN(PlatformOrganizationsTest)
#include "tst_platform_organizations.moc"
