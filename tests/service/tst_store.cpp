/*
 * Tests the migration runner and the UTC time text on a fresh SQLite file in a temporary folder.
 * Each test opens a Database there and holds its lock() for the whole test while calling migrate
 * and reading the outcome back. The cases cover applying steps once in order, rolling back a
 * failed step, refusing a numbering gap and refusing a database marked as newer. The last rows
 * check that isoUtc text for given milliseconds agrees with Qt's own ISO parser.
 */
#include <QtTest>

#include <SQLiteCpp/Statement.h>

#include "service/store/database.h"
#include "service/store/migrations.h"
#include "service/store/values.h"

using namespace lumora::service;

class StoreTest : public QObject
{
    Q_OBJECT

private slots:
    void migrationsApplyOnceAndInOrder();
    void failedStepLeavesNoTrace();
    void migrationListWithGapIsRefused();
    void databaseFromNewerBuildIsRefused();
    void instantText_data();
    void instantText();
};

void StoreTest::migrationsApplyOnceAndInOrder()
{
    QTemporaryDir dir;
    Database database((dir.path() + "/s.db").toStdString());
    auto db = database.lock();
    const std::vector<Migration> first = {{1, "notes", "CREATE TABLE notes (text TEXT)"}};
    // migrate returns the schema version reached: 1 after a one-step list.
    QCOMPARE(migrate(*db, first), 1);
    db->exec("INSERT INTO notes VALUES ('tetap')");
    // A later build appends a step; the first is not run again.
    auto second = first;
    second.push_back({2, "tags", "ALTER TABLE notes ADD COLUMN tag TEXT"});
    QCOMPARE(migrate(*db, second), 2);
    // Running the same list again does nothing new and still reports 2.
    QCOMPARE(migrate(*db, second), 2);
    QCOMPARE(db->execAndGet("SELECT COUNT(*) FROM notes").getInt(), 1);
    // One row per applied step is recorded.
    QCOMPARE(db->execAndGet("SELECT COUNT(*) FROM schema_migrations").getInt(), 2);
    // The database is opened in WAL journal mode.
    QCOMPARE(QString::fromStdString(db->execAndGet("PRAGMA journal_mode").getString()),
             QString("wal"));
}

void StoreTest::failedStepLeavesNoTrace()
{
    QTemporaryDir dir;
    Database database((dir.path() + "/s.db").toStdString());
    auto db = database.lock();
    const std::vector<Migration> steps = {
        {1, "a", "CREATE TABLE a (x)"},
        {2, "broken", "CREATE TABLE b (x); CREATE TABLE c ("},
    };
    QVERIFY_THROWS_EXCEPTION(SQLite::Exception, migrate(*db, steps));
    // The half of step 2 that ran is rolled back; the next start retries it whole.
    QCOMPARE(schemaVersion(*db), 1);
    QVERIFY(!db->tableExists("b"));
    QVERIFY(db->tableExists("a"));
}

void StoreTest::migrationListWithGapIsRefused()
{
    QTemporaryDir dir;
    Database database((dir.path() + "/s.db").toStdString());
    auto db = database.lock();
    const std::vector<Migration> gap = {{1, "a", "CREATE TABLE a (x)"},
                                        {3, "c", "CREATE TABLE c (x)"}};
    QVERIFY_THROWS_EXCEPTION(std::logic_error, migrate(*db, gap));
    // The gap is found before any step runs, so not even step 1 is applied.
    QCOMPARE(schemaVersion(*db), 0);
}

void StoreTest::databaseFromNewerBuildIsRefused()
{
    QTemporaryDir dir;
    Database database((dir.path() + "/s.db").toStdString());
    auto db = database.lock();
    QCOMPARE(migrate(*db, schemaMigrations()), int(schemaMigrations().size()));
    // A user_version above every known step marks the file as written by a newer build, and
    // migrate then refuses it.
    db->exec("PRAGMA user_version = 999");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, migrate(*db, schemaMigrations()));
}

// Only defines main. The instantText slots below are already declared in the class, so they still
// run.
QTEST_GUILESS_MAIN(StoreTest)
void StoreTest::instantText_data()
{
    QTest::addColumn<qint64>("epochMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("epoch") << qint64(0) << "1970-01-01T00:00:00.000Z";
    // One millisecond before the epoch falls on the previous day, so negative values round down
    // and not toward zero.
    QTest::newRow("a millisecond before") << qint64(-1) << "1969-12-31T23:59:59.999Z";
    QTest::newRow("leap day, last moment") << qint64(1'709'251'199'999)
                                           << "2024-02-29T23:59:59.999Z";
    // 951'782'400'000 ms is 11016 days. 2000 is a multiple of 400, so it has a February 29.
    QTest::newRow("leap century") << qint64(951'782'400'000) << "2000-02-29T00:00:00.000Z";
    // 2100 is a multiple of 100 but not of 400, so February 28 is followed by March 1.
    QTest::newRow("century without leap day") << qint64(4'107'542'400'000)
                                              << "2100-03-01T00:00:00.000Z";
    QTest::newRow("new year's eve") << qint64(1'735'689'599'123) << "2024-12-31T23:59:59.123Z";
}

void StoreTest::instantText()
{
    QFETCH(qint64, epochMs);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(lumora::service::isoUtc(epochMs)), text);
    // Parsing the expected text back with QDateTime checks the table itself, independently of
    // isoUtc.
    QCOMPARE(QDateTime::fromString(text, Qt::ISODateWithMs).toMSecsSinceEpoch(), epochMs);
}

#include "tst_store.moc"
