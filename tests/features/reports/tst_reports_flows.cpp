// The month report through the real client against lumora-service with the
// demo organization: the owner opens "Laporan", sees the month's till
// figures, downloads them as a PDF, and the file lands in his Downloads
// folder carrying the same revenue the screen showed.

#include "host/services/native_file_saver.h"
#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>

using lumora::uitest::UiDriver;

namespace {

// Account that signIn uses for the owner.
const QString Owner = QStringLiteral("owner@bengkel-maju.test");

// Wraps a driver call that returns success and, on failure, reports the driver's last error text.
#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestReportsFlows : public QObject
{
    Q_OBJECT

private slots:
    // The client starts once for the whole class, and every test begins signed out.
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void ownerDownloadsTheMonthsTransactions();

private:
    UiDriver m_ui;
};

void TestReportsFlows::ownerDownloadsTheMonthsTransactions()
{
    // Saves go to a Downloads folder inside a temporary home. The shared saver is swapped in for
    // this test, and the scope guard puts the previous one back even when a check returns early.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString downloads = home.filePath(QStringLiteral("Downloads"));
    lumora::NativeFileSaver saver(lumora::Platform(), downloads);
    lumora::FileSaver* previous = lumora::FileSaver::shared();
    lumora::FileSaver::setShared(&saver);
    const auto restore = qScopeGuard([previous] { lumora::FileSaver::setShared(previous); });

    DRIVE(m_ui.signIn(Owner));
    m_ui.open(QStringLiteral("/laporan"));
    DRIVE(m_ui.waitForPath(QStringLiteral("/laporan")));
    DRIVE(m_ui.waitForItem(QStringLiteral("reportRevenue")));
    // Waiting until the screen has settled means the revenue read next is the final figure, not a
    // loading value.
    DRIVE(m_ui.waitUntilSettled());
    QQuickItem* revenue = m_ui.find(QStringLiteral("reportRevenue"));
    QVERIFY(revenue);
    const QString shown = revenue->property("revenue").toString();
    QVERIFY2(shown.startsWith(QStringLiteral("Rp")), qPrintable(shown));

    DRIVE(m_ui.click(QStringLiteral("Unduh PDF")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Laporan PDF diunduh.")));

    // Exactly one PDF must land, named after the kind and a range that starts on the first of a
    // month.
    const QStringList files = QDir(downloads).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^laporan-[a-z]+-\\d{4}-\\d{2}-01-\\d{4}-\\d{2}-\\d{2}\\.pdf$"))
                 .match(files.first())
                 .hasMatch(),
             qPrintable(files.first()));
    QFile pdf(QDir(downloads).filePath(files.first()));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The file must begin with the PDF magic bytes, not an error page saved under a .pdf name.
    QVERIFY(pdf.read(5) == "%PDF-");
    pdf.close();

    // The document carries the revenue the screen showed.
    QProcess text;
    // The PDF is converted to text on standard output. If the tool cannot start, the test is
    // skipped rather than failed.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.fileName(), QStringLiteral("-")});
    if (!text.waitForStarted())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(shown), qPrintable(shown + QStringLiteral(" not in:\n") + printed.left(2000)));
}

LUMORA_UI_TEST_MAIN(TestReportsFlows)
#include "tst_reports_flows.moc"
