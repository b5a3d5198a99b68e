/*
 * Table-driven checks that RecordReader turns one JSON field into a whole-number Amount, or
 * records a fault that names that field, with a further check that only the first fault is kept.
 * Each row builds a one-field object and reads it through amount() or optionalAmount(). It then
 * compares the returned value, ok(), and the fault's field and message.
 */
#include "core/record_reader.h"

#include <QJsonDocument>
#include <QTest>

using lumora::Amount;
using lumora::RecordReader;

namespace {

// Parses the literal into an object; text that is not a JSON object yields an empty object, which
// the reader then sees as a record with every field missing.
QJsonObject record(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Amounts come out whole or the record is faulty: nothing is rounded, cut
// or defaulted on the way into a row.
class TestRecordReader : public QObject
{
    Q_OBJECT

private slots:
    void amounts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<bool>("ok");
        // The column is qint64 while the rows stream Amount values, and QTest checks each row
        // value against its column type, so Amount must be the same type as qint64.
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");

        // The message held in fraction is expected for every non-numeric, null, missing or
        // fractional input, while unsafe covers only numbers beyond plus or minus 2^53 − 1.
        const QString fraction = QStringLiteral("Jumlah uang harus integer Rupiah, bukan pecahan.");
        const QString unsafe = QStringLiteral("Jumlah uang di luar rentang integer aman.");
        // clang-format off
        QTest::newRow("whole") << QByteArray(R"({"a": 1250000})") << false << true << Amount(1250000) << true << QString();
        QTest::newRow("zero") << QByteArray(R"({"a": 0})") << false << true << Amount(0) << true << QString();
        QTest::newRow("negative") << QByteArray(R"({"a": -75000})") << false << true << Amount(-75000) << true << QString();
        QTest::newRow("whole written with .0") << QByteArray(R"({"a": 1000.0})") << false << true << Amount(1000) << true << QString();
        // 9007199254740991 is 2^53 − 1, the largest integer a double holds exactly; the next row,
        // 2^53, is the first value refused.
        QTest::newRow("largest safe") << QByteArray(R"({"a": 9007199254740991})") << false << true << Amount(9007199254740991) << true << QString();
        QTest::newRow("smallest safe") << QByteArray(R"({"a": -9007199254740991})") << false << true << Amount(-9007199254740991) << true << QString();
        QTest::newRow("one past safe") << QByteArray(R"({"a": 9007199254740992})") << false << false << Amount(0) << true << unsafe;
        QTest::newRow("huge") << QByteArray(R"({"a": 1e300})") << false << false << Amount(0) << true << unsafe;
        QTest::newRow("fraction") << QByteArray(R"({"a": 1500.5})") << false << false << Amount(0) << true << fraction;
        QTest::newRow("tiny fraction") << QByteArray(R"({"a": 0.000001})") << false << false << Amount(0) << true << fraction;
        QTest::newRow("text") << QByteArray(R"({"a": "1000"})") << false << false << Amount(0) << true << fraction;
        QTest::newRow("bool") << QByteArray(R"({"a": true})") << false << false << Amount(0) << true << fraction;
        QTest::newRow("object") << QByteArray(R"({"a": {"value": 1}})") << false << false << Amount(0) << true << fraction;
        QTest::newRow("required but null") << QByteArray(R"({"a": null})") << false << false << Amount(0) << true << fraction;
        QTest::newRow("required but missing") << QByteArray(R"({})") << false << false << Amount(0) << true << fraction;
        // For optional reads, null and a missing key both count as absent and leave ok() true; any
        // other non-number still faults.
        QTest::newRow("optional null") << QByteArray(R"({"a": null})") << true << true << Amount(0) << false << QString();
        QTest::newRow("optional missing") << QByteArray(R"({})") << true << true << Amount(0) << false << QString();
        QTest::newRow("optional present") << QByteArray(R"({"a": 500})") << true << true << Amount(500) << true << QString();
        QTest::newRow("optional fraction") << QByteArray(R"({"a": 0.5})") << true << false << Amount(0) << true << fraction;
        QTest::newRow("optional text") << QByteArray(R"({"a": ""})") << true << false << Amount(0) << true << fraction;
        // clang-format on
    }
    void amounts()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, optional);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        QFETCH(bool, present);
        QFETCH(QString, message);

        RecordReader reader(record(json.constData()));
        if (optional) {
            const std::optional<Amount> read = reader.optionalAmount("a");
            QCOMPARE(read.has_value(), present);
            // The value column is checked only when something was read; absent rows leave it
            // unused.
            if (read)
                QCOMPARE(*read, value);
        } else {
            // A faulty required read must return 0, since every failing row expects Amount(0).
            QCOMPARE(reader.amount("a"), value);
        }
        QCOMPARE(reader.ok(), ok);
        if (!ok) {
            // fault() is dereferenced only on failing rows, where it must be set.
            QCOMPARE(reader.fault()->field, QStringLiteral("a"));
            QCOMPARE(reader.fault()->message, message);
        }
    }

    // The first broken field names the fault; text and flags never fault.
    void firstFaultWins()
    {
        // id is a number and done is text, so text() and flag() meet mismatched types yet must
        // leave ok() true; both amounts are invalid.
        RecordReader reader(record(R"({"id": 7, "done": "yes", "requested": 1.5, "remaining": "x"})"));
        QCOMPARE(reader.text("id"), QString());
        QCOMPARE(reader.flag("done"), false);
        QVERIFY(reader.ok());
        reader.amount("requested");
        reader.amount("remaining");
        QVERIFY(!reader.ok());
        // The second broken amount does not replace the first fault.
        QCOMPARE(reader.fault()->field, QStringLiteral("requested"));
    }
};

// Runs the slots under a core application without a GUI; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRecordReader)
#include "tst_record_reader.moc"
