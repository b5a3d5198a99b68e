// The staff and branch screens through the real client against
// lumora-service, pressed the way the owner would: he takes on an employee
// with a mixed pay scheme and two job rates, gives him a login, and the new
// account signs in as an employee; he changes a clock-in window and the
// rule preview follows.

#include "core/client_core.h"
#include "core/session.h"
#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QQuickItem>

using lumora::uitest::UiDriver;

namespace {

const QString Owner = QStringLiteral("owner@bengkel-maju.test");

#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestOrganizationFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void ownerHiresWithSchemeAndLoginWhoSignsIn();
    void ownerMovesWindowPreviewFollows();

private:
    bool openAndSettle(const QString& address)
    {
        m_ui.open(address);
        return m_ui.waitForAddress(address) && m_ui.waitUntilSettled();
    }
    // The preview's status line: a text that starts with the label and is
    // not a window's pill ("Hadir · 100").
    bool previewShows(const QString& label)
    {
        return m_ui.waitUntil([&] {
            for (const QString& text : m_ui.shownTexts()) {
                if (text.startsWith(label) && !text.contains(QStringLiteral(" · ")) && text != label + u" ")
                    return text == label || text.startsWith(label + QStringLiteral(" ("));
            }
            return false;
        }, QStringLiteral("the preview reads ") + label);
    }

    UiDriver m_ui;
};

void TestOrganizationFlows::ownerHiresWithSchemeAndLoginWhoSignsIn()
{
    DRIVE(m_ui.signIn(Owner));
    DRIVE(openAndSettle(QStringLiteral("/employees")));
    DRIVE(m_ui.click(QStringLiteral("Karyawan baru")));
    DRIVE(m_ui.waitForText(QStringLiteral("Tambah karyawan")));
    DRIVE(m_ui.type(QStringLiteral("Nama"), QStringLiteral("Joko Susilo")));
    DRIVE(m_ui.click(QStringLiteral("Campuran")));
    DRIVE(m_ui.type(QStringLiteral("Gaji harian"), QStringLiteral("75000")));
    DRIVE(m_ui.click(QStringLiteral("Tambah jenis")));
    DRIVE(m_ui.click(QStringLiteral("Tambah jenis")));
    // The scheme's own share first, then each job rate's.
    QList<QQuickItem*> shares = m_ui.findAll(QStringLiteral("Bagian karyawan"));
    QCOMPARE(shares.size(), 3);
    DRIVE(m_ui.click(shares.at(0)));
    m_ui.typeText(QStringLiteral("40"));
    const QList<QQuickItem*> names = m_ui.findAll(QStringLiteral("Nama jenis"));
    QCOMPARE(names.size(), 2);
    DRIVE(m_ui.click(names.at(0)));
    m_ui.typeText(QStringLiteral("Servis"));
    DRIVE(m_ui.click(shares.at(1)));
    m_ui.typeText(QStringLiteral("50"));
    DRIVE(m_ui.click(names.at(1)));
    m_ui.typeText(QStringLiteral("Overhaul"));
    DRIVE(m_ui.click(shares.at(2)));
    m_ui.typeText(QStringLiteral("30"));
    DRIVE(m_ui.click(QStringLiteral("Simpan")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Karyawan ditambahkan.")));
    DRIVE(m_ui.waitUntil([&] { return m_ui.path().startsWith(QStringLiteral("/employees/")); },
                         QStringLiteral("the new employee opens")));
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForText(QStringLiteral("Joko Susilo")));
    DRIVE(m_ui.waitForText(QStringLiteral("Campuran")));
    DRIVE(m_ui.waitForText(QStringLiteral("Rp75.000/hari")));
    DRIVE(m_ui.waitForText(QStringLiteral("Overhaul")));
    DRIVE(m_ui.waitForText(QStringLiteral("Belum punya akun masuk")));

    // ---- his login
    DRIVE(m_ui.click(QStringLiteral("Buat akun masuk")));
    DRIVE(m_ui.waitForText(QStringLiteral("Ulangi kata sandi")));
    QList<QQuickItem*> emails = m_ui.findAll(QStringLiteral("Email"));
    QVERIFY(!emails.isEmpty());
    DRIVE(m_ui.type(QStringLiteral("Email"), QStringLiteral("joko@bengkel-maju.test")));
    DRIVE(m_ui.type(QStringLiteral("Kata sandi"), QStringLiteral("rahasia123")));
    DRIVE(m_ui.type(QStringLiteral("Ulangi kata sandi"), QStringLiteral("rahasia123")));
    const QList<QQuickItem*> create = m_ui.findAll(QStringLiteral("Buat akun masuk"));
    QVERIFY(!create.isEmpty());
    QQuickItem* confirm = create.first();
    for (QQuickItem* item : create) {
        if (item->property("busy").isValid() && item != create.first())
            confirm = item; // the dialog's button, above the card's
    }
    DRIVE(m_ui.click(confirm));
    DRIVE(m_ui.waitForToast(QStringLiteral("Akun masuk dibuat.")));
    DRIVE(m_ui.waitForText(QStringLiteral("Bisa masuk aplikasi")));

    // ---- the new account signs in as an employee
    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signInOnScreen(QStringLiteral("joko@bengkel-maju.test"), QStringLiteral("rahasia123")));
    DRIVE(m_ui.waitUntil([&] { return m_ui.isSignedIn() && m_ui.path() != u"/login"; },
                         QStringLiteral("joko lands past sign-in")));
    DRIVE(m_ui.waitUntilSettled());
    const lumora::CurrentUser joko = m_ui.core()->session()->currentUser();
    QCOMPARE(joko.displayName(), QStringLiteral("Joko Susilo"));
    QVERIFY(joko.hasEmployee());
    QVERIFY(!joko.permissions().contains(QStringLiteral("employee.create")));
}

void TestOrganizationFlows::ownerMovesWindowPreviewFollows()
{
    DRIVE(m_ui.signIn(Owner));
    m_ui.open(QStringLiteral("/branches"));
    // Wide layouts open the first active branch in place of the list.
    DRIVE(m_ui.waitUntil([&] { return m_ui.path().startsWith(QStringLiteral("/branches/")); },
                         QStringLiteral("the first branch opens")));
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForText(QStringLiteral("Pratinjau aturan")));

    // Every day works, and one window covers the whole day: a clock-in now
    // is on time, whatever the hour.
    for (const char* day : {"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"}) {
        QQuickItem* toggle = m_ui.find(QString::fromLatin1(day));
        QVERIFY(toggle);
        if (!toggle->property("chosen").toBool())
            DRIVE(m_ui.click(toggle));
    }
    for (const char* later : {"10:01 – 13:00", "08:16 – 10:00"}) {
        DRIVE(m_ui.click(QString::fromUtf8(later)));
        DRIVE(m_ui.waitForText(QStringLiteral("Ubah jendela")));
        DRIVE(m_ui.click(QStringLiteral("Hapus")));
        DRIVE(m_ui.waitUntilGone(QStringLiteral("Ubah jendela")));
    }
    DRIVE(m_ui.click(QStringLiteral("07:00 – 08:15")));
    DRIVE(m_ui.waitForText(QStringLiteral("Ubah jendela")));
    QVERIFY(!m_ui.isShown(QStringLiteral("Hapus"))); // the last window stays
    DRIVE(m_ui.type(QStringLiteral("Mulai"), QStringLiteral("00:00")));
    DRIVE(m_ui.type(QStringLiteral("Selesai"), QStringLiteral("23:59")));
    DRIVE(m_ui.click(m_ui.findAll(QStringLiteral("Selesai")).last()));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Ubah jendela")));
    DRIVE(m_ui.click(QStringLiteral("Simpan")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Aturan disimpan.")));
    DRIVE(m_ui.waitUntilSettled());
    QVERIFY(previewShows(QStringLiteral("Hadir")));

    // The same window now gives "Telat": the preview follows the saved rule.
    DRIVE(m_ui.click(QStringLiteral("00:00 – 23:59")));
    DRIVE(m_ui.waitForText(QStringLiteral("Ubah jendela")));
    DRIVE(m_ui.click(QStringLiteral("Status")));
    DRIVE(m_ui.click(QStringLiteral("Telat")));
    DRIVE(m_ui.click(m_ui.findAll(QStringLiteral("Selesai")).last()));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Ubah jendela")));
    DRIVE(m_ui.click(QStringLiteral("Simpan")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Aturan disimpan.")));
    DRIVE(m_ui.waitUntilSettled());
    QVERIFY(previewShows(QStringLiteral("Telat")));
}

LUMORA_UI_TEST_MAIN(TestOrganizationFlows)
#include "tst_organization_flows.moc"
