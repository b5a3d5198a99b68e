// Paying a month through the real client against lumora-service with the demo
// organization: the owner lends budi more than a month's pay, marks the
// running month paid, and the deduction shown on budi's pay line is what
// leaves his advance, as both the owner and budi see it.

#include "tests/ui/ui_driver.h"
#include "tests/ui/ui_test_main.h"
#include "ui/common/money.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>

using lumora::money::formatRupiah;
using lumora::uitest::UiDriver;

namespace {

const QString Owner = QStringLiteral("owner@bengkel-maju.test");
const QString Budi = QStringLiteral("budi@bengkel-maju.test");
const QString Minus = QStringLiteral("\u2212");

// More than budi earns in a month, so the deduction stops at his net and a
// balance stays owed; an odd figure that no other amount on screen shares.
constexpr qint64 Lent = 25'432'100;

#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

} // namespace

class TestPayrollFlows : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { DRIVE(m_ui.start()); }
    void init() { DRIVE(m_ui.signOut()); }

    void payingTheMonthTakesTheDeductionFromTheAdvance();

  private:
    bool openAndSettle(const QString& address);
    bool waitForTextEnding(const QString& end);

    UiDriver m_ui;
};

bool TestPayrollFlows::openAndSettle(const QString& address)
{
    m_ui.open(address);
    return m_ui.waitForAddress(address) && m_ui.waitUntilSettled();
}

bool TestPayrollFlows::waitForTextEnding(const QString& end)
{
    return m_ui.waitUntil(
        [&] {
            for (const QString& text : m_ui.shownTexts()) {
                if (text.endsWith(end))
                    return true;
            }
            return false;
        },
        QStringLiteral("a text ending in ") + end);
}

void TestPayrollFlows::payingTheMonthTakesTheDeductionFromTheAdvance()
{
    DRIVE(m_ui.signIn(Owner));

    // ---- the advance, paid out to budi (what this flow is not about)
    QString budi;
    for (const QJsonValue& e :
         m_ui.callApi(QStringLiteral("/api/employees"))[u"employees"].toArray()) {
        if (e[u"displayName"].toString() == u"Budi Santoso")
            budi = e[u"id"].toString();
    }
    QVERIFY(!budi.isEmpty());
    const QString advance =
        m_ui.callApi(QStringLiteral("/api/cash-advances"), "POST",
                     {{"employeeId", budi},
                      {"amount", double(Lent)},
                      {"reason", QStringLiteral("Perbaikan atap rumah")}})[u"advance"][u"id"]
            .toString();
    QVERIFY2(!advance.isEmpty(), qPrintable(m_ui.error()));
    QVERIFY2(m_ui.callApi("/api/cash-advances/" + advance + "/approve", "POST").isObject(),
             qPrintable(m_ui.error()));
    QVERIFY2(m_ui.callApi("/api/cash-advances/" + advance + "/disburse", "POST").isObject(),
             qPrintable(m_ui.error()));

    // The running month, and what its line for budi will take from this advance.
    QString period;
    for (const QJsonValue& p :
         m_ui.callApi(QStringLiteral("/api/payroll/periods"))[u"periods"].toArray()) {
        if (period.isEmpty() && p[u"status"].toString() == u"calculated")
            period = p[u"id"].toString();
    }
    QVERIFY(!period.isEmpty());
    const QJsonValue line =
        m_ui.callApi("/api/payroll/periods/" + period + "/employees/" + budi)[u"payroll"];
    qint64 deducted = 0;
    for (const QJsonValue& k : line[u"kasbon"].toArray()) {
        if (k[u"cashAdvanceId"].toString() == advance)
            deducted = qint64(k[u"amount"].toDouble());
    }
    QVERIFY(deducted > 0 && deducted < Lent);
    const qint64 owedByAll =
        qint64(m_ui.callApi(QStringLiteral("/api/cash-advances"))[u"outstandingTotal"].toDouble());
    // Paying takes every line's deduction, not only budi's.
    qint64 takenFromAll = 0;
    const QJsonValue items = m_ui.callApi("/api/payroll/periods/" + period + "?include=items");
    for (const QJsonValue& l : items[u"period"][u"payrolls"].toArray())
        takenFromAll += qint64(l[u"kasbonDeduction"].toDouble());

    // ---- the owner sees what is owed, and the deduction on budi's line
    DRIVE(openAndSettle(QStringLiteral("/kasbon")));
    DRIVE(m_ui.waitForText(formatRupiah(owedByAll)));
    DRIVE(openAndSettle("/payroll/" + period + "?employee=" + budi));
    DRIVE(m_ui.waitForText(QStringLiteral("Potongan kasbon")));
    DRIVE(m_ui.waitForText(Minus + formatRupiah(deducted)));
    QVERIFY(!m_ui.isShown(QStringLiteral("Sudah di buku")));

    // ---- paying asks first
    DRIVE(openAndSettle("/payroll/" + period));
    DRIVE(m_ui.click(QStringLiteral("Tandai dibayar")));
    DRIVE(m_ui.waitForText(QStringLiteral("Tandai gaji sudah dibayar?")));
    const QList<QQuickItem*> buttons = m_ui.findAll(QStringLiteral("Tandai dibayar"));
    QVERIFY(buttons.size() >= 2);
    DRIVE(m_ui.click(buttons.last())); // the dialog's, above the header
    DRIVE(m_ui.waitForToast(QStringLiteral("Gaji ditandai dibayar.")));
    DRIVE(m_ui.waitUntilGone(QStringLiteral("Tandai gaji sudah dibayar?")));
    DRIVE(m_ui.waitForText(QStringLiteral("Gaji bulan ini sudah dibayar. Tidak bisa diubah.")));
    DRIVE(m_ui.waitUntilSettled());
    QVERIFY(!m_ui.isShown(QStringLiteral("Tandai dibayar")));

    // ---- the owner's side: less owed overall, and the advance's ledger
    DRIVE(openAndSettle(QStringLiteral("/kasbon")));
    DRIVE(m_ui.waitForText(formatRupiah(owedByAll - takenFromAll)));
    DRIVE(openAndSettle("/kasbon/" + advance));
    DRIVE(m_ui.waitForText(QStringLiteral("Potong gaji")));
    DRIVE(m_ui.waitForText(Minus + formatRupiah(deducted)));
    DRIVE(m_ui.waitForText(formatRupiah(Lent - deducted)));
    DRIVE(m_ui.waitForText(QStringLiteral("Dicicil")));

    // ---- budi's side: the same balance, the deduction booked on his pay
    DRIVE(m_ui.signOut());
    DRIVE(m_ui.signIn(Budi));
    DRIVE(openAndSettle(QStringLiteral("/kasbon")));
    DRIVE(waitForTextEnding(QStringLiteral(" · sisa ") + formatRupiah(Lent - deducted)));
    DRIVE(openAndSettle("/kasbon/" + advance));
    DRIVE(m_ui.waitForText(QStringLiteral("Potong gaji")));
    DRIVE(m_ui.waitForText(Minus + formatRupiah(deducted)));
    DRIVE(openAndSettle("/payroll/" + period));
    DRIVE(m_ui.waitForText(QStringLiteral("Gaji bulan ini sudah dibayar. Tidak bisa diubah.")));
    DRIVE(m_ui.waitForText(Minus + formatRupiah(deducted)));
    DRIVE(m_ui.waitForText(QStringLiteral("Sudah di buku")));
}

LUMORA_UI_TEST_MAIN(TestPayrollFlows)
#include "tst_payroll_flows.moc"
