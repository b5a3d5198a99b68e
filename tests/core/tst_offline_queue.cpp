// The offline clock-event queue: its storage (limits, replacement, order,
// photo bytes, damaged and foreign files) and its sync over a transport the
// test answers (chaining, the outcomes by status, the attempt limit, the
// clock-out held behind its clock-in, owners and sessions).
#include "core/api_client.h"
#include "core/client_core.h"
#include "core/clock_event.h"
#include "core/offline_queue.h"
#include "core/offline_queue_sync.h"
#include "core/token_store.h"
#include "tests/core/support/fake_transport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumora;

namespace {

// Default owner of the queued entries; list and sync take an organization and employee pair and
// see only that pair's entries.
const QString Org = QStringLiteral("org-1");
const QString Emp = QStringLiteral("emp-1");

// Builds a clock event for the given owner with a fixed device time and location. An empty id gets
// a fresh UUID, so unnamed calls never collide.
QueuedClockEvent queued(const QString& type, const QString& id = {}, const QString& org = Org,
                       const QString& emp = Emp)
{
    QueuedClockEvent e;
    e.id = id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : id;
    e.organizationId = org;
    e.employeeId = emp;
    e.eventType = type;
    e.deviceAt = QStringLiteral("2026-11-05T01:00:00.000Z");
    e.latitude = -6.2;
    e.longitude = 106.8;
    e.accuracyM = 12.5;
    return e;
}

QStringList idsOf(const QList<QueuedClockEvent>& entries)
{
    QStringList ids;
    for (const QueuedClockEvent& e : entries)
        ids << e.id;
    return ids;
}

QString multipartField(const QByteArray& body, const QByteArray& name)
{
    const QByteArray marker = "name=\"" + name + "\"\r\n\r\n";
    const int at = body.indexOf(marker);
    if (at < 0)
        return QStringLiteral("<none>");
    const int start = at + marker.size();
    return QString::fromUtf8(body.mid(start, body.indexOf("\r\n", start) - start));
}

// An error answer in the envelope the client reads, carrying the given message under the code X.
QByteArray errorBody(const QByteArray& message)
{
    return QJsonDocument(QJsonObject{{"error", QJsonObject{{"code", "X"}, {"message", QString::fromUtf8(message)}}}})
        .toJson();
}

// Body of the day's attendance answer used to confirm a 409: an evaluation dated 2026-11-05 plus
// the given record.
QByteArray todayWith(const QJsonObject& record)
{
    return QJsonDocument(QJsonObject{{"evaluation", QJsonObject{{"localDate", "2026-11-05"}}},
                                     {"record", record}})
        .toJson();
}

// A client with a queue of its own whose transport the test answers.
struct Syncing
{
    // Declared before core, so it is built first and destroyed last; core uses it through the
    // pointer placed in the config.
    FakeTransport transport;
    std::unique_ptr<ClientCore> core;
    // Each instance gets its own queue file and a memory-only token, so requests go out
    // authenticated and nothing is shared between tests.
    Syncing(const QString& path)
    {
        ClientCore::Config config;
        config.baseUrl = QStringLiteral("http://127.0.0.1:9");
        config.tokenStore.backend = TokenStore::Backend::Memory;
        config.transport = &transport;
        config.offlineQueuePath = path;
        core = std::make_unique<ClientCore>(config);
        core->tokens()->setToken(QStringLiteral("tok"));
    }
    OfflineQueue& queue() { return *core->offlineQueue(); }
    // Returns the count passed to the callback, -2 if finished did not arrive within 5 s, or -1 if
    // the run finished without calling back. The spy exists before sync is called, so a run that
    // finishes at once is still caught; that is why the wait is skipped when the spy already holds
    // a signal.
    int sync(const QString& org = Org, const QString& emp = Emp)
    {
        int tried = -1;
        QSignalSpy done(core->queueSync(), &OfflineQueueSync::finished);
        core->queueSync()->sync(org, emp, [&](int n) { tried = n; });
        if (done.isEmpty() && !done.wait(5000))
            return -2;
        return tried;
    }
    // Each POST becomes 'last path segment:idempotency key', e.g. 'clock-in:in', showing which
    // endpoints were hit, in what order, for which entry.
    QStringList sentKeys() const
    {
        QStringList keys;
        for (const HttpRequest& r : transport.requests()) {
            if (r.method == "POST")
                keys << r.url.path().section(u'/', -1) + u':' +
                            multipartField(r.body, "idempotencyKey");
        }
        return keys;
    }
};

} // namespace

class TestOfflineQueue : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the files handed out by freshPath, so each test gets its own database in the shared
    // temporary directory.
    int m_files = 0;

    QString freshPath() { return m_dir.filePath(QStringLiteral("q%1.sqlite").arg(++m_files)); }

private slots:
    // While an entry of a kind waits, enqueueing another of that kind returns the waiting entry's
    // id 'a' without error and stores nothing new.
    void enqueueKeepsOneWaitingEntryPerKind()
    {
        OfflineQueue queue(freshPath());
        const auto first = queue.enqueue(queued(kClockIn, "a"));
        QCOMPARE(first.id, QStringLiteral("a"));
        const auto second = queue.enqueue(queued(kClockIn, "b"));
        QVERIFY(!second.error);
        QCOMPARE(second.id, QStringLiteral("a"));
        QCOMPARE(idsOf(queue.list(Org, Emp)), QStringList{"a"});

        // A failed entry of the kind is replaced, keeping when it was first queued.
        QueuedClockEvent early = queued(kClockOut, "out-old");
        // An early createdAt lets the check below see that the replacement inherits it.
        early.createdAt = QStringLiteral("2026-11-01T00:00:00.000Z");
        queue.enqueue(early);
        queue.setStatus("out-old", "failed", "x");
        QCOMPARE(queue.enqueue(queued(kClockOut, "out-new")).id, QStringLiteral("out-new"));
        const auto entries = queue.list(Org, Emp);
        QCOMPARE(idsOf(entries), (QStringList{"a", "out-new"}));
        QCOMPARE(entries.last().createdAt, early.createdAt);
        QCOMPARE(entries.last().status, QStringLiteral("pending"));
    }

    // list orders clock-ins before clock-outs even when the clock-out was created first. An empty
    // organization or employee matches nothing rather than everything.
    void listPutsClockInsFirstAndKeepsOwnersApart()
    {
        OfflineQueue queue(freshPath());
        QueuedClockEvent out = queued(kClockOut, "out");
        out.createdAt = QStringLiteral("2026-11-01T00:00:00.000Z");
        QueuedClockEvent in = queued(kClockIn, "in");
        in.createdAt = QStringLiteral("2026-11-02T00:00:00.000Z");
        queue.enqueue(out);
        queue.enqueue(in);
        queue.enqueue(queued(kClockIn, "other-org", "org-2"));
        queue.enqueue(queued(kClockIn, "other-emp", Org, "emp-2"));
        QCOMPARE(idsOf(queue.list(Org, Emp)), (QStringList{"in", "out"}));
        QCOMPARE(idsOf(queue.list("org-2", Emp)), QStringList{"other-org"});
        QVERIFY(queue.list({}, Emp).isEmpty());
        QVERIFY(queue.list(Org, {}).isEmpty());
    }

    void eleventhEntryIsRefusedUnlessItReplaces()
    {
        OfflineQueue queue(freshPath());
        // Failed entries do not block a new one of their kind but count
        // towards the owner's ten.
        for (int i = 0; i < 9; ++i) {
            queue.enqueue(queued(kClockIn, QStringLiteral("in-%1").arg(i)));
            queue.setStatus(QStringLiteral("in-%1").arg(i), "failed", "x");
        }
        // Each enqueue above replaced the failed one before it: one stands.
        QCOMPARE(queue.list(Org, Emp).size(), 1);

        // Fill by hand past replacement: ten failed clock-ins of old days.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fill");
        db.setDatabaseName(queue.path());
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Nine rows plus the one failed clock-in left above make ten for this owner.
        for (int i = 0; i < 9; ++i)
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO attendanceQueue (id, organizationId, employeeId, eventType, deviceAt,"
                " latitude, longitude, accuracyM, retryCount, createdAt, status) VALUES"
                " ('old-%1', 'org-1', 'emp-1', 'clock_in', 'x', 0, 0, 1, 0, '2026-10-0%1', 'failed')")
                               .arg(i)));
        // The query, the database handle and the connection must all be released before
        // removeDatabase, or Qt reports the connection as still in use.
        q.finish();
        db.close();
        db = {};
        q = QSqlQuery();
        QSqlDatabase::removeDatabase("fill");
        QCOMPARE(queue.list(Org, Emp).size(), 10);

        // A clock-out finds no failed clock-out to replace, so at ten entries it is refused with
        // the code 'full' and a message.
        const auto refused = queue.enqueue(queued(kClockOut, "out"));
        QVERIFY(refused.error);
        QCOMPARE(refused.error->code, QStringLiteral("full"));
        QCOMPARE(refused.error->message, QStringLiteral("Antrian luring penuh"));
        // A clock-in replaces a failed one and is not refused.
        QCOMPARE(queue.enqueue(queued(kClockIn, "in-new")).id, QStringLiteral("in-new"));
        // Replacement swaps one entry for another, so the count stays at ten.
        QCOMPARE(queue.list(Org, Emp).size(), 10);
    }

    void photoBytesAndUpdateSurviveReopening()
    {
        const QString path = freshPath();
        // 150 KiB of varied bytes, including zeros, checks that the blob round-trips exactly
        // through the file.
        QByteArray photo(150 * 1024, '\0');
        for (int i = 0; i < photo.size(); ++i)
            photo[i] = char((i * 131) ^ (i >> 7));
        {
            OfflineQueue queue(path);
            QueuedClockEvent e = queued(kClockIn, "in");
            e.photo = photo;
            e.photoChecksum = photoChecksum(photo);
            queue.enqueue(e);
            // One network failure raises retryCount to 1 before the queue closes at the end of the
            // scope.
            queue.countNetworkFailure("in", "Jaringan gagal");
        }
        OfflineQueue reopened(path);
        auto stored = reopened.entry("in");
        QVERIFY(stored);
        QCOMPARE(stored->photo, photo);
        QCOMPARE(stored->photoChecksum, photoChecksum(photo));
        QCOMPARE(stored->retryCount, 1);
        // list leaves photos out; only entry loads the bytes.
        QVERIFY(reopened.list(Org, Emp).first().photo.isEmpty());

        QueuedClockEvent fresh = queued(kClockIn);
        fresh.latitude = 1.5;
        fresh.deviceAt = QStringLiteral("2026-11-05T02:00:00.000Z");
        // Updating a failed entry replaces its data with the new event's and succeeds with a falsy
        // return. It also resets the entry to pending with zero retries and no last error; the
        // photo is cleared because the new event carries none.
        reopened.setStatus("in", "failed", "Ditolak");
        QVERIFY(!reopened.update("in", fresh));
        stored = reopened.entry("in");
        QCOMPARE(stored->latitude, 1.5);
        QCOMPARE(stored->deviceAt, fresh.deviceAt);
        QVERIFY(stored->photo.isEmpty());
        QCOMPARE(stored->status, QStringLiteral("pending"));
        QCOMPARE(stored->retryCount, 0);
        QCOMPARE(stored->lastError, QString());
    }

    // Three files the queue cannot use: random bytes, an SQLite header followed by junk, and a
    // real SQLite database without the queue's table. The first two are reported as damaged, the
    // last as another program's.
    void unreadableFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database") << QByteArray(4096, 'x') << "rusak";
        QTest::newRow("truncated header") << QByteArray("SQLite format 3\0garbage", 24) << "rusak";
        QTest::newRow("another program's") << QByteArray() << "bukan milik Lumora";
    }
    void unreadableFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = freshPath();
        // The empty-content row is turned into a foreign database here, with its own table and one
        // row.
        if (content.isEmpty()) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            {
                QSqlQuery q(db);
                q.exec("CREATE TABLE notes (text TEXT)");
                q.exec("INSERT INTO notes VALUES ('keep me')");
            }
            db.close();
            db = {};
            QSqlDatabase::removeDatabase("foreign");
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // The original bytes are kept so the set-aside copy can be compared byte for byte.
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();

        // open reports failure, yet enqueue succeeds right after, so the queue stays usable once
        // the file has been moved aside.
        OfflineQueue queue(path);
        QVERIFY(!queue.open());
        QVERIFY(queue.notice().contains(reason));
        QCOMPARE(queue.enqueue(queued(kClockIn, "in")).id, QStringLiteral("in"));

        // The unusable file survives under its name plus a '.disisihkan-' suffix, and the notice
        // mentions that name.
        const QStringList aside = QDir(m_dir.path())
                                      .entryList({QFileInfo(path).fileName() + ".disisihkan-*"},
                                                 QDir::Files);
        QVERIFY2(!aside.isEmpty(), qPrintable(queue.notice()));
        QVERIFY(queue.notice().contains(aside.first().section(u'-', 0, -1).left(10)));
        QFile kept(m_dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), before);
    }

    // The rows pin the rule. No answer, or a status of 500 or above, counts as a network-type
    // error. So does a message naming a failed fetch, a failed load, or being offline, in any
    // letter case. Other 4xx answers, such as 409 and 422, do not.
    void networkTypeErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("network");
        const int api = int(ApiResult::Kind::ApiFailure);
        const int net = int(ApiResult::Kind::NetworkFailure);
        QTest::newRow("no answer") << net << 0 << "Connection refused" << true;
        QTest::newRow("503") << api << 503 << "Layanan sibuk" << true;
        QTest::newRow("500") << api << 500 << "" << true;
        QTest::newRow("422") << api << 422 << "Data tidak valid" << false;
        QTest::newRow("409") << api << 409 << "Sudah absen" << false;
        QTest::newRow("400 naming a fetch failure") << api << 400 << "TypeError: Failed to fetch" << true;
        QTest::newRow("offline in the message") << api << 403 << "Device OFFLINE" << true;
        QTest::newRow("load failed") << api << 400 << "Load failed" << true;
    }
    void networkTypeErrors()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, network);
        ApiResult result;
        result.kind = ApiResult::Kind(kind);
        result.status = status;
        result.error = ApiError{QStringLiteral("X"), message, status};
        result.networkMessage = message;
        QCOMPARE(isNetworkTypeError(result), network);
    }

    // Fields go out in a fixed order, with the checksum just before the photo part 'selfie'.
    // Accuracy 12.5 is written as '12.5', and the checksum is 64 characters long.
    void formCarriesTheFieldsInOrder()
    {
        QueuedClockEvent e = queued(kClockIn, "key-1");
        e.photo = QByteArray("\xff\xd8jpeg", 6);
        e.photoChecksum = photoChecksum(e.photo);
        const QByteArray body = clockEventForm(e, true).body();
        QStringList names;
        const QByteArray part = "form-data; name=\"";
        // Collects each part name in the order the parts appear in the body.
        for (qsizetype at = body.indexOf(part); at >= 0; at = body.indexOf(part, at + 1)) {
            const qsizetype start = at + part.size();
            names << QString::fromUtf8(body.mid(start, body.indexOf('"', start) - start));
        }
        QCOMPARE(names, (QStringList{"latitude", "longitude", "accuracyM", "deviceAt",
                                     "idempotencyKey", "offline", "photoChecksum", "selfie"}));
        QCOMPARE(multipartField(body, "accuracyM"), QStringLiteral("12.5"));
        QCOMPARE(e.photoChecksum.size(), 64);

        // Without a photo or a device time, and with offline false, those parts are left out
        // entirely rather than sent empty.
        e.photo.clear();
        e.photoChecksum.clear();
        e.deviceAt.clear();
        const QByteArray bare = clockEventForm(e, false).body();
        QVERIFY(!bare.contains("name=\"offline\""));
        QVERIFY(!bare.contains("name=\"selfie\""));
        QVERIFY(!bare.contains("name=\"deviceAt\""));
    }

    // Each row gives the answers for a queued clock-in and clock-out of the default owner. Status
    // 0 means no answer, and -1 means a 200 whose body is not JSON.
    void syncSendsInOrderAndSortsOutcomes_data()
    {
        QTest::addColumn<int>("inStatus");
        QTest::addColumn<int>("outStatus");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("left"); // "id:status:retries:lastError" of what remains
        QTest::newRow("both stored")
            << 200 << 200 << QStringList{"clock-in:in", "clock-out:out"} << "";
        // A network-type failure counts one retry on the clock-in and holds its clock-out back
        // unsent.
        QTest::newRow("503 holds the clock-out back")
            << 503 << 200 << QStringList{"clock-in:in"} << "in:pending:1:Sibuk|out:pending:0:";
        QTest::newRow("no answer holds the clock-out back")
            << 0 << 200 << QStringList{"clock-in:in"} << "in:pending:1:Connection refused|out:pending:0:";
        // A rejection such as 422 fails the clock-in at once without counting a retry, and the
        // clock-out is still sent. Entries that were stored leave the queue.
        QTest::newRow("422 fails at once, the clock-out goes")
            << 422 << 200 << QStringList{"clock-in:in", "clock-out:out"} << "in:failed:0:Tidak valid";
        QTest::newRow("unreadable answer fails")
            << -1 << 200 << QStringList{"clock-in:in", "clock-out:out"}
            << "in:failed:0:Jawaban server tidak bisa dibaca.";
    }
    void syncSendsInOrderAndSortsOutcomes()
    {
        QFETCH(int, inStatus);
        QFETCH(int, outStatus);
        QFETCH(QStringList, sent);
        QFETCH(QString, left);
        Syncing s(freshPath());
        QueuedClockEvent out = queued(kClockOut, "out");
        out.createdAt = QStringLiteral("2026-11-01T00:00:00.000Z");
        s.queue().enqueue(out);
        s.queue().enqueue(queued(kClockIn, "in"));
        // The lambda captures the row's statuses by reference, which is safe because the sync
        // finishes inside this slot.
        s.transport.setAnswer([&](const HttpRequest& r) {
            const bool in = r.url.path().endsWith("clock-in");
            const int status = in ? inStatus : outStatus;
            if (status == 0)
                return FakeTransport::networkFailure();
            if (status == -1)
                return FakeTransport::reply(200, "not json");
            const QByteArray message = status == 503 ? "Sibuk" : "Tidak valid";
            return FakeTransport::reply(status, status >= 400 ? errorBody(message) : "{}");
        });
        // The count reported to the callback equals the number of POSTs made.
        QCOMPARE(s.sync(), sent.size());
        QCOMPARE(s.sentKeys(), sent);
        QStringList remaining;
        for (const QueuedClockEvent& e : s.queue().list(Org, Emp))
            remaining << QStringLiteral("%1:%2:%3:%4").arg(e.id, e.status).arg(e.retryCount).arg(e.lastError);
        QCOMPARE(remaining.join(u'|'), left);
        // Queued events always carry offline set to 1.
        QCOMPARE(multipartField(s.transport.requests().first().body, "offline"), QStringLiteral("1"));
    }

    // Each sync sends the entry once. The eighth network failure marks it failed with retryCount
    // 8, after which sync tries nothing and no ninth request goes out.
    void eightNetworkFailuresFailAnEntry()
    {
        Syncing s(freshPath());
        s.queue().enqueue(queued(kClockIn, "in"));
        s.transport.setAnswer([](const HttpRequest&) { return FakeTransport::networkFailure(); });
        for (int attempt = 1; attempt <= 8; ++attempt)
            QCOMPARE(s.sync(), 1);
        const auto entry = s.queue().entry("in");
        QCOMPARE(entry->status, QStringLiteral("failed"));
        QCOMPARE(entry->retryCount, 8);
        QCOMPARE(s.sync(), 0);
        QCOMPARE(s.transport.requests().size(), 8);
    }

    // An entry found in the 'syncing' status is sent again rather than skipped, and leaves the
    // queue once stored.
    void entryLeftSyncingIsSentAgain()
    {
        Syncing s(freshPath());
        s.queue().enqueue(queued(kClockIn, "in"));
        s.queue().setStatus("in", "syncing");
        s.transport.setAnswer([](const HttpRequest&) { return FakeTransport::reply(200, "{}"); });
        QCOMPARE(s.sync(), 1);
        QVERIFY(s.queue().list(Org, Emp).isEmpty());
    }

    // On a 409, the queue fetches the day's attendance and removes the entry only if the record
    // confirms it. A clock-in needs a present record on the same local date. A clock-out needs a
    // record with a clock-out whose clock-in is not later than the queued 01:00 device time: 00:55
    // passes, 02:00 does not. Otherwise, including when the fetch fails, the entry stays failed
    // with the server's message.
    void conflictIsConfirmedAgainstToday_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("today");
        QTest::addColumn<bool>("removed");
        const QJsonObject in{{"employeeId", Emp}, {"clockInAt", "2026-11-05T00:55:00.000Z"},
                             {"localDate", "2026-11-05"}, {"status", "present"}};
        QJsonObject absent = in;
        absent["status"] = "sick";
        QJsonObject yesterday = in;
        yesterday["localDate"] = "2026-11-04";
        QJsonObject closed = in;
        closed["clockOutAt"] = "2026-11-05T10:00:00.000Z";
        QJsonObject laterShift = closed;
        laterShift["clockInAt"] = "2026-11-05T02:00:00.000Z";
        QTest::newRow("clock-in shown") << kClockIn << todayWith(in) << true;
        QTest::newRow("clock-in on a sick day") << kClockIn << todayWith(absent) << false;
        QTest::newRow("clock-in of another day") << kClockIn << todayWith(yesterday) << false;
        QTest::newRow("clock-out shown") << kClockOut << todayWith(closed) << true;
        QTest::newRow("clock-out before that clock-in") << kClockOut << todayWith(laterShift) << false;
        QTest::newRow("clock-out still open") << kClockOut << todayWith(in) << false;
        QTest::newRow("today fails") << kClockIn << QByteArray() << false;
    }
    void conflictIsConfirmedAgainstToday()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, today);
        QFETCH(bool, removed);
        Syncing s(freshPath());
        s.queue().enqueue(queued(type, "e"));
        s.transport.setAnswer([&](const HttpRequest& r) {
            if (r.method == "GET")
                return today.isEmpty() ? FakeTransport::reply(500, "{}")
                                       : FakeTransport::reply(200, today);
            return FakeTransport::reply(409, errorBody("Sudah absen"));
        });
        QCOMPARE(s.sync(), 1);
        const auto entry = s.queue().entry("e");
        // The entry must be gone exactly when the row expects removal.
        QCOMPARE(!entry, removed);
        if (entry) {
            QCOMPARE(entry->status, QStringLiteral("failed"));
            QCOMPARE(entry->lastError, QStringLiteral("Sudah absen"));
        }
    }

    void runsAreChainedAndOwnersAndSessionsKeptApart()
    {
        Syncing s(freshPath());
        s.queue().enqueue(queued(kClockIn, "mine"));
        s.queue().enqueue(queued(kClockIn, "theirs", "org-2", "emp-9"));
        // The transport waits for the test: the second run must not start
        // (and send "mine" twice) while the first is still waiting.
        QList<int> tried;
        // Two back-to-back requests are chained. The second waits for the first, then finds
        // nothing left for this owner and reports 0.
        s.core->queueSync()->sync(Org, Emp, [&](int n) { tried << n; });
        s.core->queueSync()->sync(Org, Emp, [&](int n) { tried << n; });
        QTRY_COMPARE(s.transport.pendingCount(), 1);
        QVERIFY(s.core->queueSync()->running());
        s.transport.respond(FakeTransport::reply(200, "{}"));
        QTRY_COMPARE(tried, (QList<int>{1, 0}));
        QCOMPARE(s.sentKeys(), QStringList{"clock-in:mine"});
        // A run for one owner never sends another owner's entry.
        QVERIFY(s.queue().entry("theirs"));
        QVERIFY(!s.core->queueSync()->running());

        // Runs requested under one session send nothing once it has moved on,
        // not even the rest of a run already going.
        s.queue().enqueue(queued(kClockIn, "a"));
        s.queue().enqueue(queued(kClockOut, "b"));
        tried.clear();
        s.core->queueSync()->sync(Org, Emp, [&](int n) { tried << n; });
        s.core->queueSync()->sync(Org, Emp, [&](int n) { tried << n; });
        QTRY_COMPARE(s.transport.pendingCount(), 1);
        // The session is reset while the first run waits on 'a'. Its answer still arrives, but 'b'
        // is never sent and stays pending, and the chained second run reports 0.
        s.core->api()->resetSession();
        s.transport.respond(FakeTransport::reply(200, "{}"));
        QTRY_COMPARE(tried, (QList<int>{1, 0}));
        QCOMPARE(s.queue().entry("b")->status, QStringLiteral("pending"));
        // Two requests in all: 'mine' from the first half and 'a' from this one.
        QCOMPARE(s.transport.requests().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestOfflineQueue)
#include "tst_offline_queue.moc"
