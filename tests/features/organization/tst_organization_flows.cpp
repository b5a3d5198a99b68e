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

#include <algorithm>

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
                if (text == label || text.startsWith(label + QStringLiteral(" (")))
                    return true;
            }
            return false;
        }, QStringLiteral("the preview reads ") + label);
    }

    // The shown items named key that are of one kind (fields: they hold a
    // text input; buttons: they have a busy state), top to bottom. Labels
    // repeat across a screen ("Gaji harian" names a switch option and a
    // field), so flows say which kind they mean.
    QList<QQuickItem*> shown(const QString& key, const char* kindProperty)
    {
        QList<QQuickItem*> items;
        for (QQuickItem* item : m_ui.findAll(key)) {
            if (item->property(kindProperty).isValid())
                items << item;
        }
        std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return items;
    }
    // Fields as their inputs (a press on the label beside one focuses
    // nothing).
    QList<QQuickItem*> fields(const QString& key)
    {
        QList<QQuickItem*> inputs;
        for (QQuickItem* item : shown(key, "field"))
            inputs << item->property("field").value<QQuickItem*>();
        return inputs;
    }
    QList<QQuickItem*> buttons(const QString& key) { return shown(key, "busy"); }
    // The button of the open dialog, not the one on the page beneath it.
    QQuickItem* dialogButton(const QString& key)
    {
        for (QQuickItem* item : buttons(key)) {
            for (QQuickItem* up = item; up; up = up->parentItem()) {
                if (QByteArray(up->metaObject()->className()).contains("Overlay"))
                    return item;
            }
        }
        return nullptr;
    }
    bool typeInto(QQuickItem* field, const QString& text)
    {
        if (!field || !m_ui.click(field))
            return false;
        m_ui.pressKey(Qt::Key_A, Qt::ControlModifier);
        m_ui.typeText(text);
        return true;
    }

    UiDriver m_ui;
};

void TestOrganizationFlows::ownerHiresWithSchemeAndLoginWhoSignsIn()
{
    DRIVE(m_ui.signIn(Owner));
    DRIVE(openAndSettle(QStringLiteral("/employees")));
    DRIVE(m_ui.click(QStringLiteral("Karyawan baru")));
    DRIVE(m_ui.waitForText(QStringLiteral("Tambah karyawan")));
    QVERIFY(typeInto(fields(QStringLiteral("Nama")).value(0), QStringLiteral("Joko Susilo")));
    DRIVE(m_ui.click(QStringLiteral("Campuran")));
    QList<QQuickItem*> salary = fields(QStringLiteral("Gaji harian"));
    QCOMPARE(salary.size(), 1);
    QVERIFY(typeInto(salary.first(), QStringLiteral("75000")));
    DRIVE(m_ui.click(QStringLiteral("Tambah jenis")));
    DRIVE(m_ui.click(QStringLiteral("Tambah jenis")));
    // The scheme's own share first, then each job rate's.
    const QList<QQuickItem*> shares = fields(QStringLiteral("Bagian karyawan"));
    QCOMPARE(shares.size(), 3);
    const QList<QQuickItem*> names = fields(QStringLiteral("Nama jenis"));
    QCOMPARE(names.size(), 2);
    QVERIFY(typeInto(shares.at(0), QStringLiteral("40")));
    QVERIFY(typeInto(names.at(0), QStringLiteral("Servis")));
    QVERIFY(typeInto(shares.at(1), QStringLiteral("50")));
    QVERIFY(typeInto(names.at(1), QStringLiteral("Overhaul")));
    QVERIFY(typeInto(shares.at(2), QStringLiteral("30")));
    QVERIFY(dialogButton(QStringLiteral("Simpan")));
    DRIVE(m_ui.click(dialogButton(QStringLiteral("Simpan"))));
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
    QVERIFY(typeInto(fields(QStringLiteral("Email")).value(0), QStringLiteral("joko@bengkel-maju.test")));
    DRIVE(m_ui.type(QStringLiteral("Kata sandi"), QStringLiteral("rahasia123")));
    DRIVE(m_ui.type(QStringLiteral("Ulangi kata sandi"), QStringLiteral("rahasia123")));
    QVERIFY(dialogButton(QStringLiteral("Buat akun masuk")));
    DRIVE(m_ui.click(dialogButton(QStringLiteral("Buat akun masuk"))));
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
    QVERIFY(typeInto(fields(QStringLiteral("Selesai")).value(0), QStringLiteral("23:59")));
    QVERIFY(dialogButton(QStringLiteral("Selesai")));
    DRIVE(m_ui.click(dialogButton(QStringLiteral("Selesai"))));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Ubah jendela")));
    DRIVE(m_ui.click(QStringLiteral("saveBranch")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Aturan disimpan.")));
    DRIVE(m_ui.waitUntilSettled());
    QVERIFY(previewShows(QStringLiteral("Hadir")));

    // The same window now gives "Telat": the preview follows the saved rule.
    DRIVE(m_ui.click(QStringLiteral("00:00 – 23:59")));
    DRIVE(m_ui.waitForText(QStringLiteral("Ubah jendela")));
    QVERIFY(!fields(QStringLiteral("Status")).isEmpty());
    DRIVE(m_ui.click(fields(QStringLiteral("Status")).first()));
    DRIVE(m_ui.waitForItem(QStringLiteral("Telat")));
    DRIVE(m_ui.click(QStringLiteral("Telat")));
    QVERIFY(dialogButton(QStringLiteral("Selesai")));
    DRIVE(m_ui.click(dialogButton(QStringLiteral("Selesai"))));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Ubah jendela")));
    DRIVE(m_ui.click(QStringLiteral("saveBranch")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Aturan disimpan.")));
    DRIVE(m_ui.waitUntilSettled());
    QVERIFY(previewShows(QStringLiteral("Telat")));
}

LUMORA_UI_TEST_MAIN(TestOrganizationFlows)
#include "tst_organization_flows.moc"
