/*
 * Tests the helpers that stamp and type saved files, and NativeFileSaver. On desktop builds
 * NativeFileSaver writes bytes into a folder; on phone builds it passes them to a FileBridge.
 * FakeBridge stands in for that bridge. Its public fields set what each call returns, and it
 * records every call as one line of text, so a test can compare the exact sequence of calls.
 * errorOf turns a thrown SaveFileError into its text, which lets success rows and failure rows
 * share one comparison. kMorning fixes the clock so that timestamped names can be predicted.
 */
#include "host/services/file_bridge.h"
#include "host/services/native_file_saver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;

namespace {

// Fixed clock for naming. The rows below show it rendered as the stamp "20250305-080709":
// zero-padded date, a dash, then zero-padded time.
const QDateTime kMorning(QDate(2025, 3, 5), QTime(8, 7, 9));

// The phone host's bridge, answering as the test says.
class FakeBridge : public FileBridge
{
public:
    // Returned from saveFile. The bridge rows set it to "error" to fail a save, or to a content
    // location that the saver should hand back.
    QString saveAnswer = QStringLiteral("ok");
    QString openAnswer = QStringLiteral("ok");
    // What needsLegacyDownloadPermission reports; bridge rows turn it on to force the legacy
    // permission path.
    bool needsLegacy = false;
    // Never set by these tests, so a needed legacy permission always has to be requested.
    bool legacyGranted = false;
    // What requestLegacyDownload answers, deciding whether a save that needs legacy permission
    // goes ahead.
    bool grantOnRequest = false;
    // One line per bridge call, in call order: "save name type target", "open location" or "legacy
    // timeout".
    QStringList calls;
    // Holds the decoded bytes of the last save, so a test can check that the content reached the
    // bridge unchanged.
    QByteArray lastContent;

    QString saveFile(const QString& name, const QByteArray& base64, const QString& type,
                     const QString& target) override
    {
        calls << QStringLiteral("save %1 %2 %3").arg(name, type, target);
        // The saver sends base64, so decoding here lets the bridge rows compare the raw bytes.
        lastContent = QByteArray::fromBase64(base64);
        return saveAnswer;
    }
    QString openFile(const QString& location, const QString&) override
    {
        calls << QStringLiteral("open ") + location;
        return openAnswer;
    }
    bool needsLegacyDownloadPermission() override { return needsLegacy; }
    bool legacyDownloadGranted() override { return legacyGranted; }
    bool requestLegacyDownload(int timeoutMs) override
    {
        calls << QStringLiteral("legacy %1").arg(timeoutMs);
        return grantOnRequest;
    }
};

// Only SaveFileError is caught. Any other exception still escapes and fails the test, and an empty
// result means the call succeeded.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const SaveFileError& e) {
        return e.text();
    }
    return {};
}

} // namespace

class TestFileSaver : public QObject
{
    Q_OBJECT

private slots:
    // The stamp goes before the last dot only. With no dot, or with the dot as the first
    // character, it is appended at the end. A base longer than 48 characters is cut first: 60 'a'
    // plus ".png" becomes 48 'a', the stamp, then ".png".
    void timestamped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded month, day and time") << "slip.pdf" << "slip_20250305-080709.pdf";
        QTest::newRow("last dot only") << "gaji.maret.csv" << "gaji.maret_20250305-080709.csv";
        QTest::newRow("no dot") << "laporan" << "laporan_20250305-080709";
        QTest::newRow("only dot is the first character") << ".env" << ".env_20250305-080709";
        QTest::newRow("base of 60 cut to 48")
            << QString(60, u'a') + ".png" << QString(48, u'a') + "_20250305-080709.png";
    }
    void timestamped()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(timestampedName(name, kMorning), expected);
    }

    // savedFileType keeps a recognized own type after dropping parameters and lower-casing it.
    // Otherwise it falls back to the name's ending, ignoring case. It returns an empty type when
    // neither is known.
    void types_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("own type wins") << "application/pdf" << "x.csv" << "application/pdf";
        QTest::newRow("parameters and case") << "Text/CSV; charset=utf-8" << "x" << "text/csv";
        // application/octet-stream counts as unknown, so the ".JPEG" ending decides the type.
        QTest::newRow("unknown own type, name ending") << "application/octet-stream" << "a.JPEG" << "image/jpeg";
        QTest::newRow("jpg") << "" << "foto.jpg" << "image/jpeg";
        QTest::newRow("png") << "" << "slip.png" << "image/png";
        QTest::newRow("nothing known") << "application/zip" << "a.zip" << "";
    }
    void types()
    {
        QFETCH(QString, mime);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QCOMPARE(savedFileType(mime, name), type);
    }

    // Empty content fails on all three paths: desktop, Android without a bridge, and a phone build
    // with a bridge. It fails before anything is written or the bridge is called.
    void emptyBytesRefusedEverywhere()
    {
        QTemporaryDir dir;
        FakeBridge bridge;
        NativeFileSaver desktop(Platform(BuildPlatform::Darwin), dir.path());
        NativeFileSaver android(Platform(BuildPlatform::Android), dir.path());
        NativeFileSaver withBridge(Platform(BuildPlatform::Ios), dir.path(), &bridge);
        // An empty byte array is passed, so the refusal comes from the content and not from the
        // type or name.
        for (NativeFileSaver* saver : {&desktop, &android, &withBridge})
            QCOMPARE(errorOf([&] { saver->saveFile({}, "application/pdf", "a.pdf"); }),
                     QStringLiteral("Gagal menyimpan berkas"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(bridge.calls, QStringList());
    }

    // A repeated save of the same name gets " (1)", then " (2)", inserted before the extension.
    // The first file's content is left untouched. A name with no extension gets the suffix at its
    // end. Desktop saves report place "browser" and a file URL as location.
    void desktopNeverOverwrites()
    {
        QTemporaryDir dir;
        NativeFileSaver saver(Platform(BuildPlatform::Darwin), dir.path());
        QStringList names;
        for (const QByteArray& bytes : {QByteArray("one"), QByteArray("two"), QByteArray("three")}) {
            const SavedFile saved = saver.saveFile(bytes, "application/pdf", "slip gaji.pdf");
            QCOMPARE(saved.place, QStringLiteral("browser"));
            QCOMPARE(saved.type, QStringLiteral("application/pdf"));
            names << QUrl(saved.location).fileName();
        }
        QCOMPARE(names, (QStringList{"slip gaji.pdf", "slip gaji (1).pdf", "slip gaji (2).pdf"}));
        QFile first(dir.filePath("slip gaji.pdf"));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("one"));
        // No extension and an explicit type: the type is kept and the counter goes at the end of
        // the name.
        const SavedFile plain = saver.saveFile("x", "text/csv", "ekspor");
        const SavedFile again = saver.saveFile("y", "text/csv", "ekspor");
        QCOMPARE(QUrl(again.location).fileName(), QStringLiteral("ekspor (1)"));
        QCOMPARE(plain.type, QStringLiteral("text/csv"));
    }

    // Slashes, backslashes and control characters become underscores, and runs of dots shrink to
    // one. A name that ends up empty or made only of dots becomes "berkas". For example,
    // "../../etc/passwd" gives "._._etc_passwd".
    void sanitizedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("path climbing") << "../../etc/passwd" << "._._etc_passwd";
        QTest::newRow("backslashes") << "..\\x.csv" << "._x.csv";
        QTest::newRow("double dots inside") << "a..pdf" << "a.pdf";
        QTest::newRow("only dots") << ".." << "berkas";
        QTest::newRow("empty") << "" << "berkas";
        QTest::newRow("control characters") << "a\nb.pdf" << "a_b.pdf";
    }
    void sanitizedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        NativeFileSaver saver(Platform(BuildPlatform::Windows), dir.path());
        const SavedFile file = saver.saveFile("data", "application/pdf", name);
        QCOMPARE(QUrl(file.location).fileName(), saved);
        // Whatever the input, the saved file must sit directly in the target folder and nowhere
        // above it.
        QCOMPARE(QFileInfo(QUrl(file.location).toLocalFile()).absolutePath(), QDir(dir.path()).absolutePath());
    }

    // The lambda stands in for the system URL opener, and its return value decides between "ok"
    // and "no_app". A file removed from disk, or a SavedFile with no location, gives "failed".
    void openSaved()
    {
        QTemporaryDir dir;
        bool opens = true;
        QList<QUrl> opened;
        NativeFileSaver saver(Platform(BuildPlatform::Darwin), dir.path(), nullptr,
                              [&](const QUrl& url) { opened << url; return opens; });
        // Empty MIME type, so the ".png" ending supplies the type.
        const SavedFile saved = saver.saveFile("data", "", "a.png");
        QCOMPARE(saver.openSavedFile(saved), QStringLiteral("ok"));
        QCOMPARE(opened, QList<QUrl>{QUrl(saved.location)});
        opens = false;
        QCOMPARE(saver.openSavedFile(saved), QStringLiteral("no_app"));
        QFile::remove(QUrl(saved.location).toLocalFile());
        QCOMPARE(saver.openSavedFile(saved), QStringLiteral("failed"));
        QCOMPARE(saver.openSavedFile(SavedFile{"browser", {}, "image/png"}), QStringLiteral("failed"));
    }

    // Without a bridge, an Android build refuses with an ask-to-update message instead of writing
    // to the local folder.
    void androidWithoutBridgeAsksForUpdate()
    {
        QTemporaryDir dir;
        NativeFileSaver saver(Platform(BuildPlatform::Android), dir.path());
        QCOMPARE(errorOf([&] { saver.saveFile("x", "application/pdf", "a.pdf"); }),
                 QStringLiteral("Perbarui aplikasi untuk menyimpan berkas."));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // Each row sets what saveFile gets and how the bridge answers, then the expected error, call
    // log, place and location. Names sent to the bridge carry the kMorning stamp. A "gallery"
    // target reaches the bridge as "pictures" and is accepted for images but refused for a PDF.
    // Unknown types are refused before any bridge call. When the bridge needs legacy permission,
    // the PDF rows ask for it with a 60000 timeout before saving and stop on refusal. The CSV row
    // saves without asking.
    void bridge_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("needsLegacy");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("location");

        const QString pdfName = "slip_20250305-080709.pdf";
        QTest::newRow("pdf to downloads") << "application/pdf" << "slip.pdf" << "downloads" << "ok" << false
                                          << false << "" << QStringList{"save " + pdfName + " application/pdf downloads"}
                                          << "downloads" << "";
        // The bridge's content location is handed back as location; an "ok" answer leaves location
        // empty.
        QTest::newRow("image to the gallery, content location")
            << "image/png" << "a.png" << "gallery" << "content://media/1" << false << false << ""
            << QStringList{"save a_20250305-080709.png image/png pictures"} << "gallery" << "content://media/1";
        QTest::newRow("pdf to the gallery refused") << "application/pdf" << "a.pdf" << "gallery" << "ok" << false
                                                    << false << "Gagal menyimpan berkas" << QStringList{} << "" << "";
        QTest::newRow("unknown type refused") << "application/zip" << "a.zip" << "downloads" << "ok" << false
                                              << false << "Gagal menyimpan berkas" << QStringList{} << "" << "";
        QTest::newRow("bridge failure") << "application/pdf" << "slip.pdf" << "downloads" << "error" << false
                                        << false << "Gagal menyimpan berkas"
                                        << QStringList{"save " + pdfName + " application/pdf downloads"} << "" << "";
        QTest::newRow("legacy permission refused") << "application/pdf" << "slip.pdf" << "downloads" << "ok"
                                                   << true << false << "Gagal menyimpan berkas"
                                                   << QStringList{"legacy 60000"} << "" << "";
        QTest::newRow("legacy permission granted")
            << "application/pdf" << "slip.pdf" << "downloads" << "ok" << true << true << ""
            << QStringList{"legacy 60000", "save " + pdfName + " application/pdf downloads"} << "downloads" << "";
        QTest::newRow("csv needs no legacy permission")
            << "text/csv" << "a.csv" << "downloads" << "ok" << true << false << ""
            << QStringList{"save a_20250305-080709.csv text/csv downloads"} << "downloads" << "";
    }
    void bridge()
    {
        QFETCH(QString, mime);
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, answer);
        QFETCH(bool, needsLegacy);
        QFETCH(bool, grant);
        QFETCH(QString, error);
        QFETCH(QStringList, calls);
        QFETCH(QString, place);
        QFETCH(QString, location);

        FakeBridge bridge;
        bridge.saveAnswer = answer;
        bridge.needsLegacy = needsLegacy;
        bridge.grantOnRequest = grant;
        // The bridge path writes nothing locally, so no folder is given and no opener is passed.
        // The clock returns kMorning so bridge names are fixed.
        NativeFileSaver saver(Platform(BuildPlatform::Android), {}, &bridge, {}, [] { return kMorning; });
        SavedFile saved;
        QCOMPARE(errorOf([&] { saved = saver.saveFile("%PDF-1.4 bytes", mime, name, target); }), error);
        QCOMPARE(bridge.calls, calls);
        // Place, location and content are only meaningful when the save succeeded.
        if (error.isEmpty()) {
            QCOMPARE(saved.place, place);
            QCOMPARE(saved.location, location);
            QCOMPARE(bridge.lastContent, QByteArray("%PDF-1.4 bytes"));
        }
    }
};

QTEST_GUILESS_MAIN(TestFileSaver)
#include "tst_file_saver.moc"
