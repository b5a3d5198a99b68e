/*
 * Tests TokenStore's stored record format, its file, keychain and memory backends, load ordering
 * and the load waiter. They also test applyBootLink taking a one-time token from an address
 * fragment. Each case builds a store from Options, calls load() where needed, and checks token(),
 * activeBackend() or the bytes on disk. File cases run inside a QTemporaryDir, so nothing persists
 * between runs.
 */
#include "core/boot_token.h"
#include "core/token_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace lumora;

namespace {

// Options for the file backend rooted at folder; the record file is named lumora.auth inside it.
TokenStore::Options fileStore(const QString& folder)
{
    TokenStore::Options options;
    options.backend = TokenStore::Backend::File;
    options.folder = folder;
    return options;
}

// QVERIFY returns only from this helper, so a failed open is recorded but the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestTokenStore : public QObject
{
    Q_OBJECT

private slots:
    void parseRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("token");
        // parseRecord accepts version 0 or no version, treats a non-numeric version as if none
        // were given, and refuses version 1 or text that is not JSON; a null token is still a
        // usable record holding an empty token.
        QTest::newRow("version 0") << QByteArray(R"({"state":{"token":"abc"},"version":0})") << true << "abc";
        QTest::newRow("no version") << QByteArray(R"({"state":{"token":"abc"}})") << true << "abc";
        QTest::newRow("version as text is not numeric") << QByteArray(R"({"state":{"token":"abc"},"version":"1"})") << true << "abc";
        QTest::newRow("version 1 ignored") << QByteArray(R"({"state":{"token":"abc"},"version":1})") << false << "";
        QTest::newRow("null token") << QByteArray(R"({"state":{"token":null},"version":0})") << true << "";
        QTest::newRow("not json") << QByteArray("abc") << false << "";
    }
    void parseRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, usable);
        QFETCH(QString, token);
        const std::optional<QString> parsed = TokenStore::parseRecord(record);
        QCOMPARE(parsed.has_value(), usable);
        // Refused rows expect the empty string through value_or.
        QCOMPARE(parsed.value_or(QString()), token);
    }

    void recordForm()
    {
        // The exact bytes matter: compact form, keys state then version, and an empty QString
        // written as a JSON null token.
        QCOMPARE(TokenStore::record(QStringLiteral("abc")), QByteArray(R"({"state":{"token":"abc"},"version":0})"));
        QCOMPARE(TokenStore::record(QString()), QByteArray(R"({"state":{"token":null},"version":0})"));
    }

    void fileKeepsTokenForOwnerOnly()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        {
            TokenStore store(fileStore(folder));
            store.load();
            QVERIFY(store.isLoaded());
            QVERIFY(!store.hasToken());
            store.setToken(QStringLiteral("s3cret"));
            QCOMPARE(store.activeBackend(), TokenStore::Backend::File);
        }
        const QString path = QDir(folder).filePath(QStringLiteral("lumora.auth"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The record must be readable and writable by the owner only, and the folder must grant
        // nothing to group or others.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0077, mode_t(0));

        TokenStore again(fileStore(folder));
        again.load();
        QCOMPARE(again.token(), QStringLiteral("s3cret"));
        // clear() rewrites the file with a null-token record instead of deleting it.
        again.clear();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), TokenStore::record(QString()));
    }

    // Headless machines have no credential store: the owner-only file
    // takes over. Skipped where a session bus could reach a real keychain.
    void keychainFallsBackToFile()
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a session bus is present; the real credential store is left alone");
        QTemporaryDir dir;
        TokenStore::Options options = fileStore(dir.path());
        options.backend = TokenStore::Backend::Keychain;
        options.keychainService = QStringLiteral("lumora-test");
        TokenStore store(options);
        store.load();
        // Keychain loading can finish later, so the check polls for up to 10 seconds; the file
        // fallback uses the folder given in the options.
        QTRY_VERIFY_WITH_TIMEOUT(store.isLoaded(), 10000);
        QCOMPARE(store.activeBackend(), TokenStore::Backend::File);
        store.setToken(QStringLiteral("abc"));
        // The write may also land asynchronously, hence the polling; a second store then reads it
        // through the plain file backend.
        QTRY_VERIFY(QFile::exists(store.filePath()));
        TokenStore again(fileStore(dir.path()));
        again.load();
        QCOMPARE(again.token(), QStringLiteral("abc"));
    }

    void storedRecordOfAnotherVersionIsIgnored()
    {
        QTemporaryDir dir;
        // A version 1 record on disk is dropped on load: the store is still loaded, just without a
        // token.
        writeFile(dir.filePath(QStringLiteral("lumora.auth")), R"({"state":{"token":"abc"},"version":1})");
        TokenStore store(fileStore(dir.path()));
        store.load();
        QVERIFY(store.isLoaded());
        QCOMPARE(store.token(), QString());
    }

    void unreadableStorageStaysInMemory()
    {
        QTemporaryDir dir;
        // A folder where the record should be cannot be read as a file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lumora.auth")));
        TokenStore store(fileStore(dir.path()));
        store.load();
        QVERIFY(store.isLoaded());
        // When the record cannot be read, the store falls back to memory, keeps working, and
        // leaves the blocking folder in place.
        QCOMPARE(store.activeBackend(), TokenStore::Backend::Memory);
        store.setToken(QStringLiteral("abc"));
        QCOMPARE(store.token(), QStringLiteral("abc"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("lumora.auth"))).isDir());
    }

    void tokenSetBeforeLoadingWins()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("lumora.auth")), TokenStore::record(QStringLiteral("stored")));
        TokenStore store(fileStore(dir.path()));
        // A token set before load() is not overwritten by the stored record.
        store.setToken(QStringLiteral("fresh"));
        store.load();
        QCOMPARE(store.token(), QStringLiteral("fresh"));
    }

    void waitForTokenStore()
    {
        TokenStore::Options options;
        options.backend = TokenStore::Backend::Memory;

        TokenStore loaded(options);
        loaded.load();
        int calls = 0;
        loaded.waitForTokenStore(nullptr, [&] { ++calls; });
        QCOMPARE(calls, 0); // never inside the call
        // QTRY spins the event loop until the queued callback runs once.
        QTRY_COMPARE(calls, 1);

        // A store that never finishes loading releases the waiter anyway.
        TokenStore stuck(options);
        int stuckCalls = 0;
        // The extra argument bounds the wait; after 20 the waiter is called although load() never
        // happened.
        stuck.waitForTokenStore(nullptr, [&] { ++stuckCalls; }, 20);
        QTRY_COMPARE(stuckCalls, 1);

        // Loading releases the waiter once, not again at the timeout.
        TokenStore later(options);
        int laterCalls = 0;
        later.waitForTokenStore(nullptr, [&] { ++laterCalls; }, 50);
        later.load();
        // load() releases the waiter synchronously, so the count is already 1 right after the
        // call.
        QCOMPARE(laterCalls, 1);
        // Waiting 80, past the 50 given as the bound, shows that the timer no longer fires.
        QTest::qWait(80);
        QCOMPARE(laterCalls, 1);
    }

    void bootLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // The lmboot value is stored only when the base is a loopback host, whether named or given
        // as an IPv4 or IPv6 literal. In every row that carries lmboot, the whole fragment is
        // stripped from the returned address, including any parameters after it.
        QTest::newRow("loopback service takes it") << "lumora://app/?x=1#lmboot=abc&rest=1" << "http://localhost:8787"
                                                   << "abc" << "lumora://app/?x=1";
        QTest::newRow("127.0.0.1") << "lumora://app/#lmboot=abc" << "http://127.0.0.1:8787" << "abc" << "lumora://app/";
        QTest::newRow("::1") << "lumora://app/#lmboot=abc" << "http://[::1]:8787" << "abc" << "lumora://app/";
        QTest::newRow("remote service ignores it") << "lumora://app/#lmboot=abc&rest=1" << "https://api.example.id"
                                                   << "" << "lumora://app/";
        // The value is percent-decoded and kept as written when decoding fails; an empty value
        // stores an empty token.
        QTest::newRow("decoded") << "lumora://app/#lmboot=a%2Bb%3D" << "http://localhost" << "a+b=" << "lumora://app/";
        QTest::newRow("undecodable kept raw") << "lumora://app/#lmboot=a%zz" << "http://localhost" << "a%zz" << "lumora://app/";
        QTest::newRow("empty value") << "lumora://app/#lmboot=&x" << "http://localhost" << "" << "lumora://app/";
        // A fragment without lmboot is returned unchanged and stores nothing.
        QTest::newRow("other fragment untouched") << "lumora://app/#section" << "http://localhost" << ""
                                                  << "lumora://app/#section";
    }
    void bootLink()
    {
        QFETCH(QString, address);
        QFETCH(QString, base);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TokenStore::Options options;
        options.backend = TokenStore::Backend::Memory;
        TokenStore store(options);
        const QUrl result = applyBootLink(QUrl(address), base, store);
        QCOMPARE(store.token(), stored);
        QCOMPARE(result.toString(), shown);
    }
};

QTEST_GUILESS_MAIN(TestTokenStore)
#include "tst_token_store.moc"
