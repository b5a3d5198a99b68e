// lumora-snap as a developer runs it: several pictures in one run, each with
// the size and theme in force when its -o came; unusable arguments refused
// before anything starts.

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A generous ceiling for one run of the tool, which renders several pictures before it exits.
constexpr int RunMs = 120000;

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool and collects its exit code and both output streams. A crash reports -1. A run
// longer than RunMs is killed and reported as -1 with a fixed error text, so a hang fails the test
// instead of blocking it.
Run snap(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(LUMORA_SNAP), arguments);
    Run run;
    if (!process.waitForFinished(RunMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("lumora-snap did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

int cornerLightness(const QImage& image)
{
    return image.pixelColor(image.width() - 4, image.height() - 4).lightness();
}

} // namespace

class TestSnap : public QObject
{
    Q_OBJECT

  private slots:
    void writesEachPictureInOneRun();
    void refusesUnusableArguments_data();
    void refusesUnusableArguments();
};

void TestSnap::writesEachPictureInOneRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    const QString narrow = dir.filePath(QStringLiteral("narrow.png"));
    const QString signIn = dir.filePath(QStringLiteral("sign-in.png"));
    const QString bell = dir.filePath(QStringLiteral("notifications.png"));

    // Options apply to each -o that follows them. The first picture gets the defaults. Size and
    // theme then change for the other three, and each later --route switches the screen for the
    // next -o. So wide.png comes out at 1440x900 light, and the rest at 1100x800 dark.
    const Run run = snap({QStringLiteral("--as"),    QStringLiteral("kasir"),
                          QStringLiteral("--route"), QStringLiteral("/lainnya"),
                          QStringLiteral("-o"),      wide,
                          QStringLiteral("--size"),  QStringLiteral("1100x800"),
                          QStringLiteral("--theme"), QStringLiteral("dark"),
                          QStringLiteral("-o"),      narrow,
                          QStringLiteral("--route"), QStringLiteral("/login"),
                          QStringLiteral("-o"),      signIn,
                          QStringLiteral("--route"), QStringLiteral("/notifications?from=/lainnya"),
                          QStringLiteral("-o"),      bell});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QImage first(wide);
    const QImage second(narrow);
    QCOMPARE(first.size(), QSize(1440, 900));
    QCOMPARE(second.size(), QSize(1100, 800));
    QVERIFY2(cornerLightness(first) > 128, "the default theme is light");
    QVERIFY2(cornerLightness(second) < 128, "--theme dark carries to the picture");
    // Each picture gets a line on standard output: file, requested route, an arrow and the landing
    // address when the router moved, the size, then the theme.
    QVERIFY(run.out.contains(wide + QStringLiteral(": /lainnya 1440x900 light")));
    QVERIFY(run.out.contains(narrow + QStringLiteral(": /lainnya 1100x800 dark")));
    // A signed-in user is sent away from "/login"; the line says where to.
    QVERIFY2(run.out.contains(signIn + QStringLiteral(": /login -> / 1100x800 dark")),
             qPrintable(run.out));
    // Addresses are reported as the router writes them, escapes and all.
    QVERIFY2(
        run.out.contains(bell + QStringLiteral(": /notifications?from=/lainnya -> "
                                               "/notifications?from=%2Flainnya 1100x800 dark")),
        qPrintable(run.out));
}

void TestSnap::refusesUnusableArguments_data()
{
    // Each row must be refused. The cases are: no -o at all, no account choice, two account
    // choices that contradict each other, a malformed size, an unknown theme, an address outside
    // the program, and a --click left with no picture after it.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no picture") << QStringList{"--as", "owner", "--route", "/"};
    QTest::newRow("no account") << QStringList{"-o", "x.png"};
    QTest::newRow("account and signed out")
        << QStringList{"--as", "owner", "--signed-out", "-o", "x.png"};
    QTest::newRow("size without height")
        << QStringList{"--signed-out", "--size", "1440", "-o", "x.png"};
    QTest::newRow("unknown theme")
        << QStringList{"--signed-out", "--theme", "sepia", "-o", "x.png"};
    QTest::newRow("route not in the program")
        << QStringList{"--signed-out", "--route", "https://contoh.test/", "-o", "x.png"};
    QTest::newRow("click after the last picture")
        << QStringList{"--signed-out", "-o", "x.png", "--click", "Masuk"};
}

void TestSnap::refusesUnusableArguments()
{
    QFETCH(QStringList, arguments);
    const Run run = snap(arguments);
    // Refusal means exit code 2 together with the usage text on standard error.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains(QStringLiteral("Usage: lumora-snap")));
}

QTEST_GUILESS_MAIN(TestSnap)

#include "tst_snap.moc"
