// The month reports' rules as tables: the generic layout of each kind, how
// figures are written, the week chart and payment mix of the transactions
// report, the months one may choose and the export's file name.
#include "core/amount.h"
#include "features/reports/report_queries.h"
#include "features/reports/report_rules.h"
#include "ui/common/money.h"

#include <QJsonDocument>
#include <QtTest>

using namespace lumora;
using namespace lumora::reports;

// These metatypes let the JSON data columns below be declared and fetched.
Q_DECLARE_METATYPE(QJsonObject)
Q_DECLARE_METATYPE(QJsonArray)

namespace {

// Malformed text yields an empty object, not a failure.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// Builds a month series numbered from 1, with labels "M1", "M2" and so on. The chart shows these
// labels as "Mg 1", "Mg 2", while other labels stay as written.
QJsonArray weeks(std::initializer_list<qint64> totals)
{
    QJsonArray series;
    int n = 1;
    for (qint64 total : totals)
        series.append(QJsonObject{{QStringLiteral("label"), QStringLiteral("M%1").arg(n++)},
                                  {QStringLiteral("total"), total}});
    return series;
}

// Writes each row as label=value, so label and formatting are checked together.
QStringList labelsOf(const QList<ValueRow>& rows)
{
    QStringList out;
    for (const ValueRow& row : rows)
        out << row.label + u'=' + row.value;
    return out;
}

} // namespace

class ReportRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Kinds come in switcher order. Each has a key, a label and a fallback PDF name of the form
    // laporan-<key>.pdf. An unknown key gives no kind. initialKind picks Transactions for false
    // and Operational for true.
    void kindsInSwitcherOrder()
    {
        QStringList labels;
        for (Kind kind : kinds())
            labels << kindKey(kind) + u':' + kindLabel(kind) + u':' + fallbackFileName(kind);
        QCOMPARE(labels, QStringList({"operational:Operasional:laporan-operasional.pdf",
                                      "attendance:Absensi:laporan-absensi.pdf",
                                      "jobs:Pekerjaan:laporan-pekerjaan.pdf", "kasbon:Kasbon:laporan-kasbon.pdf",
                                      "payroll:Gaji:laporan-gaji.pdf",
                                      "transactions:Transaksi:laporan-transaksi.pdf"}));
        QCOMPARE(kindFromKey("nope"), std::nullopt);
        QCOMPARE(initialKind(false), Kind::Transactions);
        QCOMPARE(initialKind(true), Kind::Operational);
    }

    // Label and format are chosen by key, not by label. Money keys become Rupiah with dot grouping
    // and a leading minus. Counts and fractions stay plain numbers. An unknown key is its own
    // label. mealAllowance and mealEligible share the label "Uang makan", yet one is money and the
    // other a count.
    void fieldValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << "jobRevenue" << QJsonValue(1250000) << "Omzet pekerjaan" << "Rp1.250.000";
        QTest::newRow("negative money") << "result" << QJsonValue(-75000) << "Hasil" << "-Rp75.000";
        QTest::newRow("count") << "present" << QJsonValue(42) << "Hadir" << "42";
        QTest::newRow("fraction kept plain") << "presentPercent" << QJsonValue(87.5) << "Hadir %" << "87.5";
        QTest::newRow("unknown key as it stands") << "lembur" << QJsonValue(3) << "lembur" << "3";
        QTest::newRow("same label, different meaning") << "mealAllowance" << QJsonValue(20000) << "Uang makan"
                                                       << "Rp20.000";
        QTest::newRow("meal days are a count") << "mealEligible" << QJsonValue(20) << "Uang makan" << "20";
    }
    void fieldValues()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QCOMPARE(fieldLabel(key), label);
        QCOMPARE(fieldValueText(key, value), text);
    }

    // A fractional value in a money field throws MoneyError rather than being rounded, both in a
    // single field and inside the payment mix.
    void moneyFractionIsAFault()
    {
        QVERIFY_THROWS_EXCEPTION(money::MoneyError, fieldValueText("net", QJsonValue(10.5)));
        const QJsonObject report = json(R"({"totals":{"cashTotal":100.25}})");
        QVERIFY_THROWS_EXCEPTION(money::MoneyError, reports::paymentMix(report.value("totals").toObject()));
    }

    // The kind travels as an int because no metatype is declared for Kind. Cards are written as
    // name|note|open or closed|field labels.
    void genericLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QJsonObject>("report");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cards");

        // Rows follow the kind's table order, so Pencairan comes before Potong gaji whatever the
        // JSON holds. A card without displayName falls back to its employeeId. A field that is
        // present but zero, like manualPayments here, is still listed. With two employees, every
        // card starts closed.
        QTest::newRow("kasbon: rows in table order, absent ones skipped")
            << int(Kind::Kasbon)
            << json(R"({"from":"2026-11-01","to":"2026-11-30","totals":{"payrollDeductions":50000,
                     "outstanding":300000,"disbursements":500000},
                     "employees":[{"employeeId":"e1","displayName":"Budi","outstanding":100000},
                                  {"employeeId":"e2","outstanding":200000,"manualPayments":0}]})")
            << "Sisa utang=Rp300.000"
            << QStringList{"Pencairan=Rp500.000", "Potong gaji=Rp50.000"}
            << QStringList{"Budi|Rp100.000|closed|Sisa utang", "e2|Rp200.000|closed|Sisa utang,Pelunasan manual"};
        // Without an outstanding total, the headline falls back to the kind's label with an empty
        // value. A zero disbursement is still shown as Rp0.
        QTest::newRow("kasbon without outstanding: the kind's label, no value")
            << int(Kind::Kasbon) << json(R"({"totals":{"disbursements":0}})") << "Kasbon="
            << QStringList{"Pencairan=Rp0"} << QStringList{};
        // Operational reports ignore the employees array entirely. The negative result appears as
        // the headline with a leading minus.
        QTest::newRow("operational never lists employees")
            << int(Kind::Operational)
            << json(R"({"totals":{"result":-5000,"storeSales":1000,"jobRevenue":2000},
                     "employees":[{"employeeId":"e1","displayName":"Budi"}]})")
            << "Hasil=-Rp5.000" << QStringList{"Omzet pekerjaan=Rp2.000", "Pendapatan=Rp1.000"} << QStringList{};
        // A lone employee card starts open. Its fields follow table order (Hadir, then Telat), and
        // its note is the present count, 20.
        QTest::newRow("one employee starts open")
            << int(Kind::Attendance)
            << json(R"({"totals":{"present":20,"presentPercent":90.9,"late":1},
                     "employees":[{"employeeId":"e1","displayName":"Sari","late":1,"present":20}]})")
            << "Hadir=20" << QStringList{"Telat=1", "Hadir %=90.9"} << QStringList{"Sari|20|open|Hadir,Telat"};
        // Here net fills the headline and the card field, while the card's note is expected to be
        // empty.
        QTest::newRow("payroll: note from the first per-employee field")
            << int(Kind::Payroll)
            << json(R"({"totals":{"net":900,"periodCount":1},
                     "employees":[{"employeeId":"e1","displayName":"Agus","net":900}]})")
            << "Gaji netto=Rp900" << QStringList{"Periode=1"} << QStringList{"Agus||open|Gaji netto"};
    }
    void genericLayout()
    {
        QFETCH(int, kind);
        QFETCH(QJsonObject, report);
        QFETCH(QString, headline);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cards);
        const GenericReport shown = genericReport(Kind(kind), report);
        QCOMPARE(shown.headlineLabel + u'=' + shown.headlineValue, headline);
        // hasHeadlineValue must agree with whether the headline value text is empty.
        QCOMPARE(shown.hasHeadlineValue, !shown.headlineValue.isEmpty());
        QCOMPARE(labelsOf(shown.rows), rows);
        QStringList got;
        for (const EmployeeCard& card : shown.employees) {
            QStringList fields;
            for (const ValueRow& row : card.rows)
                fields << row.label;
            got << card.name + u'|' + card.note + u'|' + (card.startsOpen ? "open" : "closed") + u'|' +
                       fields.join(u',');
        }
        QCOMPARE(got, cards);
    }

    // The caption is the from and to dates, each written as day, short month name and year, joined
    // by an en dash.
    void captionIsTheRange()
    {
        const GenericReport shown =
            genericReport(Kind::Jobs, json(R"({"from":"2026-11-01","to":"2026-11-30","totals":{}})"));
        QCOMPARE(shown.caption, QStringLiteral("1 Nov 2026 – 30 Nov 2026"));
    }

    // Week bars are at most 88 px. For totals 100, 50, 200, 0, 30 the largest, 200, is 88 px, 100
    // is 44, 50 is 22 and 30 is 13.2, which rounds to 13. A zero week is 4 px in the border tone.
    void weekChart_data()
    {
        QTest::addColumn<QJsonArray>("series");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QStringList>("bars"); // label:height:tone

        const QJsonArray month = weeks({100, 50, 200, 0, 30});
        // When today falls inside the month, the chart stops at today's week and highlights it as
        // primary, and earlier weeks are faded. Day 15 falls in week 3 and day 7 in week 1.
        QTest::newRow("the 15th: up to week 3, week 3 highlighted")
            << month << "2026-11-15" << QStringList{"Mg 1:44:faded", "Mg 2:22:faded", "Mg 3:88:primary"};
        QTest::newRow("the 7th is still week 1") << month << "2026-11-07" << QStringList{"Mg 1:88:primary"};
        // When today is after the range, or empty, every week is shown and all nonzero weeks are
        // primary.
        QTest::newRow("a past month: every week, none highlighted")
            << month << "2026-12-03"
            << QStringList{"Mg 1:44:primary", "Mg 2:22:primary", "Mg 3:88:primary", "Mg 4:4:border",
                           "Mg 5:13:primary"};
        QTest::newRow("no today: every week") << month << "" << QStringList{"Mg 1:44:primary", "Mg 2:22:primary",
                                                                            "Mg 3:88:primary", "Mg 4:4:border",
                                                                            "Mg 5:13:primary"};
        QTest::newRow("all zero: 4 px in the border colour")
            << weeks({0, 0}) << "2026-12-01" << QStringList{"Mg 1:4:border", "Mg 2:4:border"};
        // Against 1 000 000, a total of 1 scales to almost nothing and is raised to the 8 px
        // floor.
        QTest::newRow("a small week keeps 8 px") << weeks({1000000, 1}) << ""
                                                 << QStringList{"Mg 1:88:primary", "Mg 2:8:primary"};
        // Today on day 10 makes week 2 current. Its total is zero, so it stays 4 px in the border
        // tone rather than primary.
        QTest::newRow("a zero current week stays grey")
            << weeks({500, 0}) << "2026-11-10" << QStringList{"Mg 1:88:faded", "Mg 2:4:border"};
        QTest::newRow("other labels as they stand")
            << QJsonArray{QJsonObject{{"label", "Minggu akhir"}, {"total", 5}}} << ""
            << QStringList{"Minggu akhir:88:primary"};
    }
    // The range is fixed to one month, and only today and the series change per row.
    void weekChart()
    {
        QFETCH(QJsonArray, series);
        QFETCH(QString, today);
        QFETCH(QStringList, bars);
        QStringList got;
        for (const WeekBar& bar : reports::weekChart(series, "2026-11-01", "2026-11-30", today))
            got << bar.label + u':' + QString::number(bar.height) + u':' + bar.tone;
        QCOMPARE(got, bars);
    }

    // The bar's short text rounds to millions with a comma decimal ("jt"), while the tooltip keeps
    // the full amount.
    void weekBarTexts()
    {
        const QList<WeekBar> bars = reports::weekChart(weeks({1250000}), "2026-11-01", "2026-11-30", "");
        QCOMPARE(bars.first().amountText, QStringLiteral("Rp1,2 jt"));
        QCOMPARE(bars.first().tooltip, QStringLiteral("Mg 1: Rp1.250.000"));
    }

    // Parts are written as label:percent:share.
    void paymentMix_data()
    {
        QTest::addColumn<QJsonObject>("totals");
        QTest::addColumn<QStringList>("parts"); // label:percent:share
        QTest::addColumn<QString>("revenue");
        // Each percent is rounded separately, so three equal parts show 33% each and add up to
        // 99%.
        QTest::newRow("thirds round each on its own")
            << json(R"({"cashTotal":1,"nonCashTotal":1,"depositTotal":1})")
            << QStringList{"Tunai:33%:0.333", "Non-tunai:33%:0.333", "Panjar:33%:0.333"} << "Rp3";
        QTest::newRow("missing parts count 0") << json(R"({"cashTotal":750,"nonCashTotal":250})")
                                               << QStringList{"Tunai:75%:0.75", "Non-tunai:25%:0.25", "Panjar:0%:0"}
                                               << "Rp1.000";
        // With nothing taken there is no division: each part is 0% with a share of 0, and revenue
        // is Rp0.
        QTest::newRow("nothing taken: 0 % three times, empty bar")
            << QJsonObject{} << QStringList{"Tunai:0%:0", "Non-tunai:0%:0", "Panjar:0%:0"} << "Rp0";
        QTest::newRow("null parts count 0") << json(R"({"cashTotal":null,"depositTotal":5})")
                                            << QStringList{"Tunai:0%:0", "Non-tunai:0%:0", "Panjar:100%:1"} << "Rp5";
    }
    // Revenue is the sum of the cash, non-cash and deposit totals. Missing or null parts count as
    // 0, as the rows show.
    void paymentMix()
    {
        QFETCH(QJsonObject, totals);
        QFETCH(QStringList, parts);
        QFETCH(QString, revenue);
        QStringList got;
        for (const MixPart& part : reports::paymentMix(totals))
            got << part.label + u':' + QString::number(part.percent) + QStringLiteral("%:") + QString::number(part.share, 'g', 3);
        QCOMPARE(got, parts);
        QCOMPARE(money::formatRupiah(revenueOf(totals)), revenue);
    }

    // A missing name falls back to the employeeId and a missing count to 0. The first row's amount
    // adds cash and deposit: 100 + 50 = 150.
    void cashierRowsFallBack()
    {
        const QList<CashierRow> rows = cashierRows(QJsonDocument::fromJson(
            R"([{"employeeId":"e9","cashTotal":100,"depositTotal":50},
                {"employeeId":"e1","displayName":"Rina","count":3,"nonCashTotal":20}])").array());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].name, QStringLiteral("e9"));
        QCOMPARE(rows[0].count, 0);
        QCOMPARE(rows[0].amount, Amount(150));
        QCOMPARE(rows[1].name, QStringLiteral("Rina"));
        QCOMPARE(rows[1].count, 3);
    }

    // Choices run newest first, twelve months back from today's month and across the year
    // boundary. Without today only the month shown is offered, and with neither there are none.
    void monthChoices_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("twelve back across the year")
            << "2026-03-31" << "2026-03"
            << QStringList{"2026-03", "2026-02", "2026-01", "2025-12", "2025-11", "2025-10",
                           "2025-09", "2025-08", "2025-07", "2025-06", "2025-05", "2025-04"};
        QTest::newRow("no today: only the month shown") << "" << "2026-05" << QStringList{"2026-05"};
        QTest::newRow("nothing at all") << "" << "" << QStringList{};
    }
    // Each choice is a map with a value and a label. The label is the Indonesian month name
    // followed by the year.
    void monthChoices()
    {
        QFETCH(QString, today);
        QFETCH(QString, shown);
        QFETCH(QStringList, months);
        QStringList got;
        for (const QVariant& choice : reports::monthChoices(today, shown))
            got << choice.toMap().value("value").toString();
        QCOMPARE(got, months);
        if (!months.isEmpty())
            QCOMPARE(reports::monthChoices(today, shown).first().toMap().value("label").toString(),
                     today.isEmpty() ? QStringLiteral("Mei 2026") : QStringLiteral("Maret 2026"));
    }

    // The service's name is kept only when it is quoted and exactly matches
    // laporan-<kind>-<date>-<date>.pdf in lower case with ASCII digits. A path, a capital letter,
    // an extra ending, digits from another script, a missing quote or a missing header all give
    // the kind's fallback name.
    void exportFileName_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("name");
        QTest::newRow("the service's name is kept")
            << R"(attachment; filename="laporan-kasbon-2026-01-01-2026-01-31.pdf")"
            << "laporan-kasbon-2026-01-01-2026-01-31.pdf";
        QTest::newRow("no header") << "" << "laporan-kasbon.pdf";
        QTest::newRow("a path in the name")
            << R"(attachment; filename="../laporan-kasbon-2026-01-01-2026-01-31.pdf")" << "laporan-kasbon.pdf";
        QTest::newRow("upper case") << R"(attachment; filename="Laporan-kasbon-2026-01-01-2026-01-31.pdf")"
                                    << "laporan-kasbon.pdf";
        QTest::newRow("another ending") << R"(attachment; filename="laporan-kasbon-2026-01-01-2026-01-31.pdf.exe")"
                                        << "laporan-kasbon.pdf";
        QTest::newRow("other script digits")
            << QString::fromUtf8("attachment; filename=\"laporan-kasbon-\u0662026-01-01-2026-01-31.pdf\"")
            << "laporan-kasbon.pdf";
        QTest::newRow("unquoted") << "attachment; filename=laporan-kasbon-2026-01-01-2026-01-31.pdf"
                                  << "laporan-kasbon.pdf";
    }
    void exportFileName()
    {
        QFETCH(QString, header);
        QFETCH(QString, name);
        QCOMPARE(reports::exportFileName(header, Kind::Kasbon), name);
    }

    // The cache key holds the kind's key and the period, and adds "employeeId=<id>" only once an
    // employee is set. The query string encodes the space in the id as "+".
    void queryKeysAndParams()
    {
        ReportFilter filter;
        filter.period = QStringLiteral("2026-11");
        QuerySpec query = reportQuery(Kind::Transactions, filter);
        QCOMPARE(query.key, QStringList({"reports", "transactions", "2026-11"}));
        QCOMPARE(query.fetch.path, QStringLiteral("/api/reports/transactions"));
        QCOMPARE(buildQuery(query.fetch.params), QStringLiteral("?period=2026-11"));

        filter.employeeId = QStringLiteral("e 1");
        query = reportQuery(Kind::Attendance, filter);
        QCOMPARE(query.key, QStringList({"reports", "attendance", "2026-11", "employeeId=e 1"}));
        QCOMPARE(buildQuery(query.fetch.params), QStringLiteral("?period=2026-11&employeeId=e+1"));
        QCOMPARE(exportPath(Kind::Kasbon), QStringLiteral("/api/reports/kasbon/export"));
    }
};

// Runs without a GUI application, and the moc include follows the Q_OBJECT class defined in this
// file.
QTEST_GUILESS_MAIN(ReportRulesTest)
#include "tst_report_rules.moc"
