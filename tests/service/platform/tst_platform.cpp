// The console's endpoints over real HTTP against the demo seed: only
// operators get in, the figures match what the seed holds, the console log
// filters and pages, bad parameters are refused, and nothing but counts and
// dates leaves these endpoints.
#include "service/auth/passwords.h"
#include "service/platform/console_log.h"
#include "service/seed/seed.h"
#include "tests/service/service_fixture.h"

#include <QtTest>
#include <regex>
#include <set>

using nlohmann::json;
using namespace lumora::service;

namespace {

// Email of the seeded operator; every call that must succeed takes its token from this account,
// and the suspend entry's actor is checked against it.
const std::string kOperator = "operator@lumora.test";

std::string pathOf(const std::string& pattern)
{
    // Replaces each parenthesised capture group with "x" so that a route pattern becomes a
    // concrete path the router will match, for example
    // "/api/platform/organizations/([^/]+)/suspend" becomes
    // "/api/platform/organizations/x/suspend".
    return std::regex_replace(pattern, std::regex(R"(\([^)]*\))"), "x");
}

const json* find(const json& list, const char* field, const std::string& value)
{
    // Linear scan that returns the first element whose field equals value; item.value gives null
    // when the field is absent, so such items never match, and nullptr means no match at all.
    for (const json& item : list)
        if (item.value(field, json()) == value)
            return &item;
    return nullptr;
}

// Keys that would carry money, positions or personal records.
void collectForbiddenKeys(const json& value, std::set<std::string>& found)
{
    // Built once and shared by every recursive call; only key names are compared, exactly and
    // case-sensitively, and values are never inspected.
    static const std::set<std::string> forbidden = {
        "amount", "total", "balance", "salary", "latitude", "longitude", "phone",
        "address", "note", "notes", "selfie", "passwordHash", "token"};
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (forbidden.count(it.key()))
                found.insert(it.key());
            // Recurses into every value, so a forbidden key nested at any depth, even inside
            // arrays of objects, is still collected.
            collectForbiddenKeys(it.value(), found);
        }
    } else if (value.is_array()) {
        for (const json& item : value)
            collectForbiddenKeys(item, found);
    }
}

} // namespace

// Each private slot runs as one QtTest function in declaration order, and
// malformedParametersAreRefused is repeated once for every row its _data slot adds.
class PlatformTest : public QObject
{
    Q_OBJECT

  private slots:
    void everyPlatformEndpointRefusesNonOperators();
    void answersHoldCountsAndDatesOnly();
    void statsCountTheSeed();
    void rangesSplitTheSeriesIntoCurrentAndPrevious();
    void malformedParametersAreRefused_data();
    void malformedParametersAreRefused();
    void activityFiltersSearchesAndPages();
    void systemStatusDescribesTheDatabase();
    void userSearchFindsAccountsWithoutOrganization();
    void loggedChangeKeepsChangeAndEntryTogether();
};

void PlatformTest::everyPlatformEndpointRefusesNonOperators()
{
    ServiceFixture& f = sharedDemoService();
    // signUp creates an account with no organization, so the check also covers a caller with no
    // membership at all.
    const std::string orphan = f.signUp("Calon Owner", "calon.owner@contoh.test");
    const std::vector<std::pair<std::string, std::string>> callers = {
        {"owner", f.token(demo::kOwner)},
        {"cashier", f.token(demo::kCashier)},
        {"mechanic", f.token(demo::kBudi)},
        {"no organization", orphan},
    };
    int walked = 0;
    for (const RouteEntry& route : f.service().routes()) {
        // Becoming the first operator is the one console call made by
        // someone who is not an operator yet.
        if (route.pattern.rfind("/api/platform", 0) != 0 ||
            route.pattern == "/api/platform/bootstrap")
            continue;
        ++walked;
        const std::string path = pathOf(route.pattern);
        for (const auto& [who, token] : callers) {
            // Every method gets the same "{}" body; each caller must be refused with 403, and the
            // failure message names the route, the caller and the status received.
            const HttpAnswer answer = f.send(route.method, path, "{}", token);
            QVERIFY2(answer.status == 403,
                     qPrintable(QString::fromStdString(route.method + " " + path + " as " + who) +
                                ": " + QString::number(answer.status)));
        }
        // With no token at all the answer must be 401, which keeps unauthenticated callers apart
        // from authenticated ones that are forbidden.
        QCOMPARE(f.send(route.method, path, "{}", "").status, 401);
    }
    // Requiring at least five walked routes stops the test from passing vacuously if the prefix
    // filter ever matched nothing.
    QVERIFY(walked >= 5);
}

void PlatformTest::answersHoldCountsAndDatesOnly()
{
    ServiceFixture& f = sharedDemoService();
    const std::string token = f.token(kOperator);
    // Every console listing is fetched as the operator, and each body is scanned in full for
    // forbidden keys.
    for (const char* path : {"/api/platform/stats?range=90", "/api/platform/activity",
                             "/api/platform/system", "/api/platform/organizations",
                             "/api/platform/users"}) {
        const HttpAnswer answer = f.get(path, token);
        QVERIFY2(answer.status == 200, path);
        std::set<std::string> found;
        collectForbiddenKeys(answer.body, found);
        QVERIFY2(found.empty(), qPrintable(QString(path) + ": " + QString::fromStdString(*found.begin())));
    }
}

void PlatformTest::statsCountTheSeed()
{
    ServiceFixture& f = sharedDemoService();
    const HttpAnswer answer = f.get("/api/platform/stats", f.token(kOperator));
    QCOMPARE(answer.status, 200);
    const json& attention = answer.body["attention"];
    // The attention list must hold exactly six kinds; countOf and namesOf dereference find
    // directly, so each kind they ask for must be present.
    QCOMPARE(attention.size(), std::size_t(6));
    const auto countOf = [&](const char* kind) { return (*find(attention, "kind", kind))["count"].get<int>(); };
    const auto namesOf = [&](const char* kind) {
        QStringList names;
        for (const json& s : (*find(attention, "kind", kind))["sample"])
            names << QString::fromStdString(s["name"].get<std::string>());
        return names;
    };
    QCOMPARE(countOf("suspended"), 1);
    QCOMPARE(namesOf("suspended"), QStringList{"Toko Bangunan Sinar Abadi"});
    // Salon Cantika has its owner and four staff on a limit of five.
    QVERIFY(namesOf("at_limit").contains("Salon Cantika"));
    QVERIFY(namesOf("near_limit").contains("Laundry Bersih Jaya"));
    // Behind on payment but suspended counts as suspended only.
    QCOMPARE(namesOf("past_due"), QStringList{"Laundry Bersih Jaya"});
    // Never active, or not in the last two weeks; a three-day-old
    // organization is not quiet yet.
    QCOMPARE(countOf("quiet"), 2);
    QVERIFY(namesOf("quiet").contains("Kopi Senja"));
    QVERIFY(namesOf("quiet").contains("Percetakan Mitra"));
    // At least, not exactly, because an earlier slot signs up an extra account without
    // organization on the same shared fixture.
    QVERIFY(countOf("orphans") >= 2);

    const json& mix = answer.body["mix"];
    int organizations = 0;
    for (const json& plan : mix["plans"])
        organizations += plan["count"].get<int>();
    // The per-plan counts must add up to the nine seeded organizations, the same figure the system
    // endpoint reports for the organizations table.
    QCOMPARE(organizations, 9);
    QCOMPARE((*find(mix["segments"], "key", "internal"))["count"].get<int>(), 1);
    QVERIFY(answer.body["recentActivity"].size() > 0);
    // The recent activity is expected newest first, and the seed's latest console action is an
    // announcement.
    QCOMPARE(answer.body["recentActivity"][0]["action"].get<std::string>(), "announcement.send");
}

void PlatformTest::rangesSplitTheSeriesIntoCurrentAndPrevious()
{
    ServiceFixture& f = sharedDemoService();
    for (int range : {7, 30, 90}) {
        const HttpAnswer answer =
            f.get("/api/platform/stats?range=" + std::to_string(range), f.token(kOperator));
        QCOMPARE(answer.status, 200);
        const json& series = answer.body["series"];
        // The series has one entry per day of the range, so range=30 gives 30 entries, and the
        // last entry is dated the same day as "to".
        QCOMPARE(int(series.size()), range);
        QCOMPARE(series.back()["date"], answer.body["to"]);
        for (const char* key : {"attendance", "jobs", "transactions", "newOrganizations", "newUsers"}) {
            int sum = 0;
            for (const json& day : series)
                sum += day[key].get<int>();
            // Each summable KPI must equal the total of its daily column, so a KPI and its chart
            // can never disagree.
            QCOMPARE(answer.body["kpis"][key]["value"].get<int>(), sum);
        }
    }
    // Bengkel Maju is seeded today and Warung Makan Bu Tini three days ago;
    // nobody started the week before.
    const json week = f.get("/api/platform/stats?range=7", f.token(kOperator)).body;
    // Two new organizations fall within the current seven days and none within the previous seven,
    // so the comparison is 2 against 0.
    QCOMPARE(week["kpis"]["newOrganizations"]["value"].get<int>(), 2);
    QCOMPARE(week["kpis"]["newOrganizations"]["previous"].get<int>(), 0);
    QVERIFY(week["kpis"]["activeOrganizations"]["value"].get<int>() >= 4);
    // Attendance in the previous week must be non-zero, which shows that the previous window is
    // actually filled from seeded data.
    QVERIFY(week["kpis"]["attendance"]["previous"].get<int>() > 0);
}

void PlatformTest::malformedParametersAreRefused_data()
{
    QTest::addColumn<QString>("path");
    // Only 7, 30 and 90 are accepted ranges, so 14 is refused even though it is a valid number.
    QTest::newRow("range of 14 days") << "/api/platform/stats?range=14";
    QTest::newRow("range not a number") << "/api/platform/stats?range=tiga";
    QTest::newRow("action outside the groups") << "/api/platform/activity?action=payroll.";
    QTest::newRow("action without its dot") << "/api/platform/activity?action=organization";
    // 81 characters is one over the 80-character limit.
    QTest::newRow("search longer than 80") << "/api/platform/activity?q=" + QString(81, 'a');
    // %27 decodes to an apostrophe, so the target becomes "user'--", which falls outside the
    // accepted characters.
    QTest::newRow("target with odd characters") << "/api/platform/activity?target=user%27--";
    QTest::newRow("page size 0") << "/api/platform/activity?limit=0";
    // A before cursor holding only a time part, without its id, is refused.
    QTest::newRow("cursor without its id") << "/api/platform/activity?before=123";
    QTest::newRow("user search longer than 80") << "/api/platform/users?q=" + QString(81, 'b');
}

void PlatformTest::malformedParametersAreRefused()
{
    QFETCH(QString, path);
    ServiceFixture& f = sharedDemoService();
    const HttpAnswer answer = f.get(path.toStdString(), f.token(kOperator));
    QCOMPARE(answer.status, 400);
    QCOMPARE(answer.code(), QStringLiteral("VALIDATION"));
    // A refusal must carry both the VALIDATION code and a non-empty message under error.message.
    QVERIFY(!answer.text(json::json_pointer("/error/message")).isEmpty());
}

void PlatformTest::activityFiltersSearchesAndPages()
{
    ServiceFixture& f = sharedDemoService();
    const std::string token = f.token(kOperator);

    // The trailing dot turns the action into a group prefix; every returned action must start with
    // "organization.".
    const json organizations = f.get("/api/platform/activity?action=organization.", token).body;
    QVERIFY(organizations["entries"].size() >= 5);
    for (const json& e : organizations["entries"])
        QVERIFY(e["action"].get<std::string>().rfind("organization.", 0) == 0);

    // The search ignores case and looks at the target's name too.
    const json sinar = f.get("/api/platform/activity?q=SINAR", token).body;
    // The upper-case query still matches the organization's name, which proves the search ignores
    // case and looks at target labels, giving exactly two entries.
    QCOMPARE(sinar["entries"].size(), std::size_t(2));
    for (const json& e : sinar["entries"])
        QCOMPARE(e["targetLabel"].get<std::string>(), "Toko Bangunan Sinar Abadi");
    const json suspend = *find(sinar["entries"], "action", "organization.suspend");
    QVERIFY(suspend["metadata"]["reason"].is_string());
    QCOMPARE(suspend["actor"]["email"].get<std::string>(), kOperator);

    const json users = f.get("/api/platform/activity?target=user", token).body;
    QVERIFY(!users["entries"].empty());
    for (const json& e : users["entries"])
        QCOMPARE(e["targetType"].get<std::string>(), "user");

    // Pages of three, newest first, each entry once.
    std::vector<std::string> seen;
    std::string cursor;
    // "9999" starts above any createdAt beginning with a four-digit year, so the first entry
    // always passes; the check compares strings, which relies on timestamps sorting as text.
    std::string previous = "9999";
    do {
        const json page = f.get("/api/platform/activity?limit=3" +
                                    (cursor.empty() ? std::string() : "&before=" + cursor),
                                token)
                              .body;
        QVERIFY(page["entries"].size() <= 3);
        for (const json& e : page["entries"]) {
            QVERIFY(e["createdAt"].get<std::string>() <= previous);
            previous = e["createdAt"].get<std::string>();
            seen.push_back(e["id"].get<std::string>());
        }
        // A nextCursor that is null or missing ends the loop; otherwise it becomes the next before
        // parameter.
        cursor = page["nextCursor"].is_string() ? page["nextCursor"].get<std::string>() : "";
    } while (!cursor.empty());
    // A page of 100 is assumed to hold every entry, so the paged walk must see the same count, and
    // turning the ids into a set must lose none, meaning no entry appears on two pages.
    const json all = f.get("/api/platform/activity?limit=100", token).body;
    QCOMPARE(seen.size(), all["entries"].size());
    QCOMPARE(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size());
}

void PlatformTest::systemStatusDescribesTheDatabase()
{
    ServiceFixture& f = sharedDemoService();
    const json system = f.get("/api/platform/system", f.token(kOperator)).body;
    QCOMPARE(system["environment"].get<std::string>(), "development");
    QVERIFY(!system["version"].get<std::string>().empty());
    QVERIFY(system["dbLatencyMs"].is_number());
    QVERIFY(system["activeSessions"].get<int>() >= 1);
    // The date comes from the fixture's clock, not the wall clock, so it stays fixed.
    QCOMPARE(system["today"].get<std::string>(), "2024-06-01");
    const json* organizations = find(system["tables"], "name", "organizations");
    QVERIFY(organizations);
    QCOMPARE((*organizations)["rows"].get<int>(), 9);
    QVERIFY(find(system["tables"], "name", "platform_audit_logs"));
    // Only tables the schema has: none is invented for areas still to come.
    for (const json& table : system["tables"])
        QVERIFY(table["rows"].is_number_integer());
    const json& migrations = system["migrations"];
    QCOMPARE(migrations.size(), std::size_t(5));
    // The newest step first, named by its zero-padded number and area.
    char number[8];
    // The zero-padded prefix is built from the count, for example 5 gives "0005_", and the newest
    // migration's name must start with it and carry at least one more character.
    std::snprintf(number, sizeof number, "%04d_", system["migrationCount"].get<int>());
    const std::string newest = migrations[0]["name"].get<std::string>();
    QVERIFY2(newest.rfind(number, 0) == 0 && newest.size() > 5, newest.c_str());
    QVERIFY(!migrations[0]["appliedAt"].get<std::string>().empty());
}

void PlatformTest::userSearchFindsAccountsWithoutOrganization()
{
    ServiceFixture& f = sharedDemoService();
    const json found = f.get("/api/platform/users?q=pratama", f.token(kOperator)).body;
    const json* dewi = find(found["users"], "email", "dewi.pratama@contoh.test");
    QVERIFY(dewi);
    QCOMPARE((*dewi)["kind"].get<std::string>(), "orphan");
    QVERIFY((*dewi)["organization"].is_null());

    // %40 decodes to "@", so the query is "owner@bengkel", which must match exactly one member
    // account.
    const json owner = f.get("/api/platform/users?q=owner%40bengkel", f.token(kOperator)).body;
    QCOMPARE(owner["users"].size(), std::size_t(1));
    QCOMPARE(owner["users"][0]["kind"].get<std::string>(), "member");
    QCOMPARE(owner["users"][0]["organization"]["name"].get<std::string>(), "Bengkel Maju");
    QCOMPARE(owner["users"][0]["membershipRole"].get<std::string>(), "admin");
}

void PlatformTest::loggedChangeKeepsChangeAndEntryTogether()
{
    // A fresh fixture with no seed keeps both tables empty, so the row counts below measure only
    // this test's writes.
    ServiceFixture f(Seed::None);
    auto db = f.service().database().lock();
    PasswordHasher hasher(PasswordCost::Minimal);
    SeedContext seed(*db, hasher, "unused-password", f.clock.nowMs());
    // SeedContext is used here only to obtain the platform scope that applyLogged and listActivity
    // need.
    const auto scope = seed.platformScope();
    const platform::Actor actor{"", "Putri", "putri@lumora.test"};
    const auto rows = [&](const char* table) {
        return db->execAndGet(std::string("SELECT COUNT(*) FROM ") + table).getInt();
    };
    // Returns a change that inserts organization o1 under the given name and reports it as an
    // organization.update, with the name as target label and null metadata.
    const auto rename = [](const char* to) {
        return [to](Connection& c) {
            c.exec(std::string("INSERT INTO organizations (id, name, timezone, created_at)"
                               " VALUES ('o1', '") + to + "', 'Asia/Jakarta', 0)");
            return platform::ConsoleAction{"organization.update", "organization", "o1", to, nullptr};
        };
    };

    // The change throws after its insert, so applyLogged must propagate the exception and roll the
    // insert back together with the log entry.
    QVERIFY_THROWS_EXCEPTION(std::exception, platform::applyLogged(*db, scope, actor, 1, [&](Connection& c) {
        rename("Usaha A")(c);
        throw std::runtime_error("the change failed halfway");
        // Never reached; it only gives the lambda the ConsoleAction return type applyLogged
        // expects.
        return platform::ConsoleAction{};
    }));
    QCOMPARE(rows("organizations"), 0);
    // Neither table keeps a row, so a failed change leaves neither a partial write nor an orphaned
    // log entry.
    QCOMPARE(rows("platform_audit_logs"), 0);

    // A change that succeeds writes exactly one organization row and exactly one log entry.
    platform::applyLogged(*db, scope, actor, 2, rename("Usaha B"));
    QCOMPARE(rows("organizations"), 1);
    QCOMPARE(rows("platform_audit_logs"), 1);
    const platform::ActivityPage page = platform::listActivity(*db, scope, {});
    QCOMPARE(page.entries[0]["targetLabel"].get<std::string>(), "Usaha B");
    // The nullptr passed as metadata comes back as JSON null.
    QVERIFY(page.entries[0]["metadata"].is_null());
}

// Runs the slots without creating a QApplication; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_APPLESS_MAIN(PlatformTest)
#include "tst_platform.moc"
