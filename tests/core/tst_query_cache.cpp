/*
 * Exercises the query cache and the classes built on it against a FakeTransport that holds each
 * request until the test answers it, and a ManualClock, so staleness and dropping depend only on
 * clock.advance. Each test makes its own Fixture, in which ApiClient sends through the fake
 * transport with an in-memory TokenStore and QueryCache reads the manual clock. A typical test
 * drives the cache (fetchQuery, prefetch, ensureQueryData, addObserver, invalidate), answers the
 * pending requests, then counts requests per path and inspects the cached state. Further tests
 * cover MutationRunner, QueryObserver, CursorPager and retryDelayMs, and how session resets and
 * late 401 answers act on cached data.
 */
#include "core/api_client.h"
#include "core/cursor_pager.h"
#include "core/mutation_runner.h"
#include "core/query_cache.h"
#include "core/retry_delay.h"
#include "core/shared_queries.h"
#include "core/query_observer.h"
#include "core/token_store.h"
#include "support/fake_transport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;

namespace {

TokenStore::Options memoryStore()
{
    TokenStore::Options options;
    options.backend = TokenStore::Backend::Memory;
    return options;
}

// Members are constructed in declaration order, so tokens and transport must precede api, and api
// and clock must precede cache; reordering them would hand pointers to objects not yet
// constructed.
struct Fixture
{
    FakeTransport transport;
    TokenStore tokens{memoryStore()};
    ApiClient api{QStringLiteral("https://api.example.id"), &tokens, &transport};
    ManualClock clock;
    QueryCache cache{&api, &clock};

    // Failed queries retry with no pause, so the tests that wait on retries finish within QTRY's
    // timeout.
    Fixture() { cache.setRetryDelayMs(0); }

    // Answers every waiting request with 200 and the given JSON.
    void answerAll(const QByteArray& body = R"({"ok":true})")
    {
        // Keeps answering until nothing waits, because an answer can itself start another request,
        // as the refetch after an invalidation during a fetch does.
        while (transport.pendingCount() > 0)
            transport.respond(FakeTransport::reply(200, body));
    }
};

QuerySpec querySpec(const QueryKey& key, const QString& path)
{
    return QuerySpec::get(key, path);
}

} // namespace

class TestQueryCache : public QObject
{
    Q_OBJECT

private slots:
    void staleness_data()
    {
        QTest::addColumn<QStringList>("key");
        QTest::addColumn<int>("advanceMs");
        QTest::addColumn<int>("requests");
        // requests is 1 when the second read is served from the cache and 2 when it refetches;
        // staleness starts exactly at the limit, e.g. 29,999 ms is fresh and 30,000 ms stale under
        // the 30 s default. employees and employees/job-assignees stay fresh for 5 min,
        // employees/e1 only 30 s, and me 60 s.
        QTest::newRow("fresh within 30 s") << QStringList{"jobs"} << 29'999 << 1;
        QTest::newRow("stale at 30 s") << QStringList{"jobs"} << 30'000 << 2;
        QTest::newRow("registered rule: fresh for 5 min") << QStringList{"roles"} << 299'999 << 1;
        QTest::newRow("registered rule: stale at 5 min") << QStringList{"roles"} << 300'000 << 2;
        QTest::newRow("registered rule: other key of the root") << QStringList{"roles", "r1"} << 30'000 << 2;
        QTest::newRow("employees fresh for 5 min") << QStringList{"employees"} << 299'999 << 1;
        QTest::newRow("job assignees fresh for 5 min") << QStringList{"employees", "job-assignees"} << 299'999 << 1;
        QTest::newRow("one employee after 30 s") << QStringList{"employees", "e1"} << 30'000 << 2;
        QTest::newRow("me fresh for 60 s") << QStringList{"me"} << 59'999 << 1;
        QTest::newRow("me stale at 60 s") << QStringList{"me"} << 60'000 << 2;
    }
    void staleness()
    {
        // A feature's rule for its own root, as its register function adds it.
        setQueryOptions(QStringLiteral("roles"), [](const QueryKey& key, QueryOptions& options) {
            // Only the bare root key gets 5 min, so {"roles","r1"} keeps the 30 s default, as the
            // "other key of the root" row checks.
            if (key.size() == 1)
                options.staleMs = 300'000;
        });
        QFETCH(QStringList, key);
        QFETCH(int, advanceMs);
        QFETCH(int, requests);
        Fixture f;
        int answers = 0;
        f.cache.fetchQuery(querySpec(key, "/api/x"), nullptr, [&](const ApiResult& r) { answers += r.ok(); });
        f.answerAll();
        f.clock.advance(advanceMs);
        f.cache.fetchQuery(querySpec(key, "/api/x"), nullptr, [&](const ApiResult& r) { answers += r.ok(); });
        f.answerAll();
        QCOMPARE(f.transport.requests().size(), requests);
        // Two answers in every row: a fresh read still calls back, from the cached data.
        QCOMPARE(answers, 2);
    }

    void inFlightRequestsAreShared()
    {
        Fixture f;
        QStringList got;
        // Three fetches and a prefetch of one key while the first request is pending make a single
        // request, and every callback receives that one answer.
        for (int i = 0; i < 3; ++i)
            f.cache.fetchQuery(querySpec({"branches"}, "/api/branches"), nullptr, [&](const ApiResult& r) {
                got << r.json.toArray().first().toObject().value("id").toString();
            });
        f.cache.prefetch(querySpec({"branches"}, "/api/branches"));
        QCOMPARE(f.transport.requests().size(), 1);
        f.answerAll(R"([{"id":"b1"}])");
        QCOMPARE(got, QStringList({"b1", "b1", "b1"}));
    }

    void retryDelay_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("pause");
        QTest::addColumn<int>("delay");
        // Answered client errors retry after kClientErrorRetryDelayMs, but a shorter pause is kept
        // (403 with 0 gives 0); a 500 and an unanswered request (status 0) wait the full pause.
        QTest::newRow("404 retries almost at once") << 404 << true << 1000 << kClientErrorRetryDelayMs;
        QTest::newRow("400 retries almost at once") << 400 << true << 1000 << kClientErrorRetryDelayMs;
        QTest::newRow("a shorter pause is kept") << 403 << true << 0 << 0;
        QTest::newRow("500 waits the pause") << 500 << true << 1000 << 1000;
        QTest::newRow("no answer waits the pause") << 0 << false << 1000 << 1000;
    }
    void retryDelay()
    {
        QFETCH(int, status);
        QFETCH(bool, answered);
        QFETCH(int, pause);
        QFETCH(int, delay);
        ApiResult failure;
        failure.kind = answered ? ApiResult::Kind::ApiFailure : ApiResult::Kind::NetworkFailure;
        failure.status = status;
        QCOMPARE(retryDelayMs(failure, pause), delay);
    }

    void retries_data()
    {
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("requests");
        // retries counts attempts after the first: with 1 retry, one failure succeeds on request 2
        // and two failures reach the caller after 2 requests; with 0 retries one failure ends
        // after 1 request.
        QTest::newRow("one failure is retried") << 1 << 1 << true << 2;
        QTest::newRow("two failures reach the caller") << 1 << 2 << false << 2;
        QTest::newRow("no retry when the query says so") << 0 << 1 << false << 1;
    }
    void retries()
    {
        QFETCH(int, retries);
        QFETCH(int, failures);
        QFETCH(bool, ok);
        QFETCH(int, requests);
        Fixture f;
        int served = 0;
        f.transport.setAnswer([&](const HttpRequest&) {
            // served counts answers, so the first `failures` answers are 500 with code X and later
            // ones are 200.
            return served++ < failures ? FakeTransport::reply(500, R"({"error":{"code":"X","message":"m"}})")
                                       : FakeTransport::reply(200, "[]");
        });
        QuerySpec s = querySpec({"jobs"}, "/api/jobs");
        s.options.retries = retries;
        std::optional<ApiResult> result;
        f.cache.fetchQuery(s, nullptr, [&](const ApiResult& r) { result = r; });
        // QTRY lets the event loop run until the retries have finished and the callback has fired.
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->ok(), ok);
        QCOMPARE(f.transport.requests().size(), requests);
        // The entry's failed flag follows the final outcome, and on failure the error code of the
        // last 500 reaches the caller.
        QCOMPARE(f.cache.state({"jobs"}).failed, !ok);
        if (!ok)
            QCOMPARE(result->error.code, QStringLiteral("X"));
    }

    void mutationRunsOnceAndInvalidates()
    {
        Fixture f;
        f.cache.setData({"cash-advances"}, QJsonArray{});
        f.cache.setData({"cash-advances", "a1"}, QJsonObject{});
        f.cache.setData({"employees"}, QJsonArray{});
        MutationRunner mutation;
        mutation.setCache(&f.cache);
        mutation.setInvalidates({QStringLiteral("cash-advances")});
        mutation.setFailureText(QStringLiteral("Gagal menyetujui kasbon."));
        mutation.setSuccessText(QStringLiteral("Kasbon disetujui."));
        QSignalSpy failed(&mutation, &MutationRunner::failed);
        QSignalSpy succeeded(&mutation, &MutationRunner::succeeded);

        QVERIFY(mutation.run("POST", "/api/cash-advances/a1/approve", QVariantMap{}));
        QVERIFY(mutation.busy());
        // While the first run is pending, run returns false and sends nothing.
        QVERIFY(!mutation.run("POST", "/api/cash-advances/a1/approve", QVariantMap{})); // latch
        QCOMPARE(f.transport.requests().size(), 1);
        f.transport.respond(FakeTransport::networkFailure());
        QVERIFY(!mutation.busy());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("Gagal menyetujui kasbon."));
        QCOMPARE(f.transport.requests().size(), 1); // never retried

        QVERIFY(mutation.run("POST", "/api/cash-advances/a1/approve", QVariantMap{}));
        f.transport.respond(FakeTransport::reply(409, R"({"error":{"code":"CONFLICT","message":"Sudah disetujui."}})"));
        // An answered failure reports the server's message instead of the failure text, and its
        // second argument carries the status.
        QCOMPARE(failed.last().at(0).toString(), QStringLiteral("Sudah disetujui."));
        QCOMPARE(failed.last().at(1).toMap().value("status").toInt(), 409);
        // A failed mutation invalidates nothing.
        QVERIFY(!f.cache.isStale({"cash-advances"}));

        QVERIFY(mutation.run("POST", "/api/cash-advances/a1/approve", QVariantMap{}));
        f.transport.respond(FakeTransport::reply(200, R"({"id":"a1"})"));
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(succeeded.first().at(1).toString(), QStringLiteral("Kasbon disetujui."));
        // Success marks every key under the cash-advances root stale, the child included, and
        // leaves other roots alone.
        QVERIFY(f.cache.isStale({"cash-advances"}));
        QVERIFY(f.cache.isStale({"cash-advances", "a1"}));
        QVERIFY(!f.cache.isStale({"employees"}));
    }

    void prefixInvalidation()
    {
        Fixture f;
        // Prefix matching works on whole key segments: payroll-me and payrollx share the leading
        // text but are different roots.
        const QList<QStringList> keys{{"payroll"}, {"payroll", "p1"}, {"payroll-me"}, {"payrollx"}, {"reports"}};
        for (const QStringList& key : keys)
            f.cache.addObserver(querySpec(key, "/api/" + key.join('/')));
        f.cache.setData({"payroll", "p2"}, QJsonObject{}); // cached, nobody watching
        f.answerAll();
        // Five observers each fetch once; setData sends nothing.
        QCOMPARE(f.transport.requests().size(), 5);

        f.cache.invalidate({"payroll"});
        // Invalidation refetches observed matching keys at once: payroll and payroll/p1 go from 1
        // to 2 requests, the other roots stay at 1.
        QCOMPARE(f.transport.count("/api/payroll"), 2);
        QCOMPARE(f.transport.count("/api/payroll/p1"), 2);
        QCOMPARE(f.transport.count("/api/payroll-me"), 1);
        QCOMPARE(f.transport.count("/api/payrollx"), 1);
        QVERIFY(f.cache.isStale({"payroll", "p2"}));
        // 5 + 2 = 7: payroll/p2 is marked stale but fetches only when read.
        QCOMPARE(f.transport.requests().size(), 7); // the unobserved entry waits for its next reader
        f.answerAll();

        // Everything that can change pay refreshes together.
        f.cache.invalidateAll(queries::payrollFamily());
        // The family covers payroll, payroll-me and reports but not payrollx: counts go 2 to 3, 1
        // to 2, 1 to 2, and payrollx stays at 1.
        QCOMPARE(f.transport.count("/api/payroll"), 3);
        QCOMPARE(f.transport.count("/api/payroll-me"), 2);
        QCOMPARE(f.transport.count("/api/reports"), 2);
        QCOMPARE(f.transport.count("/api/payrollx"), 1);
    }

    void invalidationDuringFetchRefetchesAfterIt()
    {
        Fixture f;
        f.cache.addObserver(querySpec({"jobs"}, "/api/jobs"));
        QCOMPARE(f.transport.pendingCount(), 1);
        f.cache.invalidate({"jobs"}); // a change landed while the list was loading
        // Invalidating while loading starts no second concurrent request; the refetch goes out
        // only after the first answer, and its [1,2] replaces the [1].
        QCOMPARE(f.transport.pendingCount(), 1);
        f.transport.respond(FakeTransport::reply(200, "[1]"));
        QCOMPARE(f.transport.pendingCount(), 1);
        f.transport.respond(FakeTransport::reply(200, "[1,2]"));
        QCOMPARE(f.cache.data({"jobs"}).toArray().size(), 2);
    }

    void dropping()
    {
        Fixture f;
        f.cache.fetchQuery(querySpec({"jobs"}, "/api/jobs"), nullptr, {});
        f.cache.fetchQuery(Session_me(), nullptr, {});
        f.cache.addObserver(querySpec({"branches"}, "/api/branches"));
        f.answerAll();
        f.clock.advance(1000);
        f.cache.addObserver(querySpec({"roles"}, "/api/roles"));
        f.cache.removeObserver({"roles"});
        f.answerAll();

        // jobs was fetched at 0 ms and has no observer: at 1,799,999 ms it is kept, at 1,800,000
        // ms dropped. roles lost its observer at 1,000 ms, so it outlives that cutoff, while
        // observed branches and me are never dropped.
        f.clock.advance(1'798'999);
        f.cache.collectGarbage();
        QVERIFY(f.cache.contains({"jobs"}));

        f.clock.advance(1);
        f.cache.collectGarbage();
        QVERIFY(!f.cache.contains({"jobs"}));
        QVERIFY(f.cache.contains({"roles"}));  // its last observer left later
        QVERIFY(f.cache.contains({"branches"})); // still observed
        QVERIFY(f.cache.contains({"me"}));       // kept for the whole run

        f.clock.advance(10'000'000);
        f.cache.collectGarbage();
        QVERIFY(!f.cache.contains({"roles"}));
        QVERIFY(f.cache.contains({"branches"}));
        QVERIFY(f.cache.contains({"me"}));
    }

    void sessionResetEmptiesAndDiscards()
    {
        Fixture f;
        f.cache.setData({"employees"}, QJsonArray{1});
        std::optional<ApiResult> result;
        f.cache.fetchQuery(querySpec({"jobs"}, "/api/jobs"), nullptr, [&](const ApiResult& r) { result = r; });
        f.api.resetSession();
        // The reset empties the cache at once, hands the pending fetch a discarded result, and the
        // epoch goes from 0 to 1.
        QCOMPARE(f.cache.size(), 0);
        QVERIFY(result && result->isDiscarded());
        f.transport.respond(FakeTransport::reply(200, "[1]")); // the old session's answer
        QCOMPARE(f.cache.size(), 0);
        QCOMPARE(f.api.sessionEpoch(), 1);
    }

    // A request of the previous session answering 401 must not end the new one.
    void late401KeepsTheNewSession()
    {
        Fixture f;
        f.tokens.setToken(QStringLiteral("old"));
        f.cache.fetchQuery(querySpec({"jobs"}, "/api/jobs"), nullptr, {});
        // Signing in again: token cleared, session reset, new token arrives.
        f.tokens.clear();
        f.api.resetSession();
        f.tokens.setToken(QStringLiteral("new"));
        // Two resets bring the epoch to 2 before the old request is answered.
        f.api.resetSession();
        f.cache.setData({"me"}, QJsonObject{{"user", QJsonObject{{"id", "u2"}}}});

        // The 401 answers a request sent with the old token, so the new token, epoch 2 and the me
        // entry all stay.
        f.transport.respond(FakeTransport::reply(401, R"({"error":{"code":"UNAUTHORIZED","message":"x"}})"));
        QCOMPARE(f.tokens.token(), QStringLiteral("new"));
        QCOMPARE(f.api.sessionEpoch(), 2);
        QVERIFY(f.cache.contains({"me"}));

        // The same answer for the token still held does end it.
        f.cache.fetchQuery(querySpec({"jobs"}, "/api/jobs"), nullptr, {});
        // This 401 answers a request sent with the token still held: the token is cleared and the
        // session reset to epoch 3, emptying the cache.
        f.transport.respond(FakeTransport::reply(401, "{}"));
        QCOMPARE(f.tokens.token(), QString());
        QCOMPARE(f.api.sessionEpoch(), 3);
        QVERIFY(!f.cache.contains({"me"}));
    }

    void placeholderFromCachedList()
    {
        Fixture f;
        f.cache.setData({"employees", "active"},
                        QJsonObject{{"items", QJsonArray{QJsonObject{{"id", "e1"}, {"name", "Budi"}}}}});
        f.cache.setData({"employees-other"}, QJsonArray{QJsonObject{{"id", "e2"}}});
        QueryObserver detail;
        detail.setCache(&f.cache);
        detail.setKey({"employees", "e1"});
        detail.setPath("/api/employees/e1");
        detail.setPlaceholderId("e1");
        detail.start();
        // While the detail request is pending, the observer shows the e1 row found inside the
        // items of a cached list under the same employees root, flagged as a placeholder until the
        // real answer replaces it.
        QVERIFY(detail.loading());
        QVERIFY(detail.isPlaceholder());
        QCOMPARE(detail.data().toMap().value("name").toString(), QStringLiteral("Budi"));
        f.transport.respond(FakeTransport::reply(200, R"({"id":"e1","name":"Budi Santoso"})"));
        QVERIFY(!detail.isPlaceholder());
        QCOMPARE(detail.data().toMap().value("name").toString(), QStringLiteral("Budi Santoso"));
        // Rows of another root never stand in.
        QCOMPARE(f.cache.placeholderRow("employees", "e2"), QJsonValue(QJsonValue::Null));
    }

    void prefetchAndEnsure()
    {
        Fixture f;
        f.transport.setAnswer([](const HttpRequest&) { return FakeTransport::reply(500, "{}"); });
        f.cache.prefetch(querySpec({"jobs"}, "/api/jobs")); // a failure goes nowhere
        // Two requests are the first attempt plus one retry; the failure reaches no callback, and
        // the fetching flag clears afterwards.
        QTRY_COMPARE(f.transport.requests().size(), 2);
        QTRY_VERIFY(!f.cache.state({"jobs"}).fetching);

        // An empty answer function returns to manual answering, so later requests wait for
        // respond.
        f.transport.setAnswer({});
        f.cache.setData({"branches"}, QJsonArray{1});
        f.cache.prefetch(querySpec({"branches"}, "/api/branches")); // fresh: nothing fetched
        QCOMPARE(f.transport.count("/api/branches"), 0);

        // A stale entry answers at once and refreshes behind.
        f.clock.advance(300'000);
        std::optional<ApiResult> result;
        // A stale entry calls back before returning with the cached [1] and sends one refresh,
        // whose [1,2] then replaces the data.
        f.cache.ensureQueryData(querySpec({"branches"}, "/api/branches"), nullptr, [&](const ApiResult& r) { result = r; });
        QVERIFY(result.has_value());
        QCOMPARE(result->json.toArray().size(), 1);
        QCOMPARE(f.transport.count("/api/branches"), 1);
        f.transport.respond(FakeTransport::reply(200, "[1,2]"));
        QCOMPARE(f.cache.data({"branches"}).toArray().size(), 2);
    }

    void focusRefetchOnlyWhereAsked()
    {
        Fixture f;
        f.cache.addObserver(querySpec({"notifications"}, "/api/notifications"));
        f.cache.addObserver(querySpec({"employees"}, "/api/employees"));
        f.answerAll(R"({"items":[],"unread":0})");
        f.clock.advance(400'000);
        f.cache.windowFocused();
        // Both entries are stale after 400 s, yet focus refetches only notifications.
        QCOMPARE(f.transport.count("/api/notifications"), 2);
        QCOMPARE(f.transport.count("/api/employees"), 1);
    }

    void intervalRefetch()
    {
        Fixture f;
        f.transport.setAnswer([](const HttpRequest&) { return FakeTransport::reply(200, R"({"unread":1})"); });
        QueryObserver bell;
        QCOMPARE(bell.refetchInterval(), 0);
        bell.setKey({"notifications"});
        // The interval is 0 without a key; the notifications key brings 60,000 ms, and the
        // explicit 10 ms set below overrides it so polling shows within QTRY's wait.
        QCOMPARE(bell.refetchInterval(), 60'000);
        bell.setCache(&f.cache);
        bell.setPath("/api/notifications");
        bell.setRefetchInterval(10);
        bell.start();
        QTRY_VERIFY(f.transport.count("/api/notifications") >= 3);
        bell.setEnabled(false); // signed out: the bell stops asking
        const int asked = f.transport.count("/api/notifications");
        QTest::qWait(50);
        // With the observer disabled, no request is sent during the 50 ms wait.
        QCOMPARE(f.transport.count("/api/notifications"), asked);
    }

    void cursorPaging()
    {
        Fixture f;
        f.transport.setAnswer([](const HttpRequest& request) {
            const QString query = request.url.query(QUrl::FullyDecoded);
            // Any other query gets 400, so dropping the null action param or the before cursor
            // would show as a failure.
            if (query == QLatin1String("action=null&limit=2"))
                return FakeTransport::reply(200, R"({"entries":[{"id":1},{"id":2}],"nextCursor":"c2"})");
            if (query == QLatin1String("action=null&limit=2&before=c2"))
                return FakeTransport::reply(200, R"({"entries":[{"id":3}],"nextCursor":null})");
            return FakeTransport::reply(400, "{}");
        });
        CursorPager pager;
        pager.setCache(&f.cache);
        pager.setKey({"platform-activity"});
        pager.setPath("/api/platform/activity");
        // Keeps the null action in the query string as action=null rather than leaving it out.
        pager.setKeepNullParams(true);
        pager.setParams({{"action", QVariant::fromValue(nullptr)}, {"limit", 2}});
        pager.reload();
        QTRY_VERIFY(!pager.loading());
        QCOMPARE(pager.items().size(), 2);
        QVERIFY(pager.hasMore());
        // The second page sends before=c2, the nextCursor of the first; a null nextCursor ends
        // hasMore.
        pager.loadMore();
        QTRY_VERIFY(!pager.loading());
        QCOMPARE(pager.items().size(), 3);
        QVERIFY(!pager.hasMore());
        QVERIFY(!pager.failed());
        pager.loadMore(); // at the end: nothing more is asked
        QCOMPARE(f.transport.requests().size(), 2);
    }

private:
    // The me key, which the dropping test shows is never collected.
    static QuerySpec Session_me() { return QuerySpec::get({"me"}, "/api/me"); }
};

QTEST_GUILESS_MAIN(TestQueryCache)
#include "tst_query_cache.moc"
