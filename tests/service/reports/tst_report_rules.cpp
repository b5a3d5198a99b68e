// The report rules without a server: month bounds, the weekly revenue
// buckets and the rounding of shares.
#include "service/reports/rules.h"

#include <QtTest>

using namespace lumora::service;
using namespace lumora::service::reports;

class ReportRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Only a four-digit year, a two-digit month from 01 to 12 and nothing more are accepted. The
    // last three rows expect no bounds at all.
    void monthBoundsFollowTheCalendar_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("31 days") << "2026-12" << "2026-12-01" << "2026-12-31";
        QTest::newRow("30 days") << "2026-11" << "2026-11-01" << "2026-11-30";
        QTest::newRow("february") << "2026-02" << "2026-02-01" << "2026-02-28";
        QTest::newRow("leap february") << "2024-02" << "2024-02-01" << "2024-02-29";
        QTest::newRow("month 13") << "2026-13" << "" << "";
        QTest::newRow("short year") << "26-12" << "" << "";
        QTest::newRow("a day") << "2026-12-01" << "" << "";
    }
    void monthBoundsFollowTheCalendar()
    {
        QFETCH(QString, period);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const auto bounds = monthBounds(period.toStdString());
        // An empty expected first date stands for nullopt.
        QCOMPARE(bounds.has_value(), !first.isEmpty());
        if (bounds) {
            QCOMPARE(QString::fromStdString(bounds->first), first);
            QCOMPARE(QString::fromStdString(bounds->second), last);
        }
    }

    // Expected values are written as "label=total". Labels come from the day of the month as
    // M((day + 6) / 7), and a range that crosses months yields no series.
    void weeksBucketDaysOfTheMonth_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected"); // "label=total"
        QTest::newRow("31-day month")
            << "2026-12-01" << "2026-12-31"
            << QStringList{"M1=107", "M2=8", "M3=0", "M4=0", "M5=30029"};
        QTest::newRow("28-day february has four weeks")
            << "2026-02-01" << "2026-02-28" << QStringList{"M1=0", "M2=0", "M3=0", "M4=0"};
        QTest::newRow("part of a month keeps its weeks' labels")
            << "2026-12-08" << "2026-12-20" << QStringList{"M2=8", "M3=0"};
        QTest::newRow("across months: no weekly series") << "2026-11-20" << "2026-12-10" << QStringList{};
    }
    // Trace for the full month: M1 = 100 + 7 = 107 (days 1 and 7), M2 = 8 and M5 = 29 + 30000 =
    // 30029. The November and January days are left out. In February every bucket is zero because
    // all days in the map are in December.
    void weeksBucketDaysOfTheMonth()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        // Day 7 closes the first week and day 8 opens the second; day 29 on
        // is the fifth. Days of other months never count.
        const std::map<std::string, Amount> days = {{"2026-12-01", 100}, {"2026-12-07", 7},
                                                    {"2026-12-08", 8},   {"2026-12-29", 29},
                                                    {"2026-12-31", 30000}, {"2026-11-30", 5},
                                                    {"2027-01-01", 1}};
        QStringList got;
        for (const WeekTotal& w : weekSeries(from.toStdString(), to.toStdString(), days))
            got << QString::fromStdString(w.label) + "=" + QString::number(w.total);
        QCOMPARE(got, expected);
    }

    void weekLabelOfADay()
    {
        // Trace: day 15 gives (15 + 6) / 7 = 3, day 14 gives 20 / 7 = 2 and day 29 gives 35 / 7 =
        // 5.
        QCOMPARE(QString::fromStdString(weekLabel("2026-12-15")), QString("M3"));
        QCOMPARE(QString::fromStdString(weekLabel("2026-12-14")), QString("M2"));
        QCOMPARE(QString::fromStdString(weekLabel("2026-12-29")), QString("M5"));
    }

    // A share of zero out of zero is 0 rather than a division. 1 of 8 is 12.5, rounded up to 13.
    // 69 of 70 is 98.57, which rounds to 99, not 100.
    void percentRoundsHalfUp_data()
    {
        QTest::addColumn<qint64>("part");
        QTest::addColumn<qint64>("whole");
        QTest::addColumn<qint64>("percent");
        QTest::newRow("nothing to share") << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("all") << qint64(7) << qint64(7) << qint64(100);
        QTest::newRow("half up") << qint64(1) << qint64(8) << qint64(13); // 12.5
        QTest::newRow("down") << qint64(1) << qint64(3) << qint64(33);
        QTest::newRow("up") << qint64(2) << qint64(3) << qint64(67);
        QTest::newRow("69 of 70") << qint64(69) << qint64(70) << qint64(99);
    }
    void percentRoundsHalfUp()
    {
        QFETCH(qint64, part);
        QFETCH(qint64, whole);
        QFETCH(qint64, percent);
        QCOMPARE(qint64(percentOf(part, whole)), percent);
    }
};

QTEST_GUILESS_MAIN(ReportRulesTest)
#include "tst_report_rules.moc"
