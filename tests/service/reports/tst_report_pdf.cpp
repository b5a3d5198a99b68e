// The exported PDF without a server: the Indonesian texts it prints, and a
// table too long for one page running over several with its header repeated
// and every page numbered.
#include "service/reports/pdf_text.h"
#include "service/reports/report_pdf.h"
#include "service/store/calendar.h"
#include "tests/service/reports/pdf_reading.h"

#include <QRegularExpression>
#include <QtTest>

using namespace lumora::service;
using namespace lumora::service::reports;

class ReportPdfTest : public QObject
{
    Q_OBJECT

private slots:
    // A range within one month shares one month name, as in "1–31", and a single day prints once.
    // The year is written twice only when the two ends fall in different years.
    void rangesReadAsWritten_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("one month") << "2026-12-01" << "2026-12-31" << "1–31 Desember 2026";
        QTest::newRow("one day") << "2026-02-05" << "2026-02-05" << "5 Februari 2026";
        QTest::newRow("two months") << "2026-11-20" << "2026-12-10" << "20 November – 10 Desember 2026";
        QTest::newRow("two years") << "2025-12-20" << "2026-01-10" << "20 Desember 2025 – 10 Januari 2026";
    }
    void rangesReadAsWritten()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(rangeText(from.toStdString(), to.toStdString())), text);
    }

    void momentIsInTheOrganizationsZone()
    {
        // 16:59:59 UTC is already the next day in eastern Indonesia.
        const std::int64_t at = instantOf("Asia/Jakarta", "2026-12-16", 23 * 60 + 59) + 59'000;
        // instantOf takes minutes after local midnight, and 59'000 ms more lands on the last
        // second of the day. Seconds are not printed, and the zone two hours east shows the next
        // day. figureText prints a money key with Rp and dot groups, and a count as a bare number.
        QCOMPARE(QString::fromStdString(momentText("Asia/Jakarta", at)), QString("16 Desember 2026, 23.59 WIB"));
        QCOMPARE(QString::fromStdString(momentText("Asia/Jayapura", at)), QString("17 Desember 2026, 01.59 WIT"));
        QCOMPARE(QString::fromStdString(figureText("net", -1250000)), QString("-Rp1.250.000"));
        QCOMPARE(QString::fromStdString(figureText("late", 1250000)), QString("1250000"));
    }

    // The report has 130 rows, far more than one page holds, and all totals are zero so that the
    // rows decide the layout.
    void longTableRunsOverNumberedPages()
    {
        Report report;
        report.kind = Kind::Kasbon;
        report.from = "2026-12-01";
        report.to = "2026-12-31";
        report.totals = {{"outstanding", 0}, {"disbursements", 0}, {"manualPayments", 0}, {"payrollDeductions", 0}};
        // Row 7 carries a name wider than the name column, so it must be cut short with an
        // ellipsis. Row i owes 1000 * i, so the largest figure is 130000, printed as Rp130.000.
        for (int i = 1; i <= 130; ++i) {
            const std::string name = i == 7 ? "Karyawan Dengan Nama Yang Panjang Sekali Melebihi Lebar Kolom Nama Di Tabel Ini"
                                            : "Karyawan " + std::to_string(1000 + i);
            report.employees.push_back({"id-" + std::to_string(i), name,
                                        {{"outstanding", 1000 * i}, {"disbursements", 0},
                                         {"manualPayments", 0}, {"payrollDeductions", 0}}});
        }
        // Takes the organization name and zone as the second argument. Its third value is 0.
        const QStringList pages = pdfPages(renderReportPdf(report, {"Bengkel Maju", "Asia/Jakarta", 0}));
        QVERIFY(pages.size() >= 3);
        for (int p = 0; p < pages.size(); ++p) {
            // Pages count from 1 and each carries the total page count, which here is the number
            // of pages pdftotext found.
            QVERIFY2(pages[p].contains(QString("Halaman %1 dari %2").arg(p + 1).arg(pages.size())), qPrintable(pages[p]));
            // The header row comes again on every page.
            QVERIFY(pages[p].contains(QRegularExpression("Karyawan\\s+Sisa utang\\s+Pencairan")));
        }
        QVERIFY(pages[0].contains("Laporan Kasbon"));
        // The second page opens with the continuation heading instead of the first page's title.
        QVERIFY(pages[1].contains("Per karyawan (lanjutan)"));
        const QString all = pages.join('\n');
        // Each ordinary row must appear exactly once across all pages, so no row is lost or
        // printed twice at a page break.
        for (int i = 1; i <= 130; ++i) {
            if (i != 7)
                QCOMPARE(all.count(QString("Karyawan %1 ").arg(1000 + i)), 1);
        }
        QVERIFY(all.contains("Karyawan Dengan Nama Yang Panjang"));
        QVERIFY(all.contains("…"));
        QVERIFY(all.contains("Rp130.000"));
    }
};

QTEST_GUILESS_MAIN(ReportPdfTest)
#include "tst_report_pdf.moc"
