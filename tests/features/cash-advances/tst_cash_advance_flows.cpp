// Cash advances through the real client against lumora-service with the demo
// organization, pressed the way a person would: budi asks for an advance, the
// owner approves, pays it out and records a repayment, and budi then sees the
// same balance and ledger.

#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QQuickItem>

using lumora::uitest::UiDriver;

namespace {

const QString Owner = QStringLiteral("owner@bengkel-maju.test");
const QString Budi = QStringLiteral("budi@bengkel-maju.test");

// Each driver call returns false on failure; the test then stops at that step and reports the
// driver's own error text. Being a macro, it is not scoped by the anonymous namespace.
#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestCashAdvanceFlows : public QObject
{
    Q_OBJECT

private slots:
    // The driver is started once for the whole case. It is signed out before every test, so each
    // test signs in as the account it needs, whatever the previous test left.
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void employeeAsksOwnerPaysOutBothSidesAgree();
    void tableAsksBeforeApproving();
    void employeeCannotReachDecisions();

private:
    // The screen is drawn and its data is in.
    bool openAndSettle(const QString& address);

    // A single driver serves every test, so the open address and screens carry over from one test
    // to the next; only the sign-in is reset by init.
    UiDriver m_ui;
};

// The wait for data is skipped when the address is never reached, because of the short-circuit,
// and the whole call then fails. A screen that loads its data after navigation is only trusted
// once both waits pass.
bool TestCashAdvanceFlows::openAndSettle(const QString& address)
{
    m_ui.open(address);
    return m_ui.waitForAddress(address) && m_ui.waitUntilSettled();
}

void TestCashAdvanceFlows::employeeAsksOwnerPaysOutBothSidesAgree()
{
    // ---- budi asks
    DRIVE(m_ui.signIn(Budi));
    DRIVE(openAndSettle(QStringLiteral("/kasbon")));
    DRIVE(m_ui.click(QStringLiteral("Ajukan kasbon")));
    DRIVE(m_ui.waitForPath(QStringLiteral("/kasbon/new")));
    DRIVE(m_ui.waitForItem(QStringLiteral("newAdvanceScreen")));
    DRIVE(m_ui.waitForText(QStringLiteral("Sisa kasbon saat ini")));
    QVERIFY(!m_ui.isShown(QStringLiteral("Karyawan"))); // he only asks for himself

    DRIVE(m_ui.type(QStringLiteral("Jumlah"), QStringLiteral("300000")));
    // Typing 300000 must come back grouped as 300.000. Waiting for it confirms the field took the
    // amount before the reason is typed.
    DRIVE(m_ui.waitForText(QStringLiteral("300.000")));
    DRIVE(m_ui.type(QStringLiteral("Alasan"), QStringLiteral("Servis motor")));
    DRIVE(m_ui.click(QStringLiteral("Kirim pengajuan")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Kasbon diajukan.")));
    // Both /kasbon/ and not /kasbon/new: this waits until navigation reaches the created advance's
    // own address, not the form it came from.
    DRIVE(m_ui.waitUntil([&] { return m_ui.path().startsWith(QStringLiteral("/kasbon/")) && m_ui.path() != u"/kasbon/new"; },
                         QStringLiteral("the new advance opens")));
    // This address is kept so the owner and budi later open this very advance, not whichever one a
    // list shows first.
    const QString advance = m_ui.path();
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForText(QStringLiteral("Rp300.000")));
    DRIVE(m_ui.waitForText(QStringLiteral("Diajukan")));
    // His own request: he may withdraw it, nothing else.
    DRIVE(m_ui.waitForItem(QStringLiteral("Batalkan")));
    QVERIFY(!m_ui.isShown(QStringLiteral("Setujui")));

    // ---- the owner decides on the advance screen
    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signIn(Owner));
    DRIVE(openAndSettle(advance));
    DRIVE(m_ui.waitForText(QStringLiteral("Budi Santoso")));
    DRIVE(m_ui.waitForText(QStringLiteral("Sisa kasbon saat ini")));
    // Approve and pay out run in order. Each settles before the next step, since Cairkan only
    // appears once the approval has reloaded the advance.
    DRIVE(m_ui.click(QStringLiteral("Setujui")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Kasbon disetujui.")));
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForItem(QStringLiteral("Cairkan")));
    DRIVE(m_ui.click(QStringLiteral("Cairkan")));
    DRIVE(m_ui.waitForToast(QStringLiteral("Kasbon dicairkan. Ini baru menjadi utang.")));
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForText(QStringLiteral("Pencairan")));

    DRIVE(m_ui.click(QStringLiteral("Catat pelunasan")));
    // The remaining-balance limit is shown as soon as the repayment form opens, before any amount
    // is typed.
    DRIVE(m_ui.waitForText(QStringLiteral("Jumlah tidak boleh melebihi sisa.")));
    QQuickItem* save = m_ui.find(QStringLiteral("Simpan"));
    QVERIFY(save);
    QVERIFY(!save->isEnabled()); // no amount yet
    DRIVE(m_ui.type(QStringLiteral("Jumlah (Rupiah)"), QStringLiteral("100000")));
    DRIVE(m_ui.type(QStringLiteral("Catatan (opsional)"), QStringLiteral("Titip kasir")));
    // Enabling follows the typed amount asynchronously, so it is waited for rather than checked
    // once.
    DRIVE(m_ui.waitUntil([&] { return save->isEnabled(); }, QStringLiteral("Simpan enabled")));
    DRIVE(m_ui.click(save));
    DRIVE(m_ui.waitForToast(QStringLiteral("Pembayaran tercatat.")));
    // 300.000 paid out minus the 100.000 repayment leaves Rp200.000. The status becomes Dicicil
    // and the ledger lists the manual repayment as a negative entry.
    DRIVE(m_ui.waitForText(QStringLiteral("Dicicil")));
    DRIVE(m_ui.waitForText(QStringLiteral("Rp200.000")));
    DRIVE(m_ui.waitForText(QStringLiteral("Pelunasan manual")));
    DRIVE(m_ui.waitForText(QStringLiteral("−Rp100.000")));

    // ---- budi sees the same
    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signIn(Budi));
    DRIVE(openAndSettle(advance));
    DRIVE(m_ui.waitForText(QStringLiteral("Dicicil")));
    DRIVE(m_ui.waitForText(QStringLiteral("Rp200.000")));
    DRIVE(m_ui.waitForText(QStringLiteral("−Rp100.000")));
    // Besides the balance, budi's view still shows the original Rp300.000 amount.
    DRIVE(m_ui.waitForText(QStringLiteral("Rp300.000")));
    QVERIFY(m_ui.shownTexts().contains(QStringLiteral("Pencairan")));
    // The repayment entry point is the owner's; budi's view of the same advance lacks it.
    QVERIFY(!m_ui.isShown(QStringLiteral("Catat pelunasan")));
    DRIVE(openAndSettle(QStringLiteral("/kasbon")));
    // The row's leading text is not known, so every shown text is scanned for the balance suffix.
    DRIVE(m_ui.waitUntil([&] {
        for (const QString& text : m_ui.shownTexts()) {
            if (text.endsWith(QStringLiteral(" · sisa Rp200.000")))
                return true;
        }
        return false;
    }, QStringLiteral("his row shows the balance")));
}

void TestCashAdvanceFlows::tableAsksBeforeApproving()
{
    DRIVE(m_ui.signIn(Owner));
    DRIVE(openAndSettle(QStringLiteral("/kasbon")));
    DRIVE(m_ui.waitForText(QStringLiteral("Sisa kasbon")));
    DRIVE(m_ui.click(QStringLiteral("Setujui")));
    DRIVE(m_ui.waitForText(QStringLiteral("Setujui kasbon?")));
    // The dialog names who and how much; "Batal" leaves everything as it was.
    DRIVE(m_ui.click(QStringLiteral("Batal")));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Setujui kasbon?")));

    DRIVE(m_ui.click(QStringLiteral("Setujui")));
    DRIVE(m_ui.waitForText(QStringLiteral("Setujui kasbon?")));
    const QList<QQuickItem*> buttons = m_ui.findAll(QStringLiteral("Setujui"));
    // Guards that a second Setujui exists before last() is taken.
    QVERIFY(buttons.size() >= 2);
    DRIVE(m_ui.click(buttons.last())); // the dialog's, above the table
    DRIVE(m_ui.waitForToast(QStringLiteral("Kasbon disetujui.")));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Setujui kasbon?")));
    DRIVE(m_ui.waitForItem(QStringLiteral("Cairkan")));

    // Searching narrows the table; nothing matches a stranger.
    DRIVE(m_ui.click(QStringLiteral("Semua")));
    DRIVE(m_ui.type(QStringLiteral("Cari karyawan"), QStringLiteral("tidak ada orangnya")));
    DRIVE(m_ui.waitForText(QStringLiteral("Tidak ada kasbon yang cocok.")));
}

void TestCashAdvanceFlows::employeeCannotReachDecisions()
{
    DRIVE(m_ui.signIn(Budi));
    DRIVE(openAndSettle(QStringLiteral("/kasbon")));
    // Neither the list filter nor recording an advance for someone is offered to an employee; only
    // his own request button is.
    QVERIFY(!m_ui.isShown(QStringLiteral("Saring kasbon")));
    QVERIFY(!m_ui.isShown(QStringLiteral("Catat kasbon")));
    DRIVE(m_ui.waitForItem(QStringLiteral("Ajukan kasbon")));
    // An advance that is not his is not found.
    DRIVE(openAndSettle(QStringLiteral("/kasbon/bukan-punya-budi")));
    DRIVE(m_ui.waitForText(QStringLiteral("Kasbon tidak ditemukan.")));
}

LUMORA_UI_TEST_MAIN(TestCashAdvanceFlows)
#include "tst_cash_advance_flows.moc"
