// The till through the real client against lumora-service with the demo
// organization, pressed the way a cashier would: she records a transaction,
// corrects its amount, voids it with a reason, and the period's figures
// follow each step.

#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"

#include <QQuickItem>
#include <QQuickWindow>

using lumora::uitest::UiDriver;

namespace {

// Drives the real client's QML screens through UiDriver in one scenario, signed in as the cashier
// account held here. The cashier records a non-cash transaction, raises its amount in the edit
// sheet, and voids it with a reason, while the list's count tile is checked before and after. Each
// slot starts from a signed-out client. Every driver call is wrapped in DRIVE, so a failure
// reports the driver's own error text. openAndSettle navigates and tile reads summary values.
const QString Kasir = QStringLiteral("kasir@bengkel-maju.test");

// Each driver call returns false on failure. QVERIFY2 then ends the slot and prints m_ui.error(),
// which is read after the call has returned.
#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestTransactionsFlows : public QObject
{
    Q_OBJECT

private slots:
    // The driver starts once, and init signs out before every slot, so each scenario begins from
    // the sign-in state.
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void cashierRecordsEditsAndVoids();

private:
    bool openAndSettle(const QString& address);
    // The value of a summary tile ("Tercatat", the period's total).
    QString tile(const QString& label);

    UiDriver m_ui;
};

// Opening does not wait by itself. Success needs the address to become current and then the screen
// to settle, and the && skips the second wait if the first fails.
bool TestTransactionsFlows::openAndSettle(const QString& address)
{
    m_ui.open(address);
    return m_ui.waitForAddress(address) && m_ui.waitUntilSettled();
}

// A missing tile returns an empty string, whose toInt is 0, so a count comparison fails instead of
// dereferencing null.
QString TestTransactionsFlows::tile(const QString& label)
{
    QQuickItem* item = m_ui.find(label);
    return item ? item->property("value").toString() : QString();
}

void TestTransactionsFlows::cashierRecordsEditsAndVoids()
{
    DRIVE(m_ui.signIn(Kasir));
    DRIVE(openAndSettle(QStringLiteral("/transaksi")));
    DRIVE(m_ui.waitForItem(QStringLiteral("Tercatat")));
    // The starting count depends on data already in the organisation, so later checks compare
    // against it: first plus one, then back to it.
    const int countBefore = tile(QStringLiteral("Tercatat")).toInt();

    // ---- recorded on its own page, which then opens the transaction
    DRIVE(openAndSettle(QStringLiteral("/transaksi/new")));
    DRIVE(m_ui.waitForItem(QStringLiteral("newTransactionScreen")));
    QQuickItem* save = m_ui.find(QStringLiteral("Simpan"));
    QVERIFY(save);
    QVERIFY(!save->isEnabled()); // no amount yet
    DRIVE(m_ui.click(QStringLiteral("Non-tunai")));
    DRIVE(m_ui.type(QStringLiteral("Jumlah"), QStringLiteral("75000")));
    // The typed 75000 must appear in the grouped display form.
    DRIVE(m_ui.waitForText(QStringLiteral("75.000")));
    DRIVE(m_ui.type(QStringLiteral("Catatan"), QStringLiteral("Servis rem")));
    DRIVE(m_ui.waitUntil([&] { return save->isEnabled(); }, QStringLiteral("Simpan enabled")));
    DRIVE(m_ui.click(save));
    DRIVE(m_ui.waitForToast(QStringLiteral("Transaksi dicatat.")));
    // After saving, the route moves from the new-transaction page to the created transaction's
    // page. Its path is kept so the scenario can return after visiting the list.
    DRIVE(m_ui.waitUntil([&] {
        return m_ui.path().startsWith(QStringLiteral("/transaksi/")) && m_ui.path() != u"/transaksi/new";
    }, QStringLiteral("the new transaction opens")));
    const QString transaction = m_ui.path();
    DRIVE(m_ui.waitUntilSettled());
    DRIVE(m_ui.waitForText(QStringLiteral("Rp75.000")));
    DRIVE(m_ui.waitForText(QStringLiteral("Non-tunai")));
    DRIVE(m_ui.waitForText(QStringLiteral("Servis rem")));
    DRIVE(m_ui.waitForText(QStringLiteral("Tercatat")));

    // ---- the till's figures count it
    DRIVE(openAndSettle(QStringLiteral("/transaksi")));
    DRIVE(m_ui.waitUntil([&] { return tile(QStringLiteral("Tercatat")).toInt() == countBefore + 1; },
                         QStringLiteral("the count grows by one")));
    DRIVE(openAndSettle(transaction));

    // ---- the amount corrected in the edit sheet
    DRIVE(m_ui.click(QStringLiteral("Ubah")));
    DRIVE(m_ui.waitForText(QStringLiteral("Ubah transaksi")));
    // The detail screen has its own Simpan-labelled item, so the sheet's button is the last match.
    // The wait holds until the button's bottom edge lies inside the window, which means the
    // sliding sheet has come fully into view.
    QQuickItem* sheetSave = m_ui.findAll(QStringLiteral("Simpan")).last();
    DRIVE(m_ui.waitUntil([&] {
        const QPointF bottom = sheetSave->mapToScene(QPointF(0, sheetSave->height()));
        return bottom.y() <= m_ui.window()->height();
    }, QStringLiteral("the sheet has slid in")));
    DRIVE(m_ui.type(QStringLiteral("Jumlah"), QStringLiteral("80000")));
    DRIVE(m_ui.click(sheetSave));
    DRIVE(m_ui.waitForToast(QStringLiteral("Transaksi disimpan.")));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Ubah transaksi")));
    DRIVE(m_ui.waitForText(QStringLiteral("Rp80.000")));

    // ---- voided with a reason: the dialog waits for three letters
    DRIVE(m_ui.click(QStringLiteral("Batalkan transaksi")));
    DRIVE(m_ui.waitForText(QStringLiteral("Batalkan transaksi?")));
    // The confirm button shares the label of the button that opened the dialog, and the dialog's
    // is the last match.
    QQuickItem* confirm = m_ui.findAll(QStringLiteral("Batalkan transaksi")).last();
    QVERIFY(!confirm->isEnabled());
    // Two letters and a space leave the button disabled. Only the longer reason typed next enables
    // it.
    DRIVE(m_ui.type(QStringLiteral("Alasan pembatalan"), QStringLiteral("ab ")));
    QVERIFY(!confirm->isEnabled());
    DRIVE(m_ui.type(QStringLiteral("Alasan pembatalan"), QStringLiteral("Salah input")));
    DRIVE(m_ui.waitUntil([&] { return confirm->isEnabled(); }, QStringLiteral("the void button enabled")));
    DRIVE(m_ui.click(confirm));
    DRIVE(m_ui.waitForToast(QStringLiteral("Transaksi dibatalkan.")));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Batalkan transaksi?")));
    DRIVE(m_ui.waitForText(QStringLiteral("Dibatalkan")));
    DRIVE(m_ui.waitForText(QStringLiteral("Salah input")));
    // A voided transaction offers neither the edit nor the void button.
    QVERIFY(!m_ui.isShown(QStringLiteral("Ubah")));
    QVERIFY(!m_ui.isShown(QStringLiteral("Batalkan transaksi")));

    // ---- the till's list keeps the row, muted, but no longer counts it
    DRIVE(openAndSettle(QStringLiteral("/transaksi")));
    // The list shows the void marker and the reason on the row, while the count returns to its
    // starting value.
    DRIVE(m_ui.waitForText(QStringLiteral("Dibatalkan · Salah input")));
    DRIVE(m_ui.waitUntil([&] { return tile(QStringLiteral("Tercatat")).toInt() == countBefore; },
                         QStringLiteral("the count is back where it was")));
}

LUMORA_UI_TEST_MAIN(TestTransactionsFlows)
#include "tst_transactions_flows.moc"
