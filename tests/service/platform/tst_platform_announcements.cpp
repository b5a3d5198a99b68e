// Operators' announcements over real HTTP: the count before sending is the
// number of inboxes the announcement then reaches, reading shows in the
// history, and withdrawing takes it out of every inbox. Bad requests and
// non-operators change nothing.
#include "tests/service/service_fixture.h"

#include <QtTest>

using nlohmann::json;

namespace {

const std::string kOperator = "operator@lumora.test";
// The accounts expected in the workshop organization. Each one's inbox is checked after sending
// and after withdrawing.
const std::vector<std::string> kWorkshop = {demo::kOwner, demo::kSupervisor, demo::kCashier,
                                            demo::kBudi, demo::kSari, demo::kAgus};

std::string organizationId(ServiceFixture& f, const std::string& name)
{
    // Matches the organization by its exact name; "" if none matches.
    const HttpAnswer list = f.get("/api/platform/organizations", f.token(kOperator));
    for (const json& org : list.body["organizations"])
        if (org["name"] == name)
            return org["id"];
    return {};
}

// The id of the inbox message with that title, or "".
std::string messageIn(ServiceFixture& f, const std::string& email, const std::string& title)
{
    // Reads the inbox with that member's own token, so it shows only what that member received.
    const HttpAnswer inbox = f.get("/api/notifications", f.token(email));
    for (const json& message : inbox.body["notifications"])
        if (message["title"] == title)
            return message["id"];
    return {};
}

json historyEntry(ServiceFixture& f, const std::string& title)
{
    // Returns a null json when no announcement in the operator's history has that title.
    const HttpAnswer history = f.get("/api/platform/announcements", f.token(kOperator));
    for (const json& entry : history.body["announcements"])
        if (entry["title"] == title)
            return entry;
    return json();
}

int consoleEntries(ServiceFixture& f)
{
    // Counts only the console entries whose action starts with "announcement.", at most 100.
    // Comparisons between two counts hold while fewer than 100 such entries exist.
    const HttpAnswer log = f.get("/api/platform/activity?action=announcement.&limit=100", f.token(kOperator));
    return static_cast<int>(log.body["entries"].size());
}

json picked(const std::vector<std::string>& ids)
{
    // Gives the JSON array form the API returns, so the sent and stored organizationIds compare
    // equal.
    return json(ids);
}

} // namespace

class PlatformAnnouncementsTest : public QObject
{
    Q_OBJECT

  private slots:
    void reachesTheCountedInboxesAndIsWithdrawnFromAll();
    void ownersOnlyReachOwners();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void nonOperatorsAreRefused();
};

void PlatformAnnouncementsTest::reachesTheCountedInboxesAndIsWithdrawnFromAll()
{
    ServiceFixture& f = sharedDemoService();
    const std::string op = f.token(kOperator);
    const std::string workshop = organizationId(f, "Bengkel Maju");
    QVERIFY(!workshop.empty());
    const json target = {{"audience", "all"}, {"organizationIds", picked({workshop})}};

    const HttpAnswer preview = f.post("/api/platform/announcements/preview", target, op);
    QCOMPARE(preview.status, 200);
    // One picked organization is counted as one.
    QCOMPARE(preview.body["organizations"].get<int>(), 1);
    const int counted = preview.body["members"].get<int>();
    // The workshop may have more members than the listed demo accounts, so the count is a lower
    // bound.
    QVERIFY(counted >= static_cast<int>(kWorkshop.size()));

    const std::string title = "Pemeliharaan malam ini";
    json announcement = target;
    // The padded title is sent. messageIn searches for the unpadded title, so a match shows the
    // title was trimmed.
    announcement["title"] = "  " + title + "  ";
    announcement["body"] = "Aplikasi tidak bisa dipakai pukul 23.00 sampai 23.30.";
    const HttpAnswer sent = f.post("/api/platform/announcements", announcement, op);
    QCOMPARE(sent.status, 201);
    // The number reached equals the number the preview counted.
    QCOMPARE(sent.body["recipients"].get<int>(), counted);

    // Every member of the workshop has it, trimmed; a member elsewhere has not.
    for (const std::string& email : kWorkshop)
        QVERIFY2(!messageIn(f, email, title).empty(), email.c_str());
    QVERIFY(messageIn(f, "rina@salon-cantika.test", title).empty());

    json entry = historyEntry(f, title);
    QCOMPARE(entry["recipients"].get<int>(), counted);
    // No recipient has read it yet.
    QCOMPARE(entry["read"].get<int>(), 0);
    QCOMPARE(entry["organizationIds"], picked({workshop}));
    QVERIFY(!entry["createdBy"]["displayName"].get<std::string>().empty());

    const std::string budiMessage = messageIn(f, demo::kBudi, title);
    QCOMPARE(f.post("/api/notifications/read", {{"ids", {budiMessage}}}, f.token(demo::kBudi)).status, 200);
    // The read by one member shows in the history count: 0 becomes 1.
    QCOMPARE(historyEntry(f, title)["read"].get<int>(), 1);

    // Counted before withdrawing, so the withdrawal must add exactly one entry.
    const int logged = consoleEntries(f);
    const std::string id = entry["id"];
    QCOMPARE(f.send("DELETE", "/api/platform/announcements/" + id, "", op).status, 200);
    // Gone from every inbox, read or not, and from the history; the log keeps it.
    for (const std::string& email : kWorkshop)
        QVERIFY2(messageIn(f, email, title).empty(), email.c_str());
    QVERIFY(historyEntry(f, title).is_null());
    QCOMPARE(consoleEntries(f), logged + 1);
    // The withdrawn announcement no longer exists, so a second withdrawal finds nothing.
    QCOMPARE(f.send("DELETE", "/api/platform/announcements/" + id, "", op).status, 404);
}

void PlatformAnnouncementsTest::ownersOnlyReachOwners()
{
    ServiceFixture& f = sharedDemoService();
    const std::string op = f.token(kOperator);
    // A null organizationIds means the announcement is not limited to picked organizations.
    const json target = {{"audience", "owners"}, {"organizationIds", nullptr}};
    const HttpAnswer everyone = f.post("/api/platform/announcements/preview",
                                       {{"audience", "all"}, {"organizationIds", nullptr}}, op);
    const HttpAnswer owners = f.post("/api/platform/announcements/preview", target, op);
    QCOMPARE(owners.status, 200);
    QVERIFY(owners.body["members"].get<int>() < everyone.body["members"].get<int>());
    // Every active organization has its owner; the suspended one is left out.
    QCOMPARE(owners.body["members"].get<int>(), owners.body["organizations"].get<int>());

    json announcement = target;
    announcement["title"] = "Tagihan bulan depan";
    announcement["body"] = "Tagihan dikirim tanggal 1.";
    const HttpAnswer sent = f.post("/api/platform/announcements", announcement, op);
    // The JSON values are compared directly, so the number sent equals the number previewed.
    QCOMPARE(sent.body["recipients"], owners.body["members"]);
    QVERIFY(!messageIn(f, demo::kOwner, "Tagihan bulan depan").empty());
    QVERIFY(messageIn(f, demo::kBudi, "Tagihan bulan depan").empty());
}

void PlatformAnnouncementsTest::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    // 51 ids, which the row below expects to be refused with 400.
    std::vector<std::string> fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne.push_back("org-" + std::to_string(i));
    // A body that would otherwise be accepted. Each row changes one field of it, so each refusal
    // comes from that field alone.
    const json base = {{"audience", "all"}, {"organizationIds", nullptr}, {"title", "Judul cukup"},
                       {"body", "Isi yang cukup panjang."}};
    const auto with = [&base](const char* field, const json& value) {
        json body = base;
        body[field] = value;
        return QString::fromStdString(body.dump());
    };
    QTest::newRow("empty title") << with("title", "") << 400;
    QTest::newRow("blank body") << with("body", "   ") << 400;
    QTest::newRow("two-letter title") << with("title", "Hi") << 400;
    // 81 characters, which this row expects to be refused.
    QTest::newRow("title too long") << with("title", std::string(81, 'a')) << 400;
    QTest::newRow("fifty-one picked") << with("organizationIds", fiftyOne) << 400;
    QTest::newRow("none picked") << with("organizationIds", json::array()) << 400;
    QTest::newRow("unknown audience") << with("audience", "admins") << 400;
    // A well-formed list of ids that matches no organization is refused with 409, not 400.
    QTest::newRow("only unknown organizations") << with("organizationIds", json({"tidak-ada"})) << 409;
}

void PlatformAnnouncementsTest::refusalsChangeNothing()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    ServiceFixture& f = sharedDemoService();
    const std::string op = f.token(kOperator);
    const int logged = consoleEntries(f);
    const json before = f.get("/api/platform/announcements", op).body;
    const HttpAnswer answer = f.send("POST", "/api/platform/announcements", body.toStdString(), op);
    QCOMPARE(answer.status, status);
    // Every refusal explains itself in the body's message field.
    QVERIFY(!answer.body["message"].get<std::string>().empty());
    // The history is compared in full and must be unchanged.
    QCOMPARE(f.get("/api/platform/announcements", op).body, before);
    // The refusal added no announcement entry to the console log.
    QCOMPARE(consoleEntries(f), logged);
}

void PlatformAnnouncementsTest::nonOperatorsAreRefused()
{
    ServiceFixture& f = sharedDemoService();
    const std::string owner = f.token(demo::kOwner);
    const json target = {{"audience", "all"}, {"organizationIds", nullptr}};
    // An organization owner is not an operator, so every announcement route refuses it with 403.
    QCOMPARE(f.get("/api/platform/announcements", owner).status, 403);
    QCOMPARE(f.post("/api/platform/announcements/preview", target, owner).status, 403);
    json announcement = target;
    announcement["title"] = "Dari bukan pengelola";
    announcement["body"] = "Tidak boleh terkirim.";
    QCOMPARE(f.post("/api/platform/announcements", announcement, owner).status, 403);
    QVERIFY(messageIn(f, demo::kBudi, "Dari bukan pengelola").empty());
    QCOMPARE(f.send("DELETE", "/api/platform/announcements/x", "", owner).status, 403);
    // Without a token the answer is 401, not 403.
    QCOMPARE(f.get("/api/platform/announcements").status, 401);
}

QTEST_GUILESS_MAIN(PlatformAnnouncementsTest)
#include "tst_platform_announcements.moc"
