// The service's transaction rules by themselves: receipt numbers, the note
// limit and which transactions count in a summary.
#include "service/transactions/rules.h"

#include <QtTest>

using namespace lumora::service::transactions;

class ServiceTransactionRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a local day and the day's sequence with the expected number: "2026-12-16"
    // with 1 gives "261216-001". The sequence is padded to three digits but never cut, so 1000
    // keeps all four digits.
    void receiptNumbers_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<qint64>("sequence");
        QTest::addColumn<QString>("number");
        QTest::newRow("first of the day") << "2026-12-16" << qint64(1) << "261216-001";
        QTest::newRow("three digits") << "2026-01-02" << qint64(999) << "260102-999";
        QTest::newRow("a busy day grows longer") << "2026-01-02" << qint64(1000) << "260102-1000";
    }
    void receiptNumbers()
    {
        QFETCH(QString, day);
        QFETCH(qint64, sequence);
        QFETCH(QString, number);
        QCOMPARE(QString::fromStdString(receiptNumber(day.toStdString(), sequence)), number);
    }

    void notes_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed, line breaks kept") << "  Ganti oli\nfilter baru \n" << true << "Ganti oli\nfilter baru";
        QTest::newRow("blank clears") << "   " << true << "";
        // 500 copies of U+00E9 take 1000 bytes once converted to UTF-8 and are still accepted, so
        // the limit counts characters.
        QTest::newRow("limit counts characters, not bytes") << QString(500, QChar(0x00E9)) << true
                                                            << QString(500, QChar(0x00E9));
        QTest::newRow("one over the limit") << QString(501, u'a') << false << "";
    }
    void notes()
    {
        QFETCH(QString, sent);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        // The note goes in as UTF-8. A value means the note was accepted and holds what would be
        // stored; without a value, message carries the refusal text.
        const NoteCheck check = checkNote(sent.toStdString());
        QCOMPARE(check.value.has_value(), accepted);
        if (accepted)
            QCOMPARE(QString::fromStdString(*check.value), stored);
        else
            QCOMPARE(QString::fromStdString(check.message), QStringLiteral("Catatan maksimal 500 karakter."));
    }

    // Only posted rows of the three known payment types count. That gives 2 + 1 + 3 = 6, and the
    // voided million and the "qris" row add neither to the count nor to any total.
    void summaryLeavesVoidedOut()
    {
        Summary s;
        addToSummary(s, kPosted, kCash, 2, 150'000);
        addToSummary(s, kVoided, kCash, 1, 1'000'000);
        addToSummary(s, kPosted, kNonCash, 1, 80'000);
        addToSummary(s, kPosted, kDeposit, 3, 30'000);
        addToSummary(s, kPosted, "qris", 1, 5);
        QCOMPARE(s.count, 6);
        QCOMPARE(s.cashTotal, 150'000);
        QCOMPARE(s.nonCashTotal, 80'000);
        QCOMPARE(s.depositTotal, 30'000);
    }
};

QTEST_GUILESS_MAIN(ServiceTransactionRulesTest)
#include "tst_transaction_rules.moc"
