// Reviewing attendance through the real client against lumora-service with
// the demo organization, pressed the way a supervisor would: from the review
// page he opens a late arrival and marks it checked, corrects a clock-in
// made outside the branch, and each leaves the review list.

#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QQuickItem>

using lumora::uitest::UiDriver;

namespace {

// The account that signs in for the flow, and the page path that is opened and then waited for
// again after each record.
const QString Supervisor = QStringLiteral("supervisor@bengkel-maju.test");
const QString Review = QStringLiteral("/attendance/review");

// Wraps a driver call in QVERIFY2, so a false result fails the slot and returns from it, printing
// the driver's last error text.
#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

// initTestCase starts the driver once. init signs out before every test slot, so each flow begins
// from a signed-out client and must sign in itself.
class TestAttendanceFlows : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void supervisorChecksAndCorrectsFromTheReviewPage();

  private:
    // Opens the address, then waits first for the address to be current and then for the page to
    // settle. A timeout in either wait returns false, so DRIVE can report the driver's error.
    bool openAndSettle(const QString& address);
    // Opens the first review row showing label; returns the record's id.
    QString openRecordLabelled(const QString& label);

    UiDriver m_ui;
};

bool TestAttendanceFlows::openAndSettle(const QString& address)
{
    m_ui.open(address);
    return m_ui.waitForAddress(address) && m_ui.waitUntilSettled();
}

// Returns an empty id whenever any wait or the click fails. Callers check for the empty result
// with QVERIFY2 rather than DRIVE.
QString TestAttendanceFlows::openRecordLabelled(const QString& label)
{
    if (!m_ui.waitForText(label) || !m_ui.click(label))
        return {};
    const QString prefix = QStringLiteral("/attendance/");
    // The review page's own path also starts with "/attendance/", so the extra inequality keeps
    // the wait from succeeding before the click has navigated to a record.
    if (!m_ui.waitUntil([&] { return m_ui.path().startsWith(prefix) && m_ui.path() != Review; },
                        QStringLiteral("a record opens")))
        return {};
    if (!m_ui.waitUntilSettled())
        return {};
    // The id is whatever the path holds after the prefix: "/attendance/att-1" gives "att-1". The
    // path excludes the query string, which address() includes.
    return m_ui.path().mid(prefix.size());
}

void TestAttendanceFlows::supervisorChecksAndCorrectsFromTheReviewPage()
{
    DRIVE(m_ui.signIn(Supervisor));
    DRIVE(openAndSettle(Review));
    DRIVE(m_ui.waitForText(QStringLiteral("Tinjauan absensi")));

    // ---- a late arrival, marked checked
    const QString late = openRecordLabelled(QStringLiteral("Telat"));
    QVERIFY2(!late.isEmpty(), qPrintable(m_ui.error()));
    // The record page's address carries from=review, which is the origin that "Kembali" uses to
    // return to the review page.
    QCOMPARE(m_ui.address(),
             QStringLiteral("/attendance/") + late + QStringLiteral("?from=review"));
    DRIVE(m_ui.waitForText(QStringLiteral("Perlu dicek")));
    DRIVE(m_ui.waitForText(QStringLiteral("Riwayat koreksi")));
    DRIVE(m_ui.waitForItem(QStringLiteral("Selfie masuk")));
    DRIVE(m_ui.click(QStringLiteral("Tandai sudah dicek")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Absen ditandai sudah dicek.")));
    // Once marked, the record no longer offers the button, which proves the mark took effect on
    // this page as well.
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Tandai sudah dicek")));
    DRIVE(m_ui.click(QStringLiteral("Kembali")));
    DRIVE(m_ui.waitForPath(Review));
    DRIVE(m_ui.waitUntilSettled());
    // Each row is found by the name "reviewRow-" followed by the record id. Its disappearance
    // after returning shows that the list was reloaded without the checked record.
    DRIVE(m_ui.waitUntilGone(QStringLiteral("reviewRow-") + late));

    // ---- a clock-in outside the branch, corrected to late
    const QString outside = openRecordLabelled(QStringLiteral("Di luar area cabang"));
    QVERIFY2(!outside.isEmpty(), qPrintable(m_ui.error()));
    DRIVE(m_ui.waitForItem(QStringLiteral("correctionCard")));
    // Saving first with no reason must raise the three-letter minimum message before anything is
    // sent.
    DRIVE(m_ui.click(QStringLiteral("Simpan koreksi")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Minimal 3 huruf")));
    DRIVE(m_ui.type(QStringLiteral("Alasan"), QStringLiteral("Lokasi dicek lewat CCTV")));
    DRIVE(m_ui.click(QStringLiteral("Status")));
    // Opening the status choices is awaited by polling until at least one item labelled "Telat"
    // exists.
    DRIVE(m_ui.waitUntil([&] { return m_ui.findAll(QStringLiteral("Telat")).size() > 0; },
                         QStringLiteral("the status choices open")));
    // findAll can return more than one "Telat" item; the last one found is the one clicked.
    DRIVE(m_ui.click(m_ui.findAll(QStringLiteral("Telat")).last()));
    DRIVE(m_ui.click(QStringLiteral("Simpan koreksi")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Koreksi tersimpan.")));
    // The correction history now lists the status change from Hadir to Telat.
    DRIVE(m_ui.waitForText(QStringLiteral("Status Hadir → Telat")));
    DRIVE(m_ui.click(QStringLiteral("Kembali")));
    DRIVE(m_ui.waitForPath(Review));
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitUntilGone(QStringLiteral("reviewRow-") + outside));
}

LUMORA_UI_TEST_MAIN(TestAttendanceFlows)
#include "tst_attendance_flows.moc"
