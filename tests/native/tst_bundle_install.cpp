/*
 * Tests installBundle, which replaces an application bundle with the contents of a tar or tar.gz
 * archive, and installTargetFor, which picks what an update replaces for a given executable path.
 * Before each test, init() rebuilds an old bundle in a shared temporary folder, with an old
 * executable and a file that only the old bundle has; archives come from TarWriter or the system
 * tar tool. A successful install must replace the bundle as a whole, narrow the file permissions,
 * keep relative symbolic links, and leave nothing but the bundle and the archive beside it. A
 * refused archive must yield an error containing the row's reason and leave the old bundle as it
 * was.
 */
#include "tar_writer.h"

#include "host/services/update_installer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Replacing a macOS-style application bundle from a verified archive.
class TestBundleInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder lives as long as the test object, so every test function works on the same path,
    // and init() resets it.
    QString bundle() const { return m_dir.filePath(QStringLiteral("Lumora.app")); }
    QString exe() const { return bundle() + QStringLiteral("/Contents/MacOS/Lumora"); }
    QString archive() const { return m_dir.filePath(QStringLiteral("package.tar")); }
    QStringList siblings() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    // Runs before each test function and each data row, so every case starts from the same old
    // bundle and no archive.
    void init()
    {
        // Removes whatever a previous case installed, so the old-only file is present again.
        QDir(bundle()).removeRecursively();
        QVERIFY(writeFile(exe(), "old executable"));
        QVERIFY(writeFile(bundle() + QStringLiteral("/Contents/Resources/old-only.txt"), "gone after update"));
        QFile::remove(archive());
    }

    void replacesTheWholeBundle()
    {
        TarWriter tar;
        tar.dir("Lumora.app/");
        tar.dir("Lumora.app/Contents/");
        tar.dir("Lumora.app/Contents/MacOS/");
        // The requested mode includes the set-user-ID bit and world-readable permissions; the
        // checks below only require that the owner can execute the file and that others cannot
        // write it.
        tar.file("Lumora.app/Contents/MacOS/Lumora", "new executable", 04755);
        // The archive asks for 0666; the installed file must not be group-writable.
        tar.file("Lumora.app/Contents/Info.plist", "<plist/>", 0666);
        tar.dir("Lumora.app/Contents/Frameworks/Qt.framework/Versions/A/");
        tar.file("Lumora.app/Contents/Frameworks/Qt.framework/Versions/A/Qt", "qt");
        // A relative symbolic link; reading Qt through Current below shows the link was recreated
        // inside the new bundle.
        tar.link("Lumora.app/Contents/Frameworks/Qt.framework/Versions/Current", "A");
        QVERIFY(writeFile(archive(), tar.finish()));

        QCOMPARE(installBundle(archive(), bundle()), QString());
        QCOMPARE(readFile(exe()), QByteArray("new executable"));
        QVERIFY(!QFile::exists(bundle() + QStringLiteral("/Contents/Resources/old-only.txt")));
        const auto exePermissions = QFileInfo(exe()).permissions();
        QVERIFY(exePermissions.testFlag(QFile::ExeOwner));
        QVERIFY(!exePermissions.testFlag(QFile::WriteOther));
        QVERIFY(!QFileInfo(bundle() + QStringLiteral("/Contents/Info.plist")).permissions().testFlag(QFile::WriteGroup));
        QCOMPARE(readFile(bundle() + QStringLiteral("/Contents/Frameworks/Qt.framework/Versions/Current/Qt")),
                 QByteArray("qt"));
        // No staging or backup entries may remain next to the bundle.
        QCOMPARE(siblings(), (QStringList{"Lumora.app", "package.tar"}));
    }

    void readsGzipArchivesMadeByTar()
    {
        QTemporaryDir source;
        QVERIFY(writeFile(source.filePath(QStringLiteral("Lumora.app/Contents/MacOS/Lumora")), "from tar"));
        // The system tar stores this relative link, so the gzip path must also recreate links.
        QVERIFY(QFile::link(QStringLiteral("MacOS/Lumora"), source.filePath(QStringLiteral("Lumora.app/Contents/main"))));
        const QString gz = m_dir.filePath(QStringLiteral("package.tar.gz"));
        QCOMPARE(QProcess::execute(QStringLiteral("tar"), {QStringLiteral("-czf"), gz, QStringLiteral("-C"),
                                                           source.path(), QStringLiteral("Lumora.app")}),
                 0);
        QCOMPARE(installBundle(gz, bundle()), QString());
        QFile::remove(gz);
        QCOMPARE(readFile(exe()), QByteArray("from tar"));
        QCOMPARE(readFile(bundle() + QStringLiteral("/Contents/main")), QByteArray("from tar"));
    }

    void refusesUnsafeArchives_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("reason");
        // Every archive starts with the Lumora.app/ folder entry, so each row differs only in what
        // it adds after it.
        auto make = [](auto&& add) {
            TarWriter tar;
            tar.dir("Lumora.app/");
            add(tar);
            return tar.finish();
        };
        QTest::newRow("climbs out") << make([](TarWriter& t) { t.file("Lumora.app/../evil", "x"); }) << QString("unsafe entry");
        QTest::newRow("absolute path") << make([](TarWriter& t) { t.file("/tmp/evil", "x"); }) << QString("unsafe entry");
        QTest::newRow("absolute link") << make([](TarWriter& t) { t.link("Lumora.app/l", "/etc"); }) << QString("unsafe link");
        QTest::newRow("link upwards") << make([](TarWriter& t) { t.link("Lumora.app/l", "a/../.."); }) << QString("unsafe link");
        QTest::newRow("writes through a link") << make([](TarWriter& t) {
            t.link("Lumora.app/l", "Contents");
            t.file("Lumora.app/l/x", "x");
        }) << QString("through a link");
        QTest::newRow("second top-level folder") << make([](TarWriter& t) { t.file("Other.app/x", "x"); }) << QString("more than one folder");
        // A hard link is refused even when its target would lie inside the bundle.
        QTest::newRow("hard link") << make([](TarWriter& t) { t.hardLink("Lumora.app/h", "Lumora.app/x"); }) << QString("unsupported entry");
        QTest::newRow("device") << make([](TarWriter& t) { t.raw('3', "Lumora.app/dev", {}); }) << QString("unsupported entry");
        QTest::newRow("repeated file") << make([](TarWriter& t) {
            t.file("Lumora.app/x", "1");
            t.file("Lumora.app/x", "2");
        }) << QString("repeats");
        QByteArray damaged = make([](TarWriter& t) { t.file("Lumora.app/x", "1"); });
        // Byte 522 lies in the name field of the second header (the folder header takes bytes 0 to
        // 511), so the stored checksum no longer matches.
        damaged[512 + 10] = 'Z';
        QTest::newRow("damaged header") << damaged << QString("damaged");
        // The folder header and the file header take 1024 bytes, so cutting at 1536 leaves only
        // 512 of the 2000 data bytes.
        QTest::newRow("truncated") << make([](TarWriter& t) { t.file("Lumora.app/x", QByteArray(2000, 'a')); }).left(1536) << QString("truncated");
        // Two zero blocks form an archive with no entries at all.
        QTest::newRow("empty") << QByteArray(1024, '\0') << QString("empty");
    }
    void refusesUnsafeArchives()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, reason);
        QVERIFY(writeFile(this->archive(), archive));
        const QString error = installBundle(this->archive(), bundle());
        QVERIFY2(error.contains(reason), qPrintable(error));
        // On refusal the old executable is untouched, and nothing is left beside the bundle.
        QCOMPARE(readFile(exe()), QByteArray("old executable"));
        QCOMPARE(siblings(), (QStringList{"Lumora.app", "package.tar"}));
        // The absolute-path row must not have written outside the target folder.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/evil")));
    }

    void installTargets_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("target");
        // An executable inside a .app bundle maps to the bundle root; without a .app folder, even
        // a Contents/MacOS path maps to the executable itself.
        QTest::newRow("inside a bundle") << "/Applications/Lumora.app/Contents/MacOS/Lumora"
                                         << "/Applications/Lumora.app";
        QTest::newRow("plain executable") << "/opt/lumora/lumora" << "/opt/lumora/lumora";
        QTest::newRow("MacOS folder outside a bundle") << "/opt/x/Contents/MacOS/lumora"
                                                       << "/opt/x/Contents/MacOS/lumora";
    }
    void installTargets()
    {
        QFETCH(QString, executable);
        QFETCH(QString, target);
        QCOMPARE(installTargetFor(executable), target);
    }
};

QTEST_GUILESS_MAIN(TestBundleInstall)
#include "tst_bundle_install.moc"
