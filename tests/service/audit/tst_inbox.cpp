/*
 * Checks the notification inbox the service fills as cash advances move through their states. A
 * request reaches the approvers, meaning the owner and the supervisor, while each accepted
 * decision reaches the borrower and a refused one reaches nobody. Marking notifications read works
 * only on the caller's own inbox and is all or nothing for a list of ids. Tests compare against
 * unread counts read just before they act, because earlier slots leave their notifications behind.
 */
#include "tests/service/service_fixture.h"

#include <QtTest>

using nlohmann::json;
using namespace demo;

namespace {

QString q(const json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Titles come in the inbox's order, which the tests treat as newest first.
QStringList titles(const json& inbox)
{
    QStringList out;
    for (const auto& n : inbox["notifications"])
        out << q(n["title"]);
    return out;
}

} // namespace

// One service for the whole program: every test counts from the inbox it
// finds, and makes the advances it needs.
class InboxTest : public QObject
{
    Q_OBJECT

  private slots:
    void advanceEventsReachTheRightPeople();
    void markingReadOwnInboxOnly();
    void badReadRequests_data();
    void badReadRequests();

  private:
    ServiceFixture f{Seed::Demo};

    // Returns the whole body, with "unread" and "notifications".
    json inbox(const std::string& who) { return f.get("/api/notifications", f.token(who)).body; }
};

void InboxTest::advanceEventsReachTheRightPeople()
{
    const int ownerBefore = inbox(kOwner)["unread"];
    const int budiBefore = inbox(kBudi)["unread"];
    const int sariBefore = inbox(kSari)["unread"];

    const HttpAnswer created = f.post("/api/cash-advances",
                                      {{"amount", 250000}, {"reason", "Servis motor"}}, f.token(kBudi));
    QCOMPARE(created.status, 201);
    const std::string id = created.body["advance"]["id"];

    // Approvers hear of the request; the borrower and bystanders do not.
    const json ownerInbox = inbox(kOwner);
    QCOMPARE(ownerInbox["unread"].get<int>(), ownerBefore + 1);
    const json request = ownerInbox["notifications"][0];
    QCOMPARE(q(request["title"]), QString("Kasbon baru diajukan"));
    // The body carries the amount written with dots between thousands.
    QVERIFY(q(request["body"]).contains("Rp250.000"));
    QCOMPARE(q(request["link"]), QString::fromStdString("/kasbon/" + id));
    QVERIFY(request["readAt"].is_null());
    // The supervisor receives the same request, recognized by its link.
    QCOMPARE(inbox(kSupervisor)["notifications"][0]["link"], request["link"]);
    QCOMPARE(inbox(kBudi)["unread"].get<int>(), budiBefore);
    QCOMPARE(inbox(kSari)["unread"].get<int>(), sariBefore);

    // Each decision reaches the borrower, newest first.
    QCOMPARE(f.post("/api/cash-advances/" + id + "/approve", json::object(), f.token(kOwner)).status, 200);
    QCOMPARE(f.post("/api/cash-advances/" + id + "/disburse", json::object(), f.token(kOwner)).status, 200);
    const json budiInbox = inbox(kBudi);
    QCOMPARE(budiInbox["unread"].get<int>(), budiBefore + 2);
    // Two decisions mean two new notifications, the later one listed first.
    QCOMPARE(titles(budiInbox).mid(0, 2), QStringList({"Kasbon dicairkan", "Kasbon disetujui"}));

    // A refused decision sends nothing.
    QCOMPARE(f.post("/api/cash-advances/" + id + "/approve", json::object(), f.token(kOwner)).status, 409);
    QCOMPARE(inbox(kBudi)["unread"].get<int>(), budiBefore + 2);

    const HttpAnswer other = f.post("/api/cash-advances",
                                    {{"amount", 100000}, {"reason", "Pulsa kerja"}}, f.token(kBudi));
    const std::string rejected = other.body["advance"]["id"];
    // The reject status is not checked; the test looks only at the borrower's newest notification,
    // whose body ends with the given reason.
    f.post("/api/cash-advances/" + rejected + "/reject", {{"reason", "Belum waktunya"}},
           f.token(kSupervisor));
    const json last = inbox(kBudi)["notifications"][0];
    QCOMPARE(q(last["title"]), QString("Kasbon ditolak"));
    QVERIFY(q(last["body"]).endsWith("Belum waktunya"));
}

void InboxTest::markingReadOwnInboxOnly()
{
    // Two fresh requests give the owner at least two unread notifications at the head of the
    // inbox.
    f.post("/api/cash-advances", {{"amount", 50000}, {"reason", "Makan siang"}}, f.token(kBudi));
    f.post("/api/cash-advances", {{"amount", 60000}, {"reason", "Bensin kerja"}}, f.token(kBudi));
    const json before = inbox(kOwner);
    QVERIFY(before["unread"].get<int>() >= 2);
    const std::string first = before["notifications"][0]["id"];
    const std::string second = before["notifications"][1]["id"];

    // Someone else's message is unknown, and one unknown id marks nothing.
    const HttpAnswer foreign =
        f.post("/api/notifications/read", {{"ids", {first, second}}}, f.token(kSupervisor));
    QCOMPARE(foreign.status, 404);
    QCOMPARE(inbox(kOwner)["unread"], before["unread"]);

    const HttpAnswer one = f.post("/api/notifications/read", {{"ids", {first}}}, f.token(kOwner));
    QCOMPARE(one.status, 200);
    // The answer carries the caller's new unread count, here one fewer.
    QCOMPARE(one.body["unread"].get<int>(), before["unread"].get<int>() - 1);
    const json after = inbox(kOwner);
    QVERIFY(after["notifications"][0]["readAt"].is_string());
    QVERIFY(after["notifications"][1]["readAt"].is_null());

    // Reading again changes nothing; {} reads everything of the caller only.
    QCOMPARE(f.post("/api/notifications/read", {{"ids", {first}}}, f.token(kOwner)).body["unread"],
             one.body["unread"]);
    const int supervisorUnread = inbox(kSupervisor)["unread"];
    // An empty object marks every notification of the caller, and the supervisor's count below
    // stays as it was.
    QCOMPARE(f.post("/api/notifications/read", json::object(), f.token(kOwner)).body["unread"], 0);
    QCOMPARE(inbox(kOwner)["unread"], 0);
    QCOMPARE(inbox(kSupervisor)["unread"].get<int>(), supervisorUnread);
}

void InboxTest::badReadRequests_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    // A malformed list and a body that is not JSON give 400. A well-formed but unknown id gives
    // 404.
    QTest::newRow("ids not a list") << R"({"ids":"abc"})" << 400;
    QTest::newRow("empty list") << R"({"ids":[]})" << 400;
    QTest::newRow("number in list") << R"({"ids":[1]})" << 400;
    QTest::newRow("unknown id") << R"({"ids":["tidak-ada"]})" << 404;
    QTest::newRow("not json") << "ids=1" << 400;
}

void InboxTest::badReadRequests()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    QCOMPARE(f.send("POST", "/api/notifications/read", body.toStdString(), f.token(kOwner)).status,
             status);
    // Every row also checks that the inbox without a token answers 401.
    QCOMPARE(f.get("/api/notifications", "").status, 401);
}

QTEST_GUILESS_MAIN(InboxTest)
#include "tst_inbox.moc"
