/*
 * Checks organizations, membership and permission gating in the service, using HTTP requests on a
 * ServiceFixture and a few direct database reads. Rows that only sign in and read use the shared
 * demo service. Tests that sign up, create organizations or change data build their own fixture,
 * either demo-seeded or empty. clientRoleKind mirrors the client's rule for turning the /api/me
 * permissions and modules into a role kind, so the tests check where each person would land, not
 * just the role slug. permissionGate calls requirePermission directly on a hand-built request
 * context instead of going through a route.
 */
#include <QtTest>

#include <SQLiteCpp/Statement.h>

#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/organization/organizations.h"
#include "service/seed/seed.h"
#include "service_fixture.h"

using nlohmann::json;
using namespace lumora::service;

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Expects a JSON array of strings and returns false for an empty array.
bool holds(const json& list, const char* key)
{
    return std::find(list.begin(), list.end(), key) != list.end();
}

// How the client derives a person's role kind from permissions and modules.
QString clientRoleKind(const json& me)
{
    // The checks run in this order, so anyone holding organization.manage is admin whatever else
    // they hold. Cashier needs both the transactions module and the permission, and anyone
    // matching nothing is an employee.
    const auto& p = me["permissions"];
    if (holds(p, "organization.manage"))
        return "admin";
    if (holds(p, "attendance.review"))
        return "supervisor";
    if (holds(me["modules"], "transactions") && holds(p, "transaction.create"))
        return "cashier";
    return "employee";
}

// Runs a single-value query under the database lock and reads the first column as an integer. The
// tests use it to confirm whether rows were added.
int count(Database& database, const char* sql)
{
    auto db = database.lock();
    return db->execAndGet(sql).getInt();
}

} // namespace

class OrganizationsTest : public QObject
{
    Q_OBJECT

private slots:
    void demoAccountsLandOnTheirRoleKinds_data();
    void demoAccountsLandOnTheirRoleKinds();
    void onboardingCreatesOrganizationWithOwner();
    void onboardingRefusals_data();
    void onboardingRefusals();
    void organizationsDoNotSeeEachOther();
    void disabledMemberSeesOnlyTheNotice();
    void operatorBelongsToNoOrganization();
    void permissionGate_data();
    void permissionGate();
    void demoSeedRunsOnce();
};

void OrganizationsTest::demoAccountsLandOnTheirRoleKinds_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("roleSlug");
    QTest::addColumn<QString>("roleKind");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("attendanceRequired");
    QTest::newRow("owner") << "owner@bengkel-maju.test" << "admin" << "admin" << "Cabang Utama" << 0;
    QTest::newRow("supervisor") << "supervisor@bengkel-maju.test" << "supervisor" << "supervisor"
                                << "Cabang Utama" << 1;
    QTest::newRow("cashier") << "kasir@bengkel-maju.test" << "cashier" << "cashier"
                             << "Cabang Utama" << 1;
    QTest::newRow("employee east") << "sari@bengkel-maju.test" << "mechanic" << "employee"
                                   << "Cabang Timur" << 1;
}

void OrganizationsTest::demoAccountsLandOnTheirRoleKinds()
{
    QFETCH(QString, email);
    QFETCH(QString, roleSlug);
    QFETCH(QString, roleKind);
    QFETCH(QString, branch);
    QFETCH(int, attendanceRequired);
    // The shared demo service is reused across rows because these rows only sign in and read.
    ServiceFixture& f = sharedDemoService();
    const std::string token = f.signIn(email.toStdString());
    QVERIFY(!token.empty());
    const auto me = f.get("/api/me", token);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.text(json::json_pointer("/role/slug")), roleSlug);
    QCOMPARE(clientRoleKind(me.body), roleKind);
    QCOMPARE(me.body["disabled"].get<bool>(), false);
    QCOMPARE(me.body["memberships"].size(), std::size_t(1));
    QCOMPARE(me.text(json::json_pointer("/memberships/0/organization/name")),
             QString("Bengkel Maju"));
    QCOMPARE(me.text(json::json_pointer("/memberships/0/organization/timezone")),
             QString("Asia/Jakarta"));
    // With a single membership, the active organization must be that membership's organization.
    QCOMPARE(me.text(json::json_pointer("/memberships/0/organizationId")),
             me.text(json::json_pointer("/activeOrganizationId")));
    QCOMPARE(me.body["employee"]["attendanceRequired"].get<int>(), attendanceRequired);

    // The employee's branch is one of the organization's branches.
    const auto org = f.get("/api/organizations/current", token);
    QCOMPARE(org.status, 200);
    QCOMPARE(org.body["branches"].size(), std::size_t(2));
    QString branchName;
    // The branch name is found by matching the employee's branchId against the organization's
    // branch ids. If nothing matches, the name stays empty and the compare below fails.
    for (const auto& b : org.body["branches"]) {
        if (b["id"] == me.body["employee"]["branchId"])
            branchName = q(b["name"]);
    }
    QCOMPARE(branchName, branch);
}

void OrganizationsTest::onboardingCreatesOrganizationWithOwner()
{
    // A fixture with no seed starts empty, so the new sign-up has no organization and the
    // current-organization request is refused with NO_ORGANIZATION.
    ServiceFixture f;
    const std::string token = f.signUp("Wati Susanti", "wati@contoh.id");
    QCOMPARE(f.get("/api/organizations/current", token).code(), QString("NO_ORGANIZATION"));

    // The surrounding spaces in the name are expected to be trimmed from the stored name.
    const auto created = f.post("/api/organizations",
                                {{"name", "  Salon Wati  "}, {"timezone", "Asia/Makassar"}}, token);
    QCOMPARE(created.status, 201);
    QCOMPARE(created.text(json::json_pointer("/organization/name")), QString("Salon Wati"));

    const auto me = f.get("/api/me", token).body;
    QCOMPARE(q(me["activeOrganizationId"]), created.text(json::json_pointer("/organization/id")));
    // The creator becomes admin with the Owner role. They also get an employee record with no
    // branch, since the new organization has no branches yet.
    QCOMPARE(q(me["role"]["slug"]), QString("admin"));
    QCOMPARE(q(me["role"]["name"]), QString("Owner"));
    QCOMPARE(clientRoleKind(me), QString("admin"));
    QVERIFY(holds(me["permissions"], "role.manage"));
    QVERIFY(holds(me["modules"], "roles"));
    QCOMPARE(q(me["memberships"][0]["organization"]["timezone"]), QString("Asia/Makassar"));
    QCOMPARE(q(me["memberships"][0]["roleName"]), QString("Owner"));
    QVERIFY(me["employee"].is_object());
    QVERIFY(me["employee"]["branchId"].is_null());

    const auto current = f.get("/api/organizations/current", token);
    QCOMPARE(current.status, 200);
    QCOMPARE(current.text(json::json_pointer("/name")), QString("Salon Wati"));
    QCOMPARE(current.body["branches"].size(), std::size_t(0));
    // Four built-in roles, one per template.
    QCOMPARE(count(f.service().database(), "SELECT COUNT(*) FROM roles WHERE is_system = 1"), 4);
}

void OrganizationsTest::onboardingRefusals_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    // Builds a JSON body with the given name and, when zone is non-null, a timezone. A null zone
    // leaves the key out so the missing-zone case can be tested.
    const auto body = [](const char* name, const char* zone) {
        json b = {{"name", name}};
        if (zone)
            b["timezone"] = zone;
        return QByteArray::fromStdString(b.dump());
    };
    // " W " trims to a single letter, which is refused as a name.
    QTest::newRow("name of one letter") << "new" << body(" W ", "Asia/Jakarta") << 400
                                        << "VALIDATION";
    QTest::newRow("zone outside Indonesia") << "new" << body("Salon Wati", "Asia/Tokyo") << 400
                                            << "VALIDATION";
    QTest::newRow("zone missing") << "new" << body("Salon Wati", nullptr) << 400 << "VALIDATION";
    QTest::newRow("platform operator") << "operator" << body("Salon Wati", "Asia/Jakarta") << 403
                                       << "FORBIDDEN";
    QTest::newRow("disabled member") << "disabled" << body("Salon Wati", "Asia/Jakarta") << 403
                                     << "ACCOUNT_DISABLED";
    // "none" matches no branch in the test, so the request goes out with an empty token.
    QTest::newRow("signed out") << "none" << body("Salon Wati", "Asia/Jakarta") << 401
                                << "UNAUTHORIZED";
}

void OrganizationsTest::onboardingRefusals()
{
    QFETCH(QString, account);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, code);
    // Each row gets its own demo fixture because the "new" rows add an account.
    ServiceFixture f(Seed::Demo);
    std::string token;
    if (account == "new")
        token = f.signUp("Wati Susanti", "wati@contoh.id");
    else if (account == "operator")
        token = f.signIn("operator@lumora.test");
    else if (account == "disabled")
        token = f.signIn("nonaktif@bengkel-maju.test");
    // Counting organizations before and after shows that a refused request creates nothing,
    // whatever its status.
    const int before = count(f.service().database(), "SELECT COUNT(*) FROM organizations");
    const auto answer = f.postRaw("/api/organizations", body.toStdString(), token);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    QCOMPARE(count(f.service().database(), "SELECT COUNT(*) FROM organizations"), before);
}

void OrganizationsTest::organizationsDoNotSeeEachOther()
{
    ServiceFixture f(Seed::Demo);
    const std::string maju = f.signIn("owner@bengkel-maju.test");
    const std::string wati = f.signUp("Wati Susanti", "wati@contoh.id");
    QCOMPARE(f.post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", "Asia/Jayapura"}},
                    wati)
                 .status,
             201);
    const std::string watiOrg = f.get("/api/me", wati).body["activeOrganizationId"];
    {
        auto db = f.service().database().lock();
        organizations::addBranch(*db, watiOrg, "Salon Pusat", "Asia/Jayapura", f.clock.nowMs());
    }

    const auto majuOrg = f.get("/api/organizations/current", maju).body;
    const auto watiCurrent = f.get("/api/organizations/current", wati).body;
    QCOMPARE(q(majuOrg["name"]), QString("Bengkel Maju"));
    QCOMPARE(q(watiCurrent["name"]), QString("Salon Wati"));
    QCOMPARE(watiCurrent["branches"].size(), std::size_t(1));
    QCOMPARE(q(watiCurrent["branches"][0]["name"]), QString("Salon Pusat"));
    // None of the first organization's branches may be the branch added to the other one.
    for (const auto& b : majuOrg["branches"])
        QVERIFY(b["name"] != "Salon Pusat");
    QCOMPARE(f.get("/api/me", wati).body["memberships"].size(), std::size_t(1));
    QCOMPARE(f.get("/api/me", maju).body["memberships"].size(), std::size_t(1));
}

void OrganizationsTest::disabledMemberSeesOnlyTheNotice()
{
    ServiceFixture f(Seed::Demo);
    const std::string token = f.signIn("nonaktif@bengkel-maju.test");
    QVERIFY(!token.empty());
    const auto me = f.get("/api/me", token);
    QCOMPARE(me.status, 200);
    // A disabled member can still sign in and read /api/me, with an active organization but no
    // permissions or modules. The organization request is refused, but sign-out still answers 204.
    QCOMPARE(me.body["disabled"].get<bool>(), true);
    QVERIFY(me.body["activeOrganizationId"].is_string());
    QCOMPARE(me.body["permissions"].size(), std::size_t(0));
    QCOMPARE(me.body["modules"].size(), std::size_t(0));
    QCOMPARE(f.get("/api/organizations/current", token).code(), QString("ACCOUNT_DISABLED"));
    QCOMPARE(f.post("/api/auth/sign-out", json::object(), token).status, 204);
}

void OrganizationsTest::operatorBelongsToNoOrganization()
{
    ServiceFixture f(Seed::Demo);
    const std::string token = f.signIn("operator@lumora.test");
    const auto me = f.get("/api/me", token);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.body["platformOwner"].get<bool>(), true);
    // The platform operator has no organization, so the active organization, role and employee are
    // all null.
    QVERIFY(me.body["activeOrganizationId"].is_null());
    QVERIFY(me.body["role"].is_null());
    QVERIFY(me.body["employee"].is_null());
    QCOMPARE(me.body["memberships"].size(), std::size_t(0));
    QCOMPARE(f.get("/api/organizations/current", token).code(), QString("NO_ORGANIZATION"));
}

void OrganizationsTest::permissionGate_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("permission");
    QTest::addColumn<QString>("refusal"); // "" when allowed
    QTest::newRow("cashier records a sale") << "kasir@bengkel-maju.test" << "transaction.create"
                                            << "";
    QTest::newRow("mechanic records a sale") << "budi@bengkel-maju.test" << "transaction.create"
                                             << "FORBIDDEN";
    QTest::newRow("supervisor approves an advance")
        << "supervisor@bengkel-maju.test" << "cash_advance.approve" << "";
    QTest::newRow("supervisor manages roles") << "supervisor@bengkel-maju.test" << "role.manage"
                                              << "FORBIDDEN";
    QTest::newRow("disabled member clocks in") << "nonaktif@bengkel-maju.test"
                                               << "attendance.clock_in" << "ACCOUNT_DISABLED";
    QTest::newRow("operator outside any organization")
        << "operator@lumora.test" << "attendance.view_all" << "NO_ORGANIZATION";
}

void OrganizationsTest::permissionGate()
{
    QFETCH(QString, email);
    QFETCH(QString, permission);
    QFETCH(QString, refusal);
    ServiceFixture& f = sharedDemoService();
    const std::string token = f.signIn(email.toStdString());
    QVERIFY(!token.empty());

    httplib::Request request;
    request.headers.emplace("Authorization", "Bearer " + token);
    // The context carries only the bearer header. resolveCaller is called before the gate so the
    // caller is identified from the token.
    RequestContext ctx(request, f.service().services(), f.clock.nowMs());
    ctx.resolveCaller();
    QString refused;
    try {
        const Member member = requirePermission(ctx, permission.toStdString());
        // On success, the Member's scope is the caller's active organization as /api/me reports
        // it.
        QCOMPARE(q(member.scope().organizationId()), f.get("/api/me", token).text(
                                               json::json_pointer("/activeOrganizationId")));
    } catch (const ApiError& e) {
        // Every refusal in the table comes back as status 403, including disabled accounts and
        // callers with no organization. Only the code tells them apart.
        QCOMPARE(e.status(), 403);
        refused = q(e.code());
    }
    // An empty refusal means the gate let the caller through.
    QCOMPARE(refused, refusal);
    // A key outside the catalogue is a programming error, never a silent refusal.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, requirePermission(ctx, "cash_advances.approve"));
}

void OrganizationsTest::demoSeedRunsOnce()
{
    ServiceFixture f(Seed::Demo);
    // The workshop's eight logins, an owner and a cashier for each of the
    // console's eight other organizations, and two accounts without one.
    const int users = count(f.service().database(), "SELECT COUNT(*) FROM users");
    QCOMPARE(users, 26);
    // Running the demo seed again on the seeded database must create nothing: it returns an empty
    // list and the user count stays the same.
    const auto ran = runDemoSeed(f.service().database(), f.service().services().passwords, f.clock,
                                 ServiceFixture::kDemoPassword);
    QCOMPARE(ran.size(), std::size_t(0));
    QCOMPARE(count(f.service().database(), "SELECT COUNT(*) FROM users"), users);
    // The organization and employee counts also stay at their first-run values, 9 and 8.
    QCOMPARE(count(f.service().database(), "SELECT COUNT(*) FROM organizations"), 9);
    QCOMPARE(count(f.service().database(),
                   "SELECT COUNT(*) FROM employees e JOIN organizations o"
                   " ON o.id = e.organization_id WHERE o.name = 'Bengkel Maju'"),
             8);
}

QTEST_GUILESS_MAIN(OrganizationsTest)
#include "tst_organizations.moc"
