/*
 * Table-driven checks of the service's money and date helpers. checkAmount feeds raw JSON values
 * to the amount validator. Whole numbers from 1 to 1000000000000 must pass, and everything else
 * must be refused with a message, including 1500.0 and quoted numbers. formatRupiah pins the
 * rupiah text, with dots between thousands and the minus sign before the currency. The date tests
 * turn instants into local days in Indonesian zones and check day arithmetic and strict date
 * parsing.
 */
#include "service/store/calendar.h"
#include "service/store/money.h"

#include <QTest>

using namespace lumora::service;
namespace svc = lumora::service;

// Money and days as every area reads and writes them.
class MoneyAndCalendarTest : public QObject
{
    Q_OBJECT

  private slots:
    void checkAmount_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected"); // 0: refused

        QTest::newRow("whole") << QByteArray("250000") << qint64(250000);
        QTest::newRow("one") << QByteArray("1") << qint64(1);
        QTest::newRow("maximum") << QByteArray("1000000000000") << qint64(1000000000000);
        QTest::newRow("above maximum") << QByteArray("1000000000001") << qint64(0);
        // This value does not fit a signed 64-bit integer, and the validator must still report it
        // as refused.
        QTest::newRow("huge unsigned") << QByteArray("18446744073709551615") << qint64(0);
        QTest::newRow("zero") << QByteArray("0") << qint64(0);
        QTest::newRow("negative") << QByteArray("-100") << qint64(0);
        QTest::newRow("cents") << QByteArray("1500.5") << qint64(0);
        // A decimal written in the JSON is refused even when its value is whole.
        QTest::newRow("whole as decimal") << QByteArray("1500.0") << qint64(0);
        QTest::newRow("text") << QByteArray("\"1500\"") << qint64(0);
        QTest::newRow("missing") << QByteArray("null") << qint64(0);
    }

    void checkAmount()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expected);
        const AmountCheck check = svc::checkAmount(nlohmann::json::parse(json.toStdString()));
        QCOMPARE(qint64(check.value.value_or(0)), expected);
        // A refusal carries a message and an accepted amount carries none, so the message is empty
        // exactly when the expected value is non-zero.
        QCOMPARE(check.message.empty(), expected != 0);
    }

    void formatRupiah_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "Rp0";
        QTest::newRow("thousands") << qint64(15000) << "Rp15.000";
        QTest::newRow("millions") << qint64(1250000) << "Rp1.250.000";
        QTest::newRow("hundreds") << qint64(999) << "Rp999";
        QTest::newRow("negative") << qint64(-75000) << "-Rp75.000";
    }

    void formatRupiah()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(svc::formatRupiah(amount)), expected);
    }

    void localDate_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<qint64>("epochMs");
        QTest::addColumn<QString>("expected");

        // 2024-03-01T16:59:59Z and one second later around Jakarta's midnight.
        QTest::newRow("Jakarta before midnight")
            << "Asia/Jakarta" << qint64(1709312399000) << "2024-03-01";
        QTest::newRow("Jakarta at midnight")
            << "Asia/Jakarta" << qint64(1709312400000) << "2024-03-02";
        // This instant is 7200000 ms, two hours, before the Jakarta midnight row, so it is 15:00
        // UTC. At UTC+9 that is already the first moment of 2 March.
        QTest::newRow("Jayapura is two hours ahead")
            << "Asia/Jayapura" << qint64(1709305200000) << "2024-03-02";
        // This instant is 49 hours before the Jakarta midnight row, which is 2024-02-28T16:00Z. At
        // UTC+8 that is the first moment of 29 February.
        QTest::newRow("leap day") << "Asia/Makassar" << qint64(1709136000000) << "2024-02-29";
    }

    void localDate()
    {
        QFETCH(QString, zone);
        QFETCH(qint64, epochMs);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(svc::localDate(zone.toStdString(), epochMs)), expected);
    }

    void calendarDays()
    {
        QCOMPARE(QString::fromStdString(addDays("2024-03-01", -1)), QString("2024-02-29"));
        QCOMPARE(QString::fromStdString(addDays("2023-12-31", 1)), QString("2024-01-01"));
        // Midnight at the start of 2 March in Jakarta gives the same instant as the "Jakarta at
        // midnight" row, so instantOf and localDate agree at the day boundary.
        QCOMPARE(instantOf("Asia/Jakarta", "2024-03-02", 0), qint64(1709312400000));
        QCOMPARE(isIsoDate("2024-02-29"), true);
        QCOMPARE(isIsoDate("2023-02-29"), false);
        QCOMPARE(isIsoDate("2024-13-01"), false);
        // Month and day must each have two digits, and nothing may follow the date.
        QCOMPARE(isIsoDate("2024-1-01"), false);
        QCOMPARE(isIsoDate("2024-01-01x"), false);
    }
};

QTEST_APPLESS_MAIN(MoneyAndCalendarTest)
#include "tst_money_and_calendar.moc"
