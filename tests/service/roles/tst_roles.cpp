/*
 * Exercises the role endpoints of a service seeded with demo data, sending HTTP requests through
 * the fixture with each actor's token. QtTest runs the private slots in declaration order against
 * one shared fixture. initTestCase fills bySlug and strangerRole, and every later test depends on
 * the state the earlier ones leave, such as roles reset to their templates. Data-driven slots pair
 * a _data table with a test that fetches its columns. Several tests compare the audit_logs row
 * count before and after a request to check that only accepted changes are recorded.
 */
#include "tests/service/service_fixture.h"

#include <QtTest>

using nlohmann::json;
using namespace demo;

namespace {

// Returns an empty QString for any non-string value, such as null or a number, so a comparison
// fails instead of throwing.
QString q(const json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Keeps the array's order and maps each element through q.
QStringList texts(const json& list)
{
    QStringList out;
    for (const auto& v : list)
        out << q(v);
    return out;
}

// Reads the total row count straight from the service's database, outside the API, so a test can
// tell whether a request wrote an audit entry.
int entries(ServiceFixture& f)
{
    auto db = f.service().database().lock();
    return db->execAndGet("SELECT COUNT(*) FROM audit_logs").getInt();
}

} // namespace

// One service: the tests change roles of the demo organization in an order
// that leaves each later test its starting point.
class RolesTest : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void listWithCatalogueInDisplayOrder();
    void badInput_data();
    void badInput();
    void nobodyLocksTheOrganizationOut_data();
    void nobodyLocksTheOrganizationOut();
    void membersSeeTheChangeOnTheirNextRequest();
    void customRoleFromCreateToDelete();

  private:
    // One fixture serves all slots, so changes made by one test persist into the next.
    ServiceFixture f{Seed::Demo};
    // Snapshots of the roles as the owner saw them at start, keyed by slug. Later tests use these
    // original ids, permissions and visible lists even after the roles have changed.
    std::map<std::string, json> bySlug;
    // Id of a role in a second organization, used to check that requests across organizations
    // answer 404.
    std::string strangerRole;

    json roles(const std::string& who = kOwner) { return f.get("/api/roles", f.token(who)).body; }
};

void RolesTest::initTestCase()
{
    // QVERIFY2 dumps the whole answer if the admin or cashier slug is missing.
    const json answer = roles();
    for (const auto& r : answer["roles"])
        bySlug[r["slug"].get<std::string>()] = r;
    QVERIFY2(bySlug.count("admin") && bySlug.count("cashier"), answer.dump().c_str());
    // A separate account creates its own organization, whose roles the demo owner must not be able
    // to reach.
    const std::string token = f.signUp("Pemilik Lain", "lain@contoh.id");
    f.post("/api/organizations", {{"name", "Usaha Lain"}, {"timezone", "Asia/Jakarta"}}, token);
    // Takes the first role the other organization lists, since the tests only need some foreign
    // id.
    strangerRole = f.get("/api/roles", token).body["roles"][0]["id"];
}

void RolesTest::listWithCatalogueInDisplayOrder()
{
    const json answer = roles();
    const json catalog = answer["catalog"];
    QCOMPARE(q(catalog["modules"][0]["key"]), QString("home"));
    QCOMPARE(q(catalog["permissions"][0]["key"]), QString("organization.manage"));
    QCOMPARE(q(catalog["permissions"][0]["group"]), QString("organization"));
    const json owner = bySlug["admin"];
    QVERIFY(owner["isSystem"].get<bool>());
    // At least one member, because the owner holds this role.
    QVERIFY(owner["memberCount"].get<int>() >= 1);
    // The lists come in catalogue order, so the client can compare them as sent.
    QCOMPARE(q(owner["permissions"][0]), QString("organization.manage"));
    QCOMPARE(q(owner["visible"][0]), QString("home"));
    // The supervisor's role does not show the editor: no access at all.
    QCOMPARE(f.get("/api/roles", f.token(kCashier)).status, 403);
}

void RolesTest::badInput_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("method");
    // Placeholders are swapped for real ids in badInput.
    QTest::addColumn<QString>("target"); // {cashier}, {owner}, {stranger}
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    // An empty message means only the status is checked.
    QTest::addColumn<QString>("message"); // "" to skip

    const QString owner = QString::fromStdString(kOwner);
    QTest::newRow("unknown permission")
        << owner << "PATCH" << "/api/roles/{cashier}" << R"({"permissions":["job.fly"]})" << 400
        << "Izin tidak dikenal: job.fly";
    QTest::newRow("unknown module") << owner << "PATCH" << "/api/roles/{cashier}"
                                    << R"({"visible":["home","casino"]})" << 400
                                    << "Menu tidak dikenal: casino";
    QTest::newRow("list of numbers") << owner << "PATCH" << "/api/roles/{cashier}"
                                     << R"({"visible":[1]})" << 400 << "";
    QTest::newRow("not a list") << owner << "PATCH" << "/api/roles/{cashier}"
                                << R"({"permissions":"job.accept"})" << 400 << "";
    // An empty object changes nothing and is refused with 400.
    QTest::newRow("nothing sent") << owner << "PATCH" << "/api/roles/{cashier}" << "{}" << 400
                                  << "";
    QTest::newRow("short name") << owner << "POST" << "/api/roles" << R"({"name":" K "})" << 400
                                << "Nama peran minimal 2 huruf.";
    QTest::newRow("rename built-in") << owner << "PATCH" << "/api/roles/{cashier}"
                                     << R"({"name":"Kasir Utama"})" << 400
                                     << "Nama peran bawaan tidak bisa diubah.";
    QTest::newRow("delete built-in") << owner << "DELETE" << "/api/roles/{cashier}" << "" << 409
                                     << "Peran bawaan tidak bisa dihapus.";
    // These rows expect 404, not 403, so a role of another organization answers as if it did not
    // exist.
    QTest::newRow("another organization's role")
        << owner << "PATCH" << "/api/roles/{stranger}" << R"({"visible":["home"]})" << 404 << "";
    QTest::newRow("reset another organization's")
        << owner << "POST" << "/api/roles/{stranger}/reset" << "{}" << 404 << "";
    QTest::newRow("delete another organization's")
        << owner << "DELETE" << "/api/roles/{stranger}" << "" << 404 << "";
    QTest::newRow("without role.manage")
        << QString::fromStdString(kSupervisor) << "PATCH" << "/api/roles/{cashier}"
        << R"({"visible":["home"]})" << 403 << "";
    QTest::newRow("create without role.manage")
        << QString::fromStdString(kCashier) << "POST" << "/api/roles" << R"({"name":"Liar"})"
        << 403 << "";
}

void RolesTest::badInput()
{
    QFETCH(QString, who);
    QFETCH(QString, method);
    QFETCH(QString, target);
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Each replace returns the string itself, so both substitutions chain, and a target with no
    // placeholder passes through unchanged.
    target.replace("{cashier}", QString::fromStdString(bySlug["cashier"]["id"]))
        .replace("{stranger}", QString::fromStdString(strangerRole));
    // Each refused request must leave the audit count as it was, which is checked at the end.
    const int before = entries(f);
    const HttpAnswer answer = f.send(method.toStdString(), target.toStdString(),
                                     body.toStdString(), f.token(who.toStdString()));
    QVERIFY2(answer.status == status, answer.raw.c_str());
    if (!message.isEmpty())
        QCOMPARE(answer.text(json::json_pointer("/error/message")), message);
    QCOMPARE(entries(f), before);
}

void RolesTest::nobodyLocksTheOrganizationOut_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    // Each row patches the owner's own role. The first two would take away the owner's access to
    // the role editor, so they must be refused with 409.
    QTest::newRow("drop role.manage") << R"({"permissions":["organization.manage"]})" << 409;
    QTest::newRow("hide the editor") << R"({"visible":["home","profile"]})" << 409;
    // Only this row succeeds, and it drops every other menu, so the test resets the role
    // afterwards for the tests that follow.
    QTest::newRow("keep both") << R"({"visible":["home","roles","profile"]})" << 200;
}

void RolesTest::nobodyLocksTheOrganizationOut()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    const std::string ownerRole = bySlug["admin"]["id"];
    const int before = entries(f);
    const HttpAnswer answer =
        f.send("PATCH", "/api/roles/" + ownerRole, body.toStdString(), f.token(kOwner));
    QCOMPARE(answer.status, status);
    // A successful patch adds exactly one audit entry, and a refused one adds none.
    QCOMPARE(entries(f), before + (status == 200 ? 1 : 0));
    // Whatever the row's outcome, the owner must still hold role.manage and see the roles module.
    const json me = f.get("/api/me", f.token(kOwner)).body;
    QVERIFY(texts(me["permissions"]).contains("role.manage"));
    QVERIFY(texts(me["modules"]).contains("roles"));
    if (status == 200) {
        // The template brings every menu back; the reset is one entry.
        const HttpAnswer reset =
            f.post("/api/roles/" + ownerRole + "/reset", json::object(), f.token(kOwner));
        QCOMPARE(reset.status, 200);
        // The reset must restore the visible list captured in initTestCase. The patch and the
        // reset each add one entry, giving before + 2.
        QCOMPARE(texts(reset.body["role"]["visible"]), texts(bySlug["admin"]["visible"]));
        QCOMPARE(entries(f), before + 2);
    }
}

void RolesTest::membersSeeTheChangeOnTheirNextRequest()
{
    const json cashier = bySlug["cashier"];
    // Starts from the cashier's visible list as captured at the start.
    QStringList visible = texts(cashier["visible"]);
    // Precondition: the cashier can currently see cash_advance.
    QVERIFY(texts(f.get("/api/me", f.token(kCashier)).body["modules"]).contains("cash_advance"));
    visible.removeAll("cash_advance");
    json sent = json::array();
    for (const auto& key : visible)
        sent.push_back(key.toStdString());
    // Sends the name and permissions unchanged, so only the shortened visible list differs.
    const HttpAnswer saved =
        f.patch("/api/roles/" + cashier["id"].get<std::string>(),
                {{"name", cashier["name"]}, {"permissions", cashier["permissions"]}, {"visible", sent}},
                f.token(kOwner));
    QCOMPARE(saved.status, 200);
    QCOMPARE(texts(saved.body["role"]["visible"]), visible);
    // The same cashier token already lacks the module on its next request, with no new sign-in.
    QVERIFY(!texts(f.get("/api/me", f.token(kCashier)).body["modules"]).contains("cash_advance"));

    // Takes the first entry the filtered list returns as the one just written, then fetches its
    // full record for the before and after snapshots.
    const json entry = f.get("/api/audit-logs?action=role.permissions&limit=1", f.token(kOwner))
                           .body["logs"][0];
    const json log =
        f.get("/api/audit-logs/" + entry["id"].get<std::string>(), f.token(kOwner)).body["log"];
    QVERIFY(texts(log["before"]["visible"]).contains("cash_advance"));
    QVERIFY(!texts(log["after"]["visible"]).contains("cash_advance"));

    // The reset restores the template, so the cashier sees cash_advance again and the role is back
    // to what later tests expect.
    QCOMPARE(f.post("/api/roles/" + cashier["id"].get<std::string>() + "/reset", json::object(),
                    f.token(kOwner))
                 .status,
             200);
    QVERIFY(texts(f.get("/api/me", f.token(kCashier)).body["modules"]).contains("cash_advance"));
}

void RolesTest::customRoleFromCreateToDelete()
{
    const std::string owner = f.token(kOwner);
    // The padded name checks trimming: the answer has "Kepala mekanik".
    const HttpAnswer created = f.post("/api/roles", {{"name", "  Kepala mekanik "}}, owner);
    QCOMPARE(created.status, 201);
    const json role = created.body["role"];
    const std::string id = role["id"];
    QCOMPARE(q(role["name"]), QString("Kepala mekanik"));
    QVERIFY(!role["isSystem"].get<bool>());
    QCOMPARE(role["memberCount"].get<int>(), 0);

    const HttpAnswer renamed = f.patch(
        "/api/roles/" + id,
        {{"name", "Kepala bengkel"}, {"permissions", {"job.approve", "job.accept", "job.accept"}},
         {"visible", {"jobs", "home"}}},
        owner);
    QCOMPARE(renamed.status, 200);
    QCOMPARE(texts(renamed.body["role"]["permissions"]), QStringList({"job.accept", "job.approve"}));
    QCOMPARE(texts(renamed.body["role"]["visible"]), QStringList({"home", "jobs"}));

    // Someone holding it keeps it from being deleted.
    const std::string sari = f.get("/api/me", f.token(kSari)).body["employee"]["id"];
    QCOMPARE(f.patch("/api/employees/" + sari, {{"roleId", id}}, owner).status, 200);
    const HttpAnswer busy = f.send("DELETE", "/api/roles/" + id, "", owner);
    QCOMPARE(busy.status, 409);
    QCOMPARE(busy.text(json::json_pointer("/error/message")),
             QString("Peran ini masih punya anggota. Pindahkan anggotanya dulu."));
    QCOMPARE(f.patch("/api/employees/" + sari, {{"roleId", bySlug["mechanic"]["id"]}}, owner).status,
             200);

    // The first delete succeeds. The repeat answers 404 because the role no longer exists.
    QCOMPARE(f.send("DELETE", "/api/roles/" + id, "", owner).status, 200);
    QCOMPARE(f.send("DELETE", "/api/roles/" + id, "", owner).status, 404);
    QStringList actions;
    // The audit history outlives the role and lists newest first. The one rename-and-permissions
    // patch appears as a single role.permissions entry.
    const HttpAnswer history = f.get("/api/audit-logs?entityType=role&entityId=" + id, owner);
    for (const auto& e : history.body["logs"])
        actions << q(e["action"]);
    // Logs the status and raw body before the comparison below fails on an empty history.
    if (actions.isEmpty())
        qWarning() << history.status << history.raw.c_str();
    QCOMPARE(actions, QStringList({"role.delete", "role.permissions", "role.create"}));
}

// Generates a main that runs the slots without a GUI. The moc include supplies the meta-object
// code for a Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(RolesTest)
#include "tst_roles.moc"
