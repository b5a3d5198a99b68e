/*
 * Tests the date and time helpers in lumora::dates. They work on ISO texts: instants in UTC or
 * with an offset, local dates as yyyy-MM-dd, and wall-clock times as yyyy-MM-ddTHH:mm read in a
 * named IANA zone. The cases cover normalising zones to the three offered ones, turning instants
 * into local dates, clock texts and Indonesian labels, turning wall-clock times back into instants
 * across daylight-saving gaps, calendar and month formatting, day arithmetic, clock minutes,
 * relative day labels, grouping and week splitting. initTestCase checks that the zone database
 * knows every zone used and sets TZ to UTC, so the device-zone fallbacks give fixed results.
 * Unreadable input comes back unchanged or as nothing, never as a guess.
 */
#include "ui/common/dates.h"

#include <QRandomGenerator>
#include <QTest>

using namespace lumora;
using namespace lumora::dates;

namespace {
// Parses ISO text with milliseconds into a UTC QDateTime. It serves as the explicit "now" passed
// to todayInZone and monthOfToday.
QDateTime utc(const QString& iso)
{
    return QDateTime::fromString(iso, Qt::ISODateWithMs).toUTC();
}
// Turns an empty optional into "<nothing>" so data rows can state "no result" as an ordinary
// string column.
QString orNothing(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("<nothing>"));
}
} // namespace

class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every zone-aware rule relies on the IANA data being there.
        for (const char* zone : {"Asia/Jakarta", "Asia/Makassar", "Asia/Jayapura", "Europe/Berlin"})
            QVERIFY2(QTimeZone(zone).isValid(), zone);
        // With TZ set to UTC, the calls that leave out the zone read the device zone as UTC, which
        // is what deviceZoneFallback expects.
        qputenv("TZ", "UTC");
    }

    void zones_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("abbreviation");
        QTest::newRow("jakarta") << "Asia/Jakarta" << "Asia/Jakarta" << "WIB";
        QTest::newRow("makassar") << "Asia/Makassar" << "Asia/Makassar" << "WITA";
        QTest::newRow("jayapura") << "Asia/Jayapura" << "Asia/Jayapura" << "WIT";
        // Any name outside the three offered zones falls back to Asia/Jakarta and WIB. That
        // includes a real zone like Berlin, an empty name, and a lowercase spelling, since
        // matching is case-sensitive.
        QTest::newRow("other zone") << "Europe/Berlin" << "Asia/Jakarta" << "WIB";
        QTest::newRow("empty") << "" << "Asia/Jakarta" << "WIB";
        QTest::newRow("wrong case") << "asia/makassar" << "Asia/Jakarta" << "WIB";
    }
    void zones()
    {
        QFETCH(QString, zone);
        QFETCH(QString, normalized);
        QFETCH(QString, abbreviation);
        QCOMPARE(normalizeZone(zone), normalized);
        QCOMPARE(zoneAbbreviation(zone), abbreviation);
    }

    void zoneChooser()
    {
        QStringList names, longLabels, shortLabels;
        // The compared lists fix both the order the chooser offers and both label styles.
        for (const ZoneOption& z : offeredZones()) {
            names << z.zone;
            longLabels << z.longLabel;
            shortLabels << z.shortLabel;
        }
        QCOMPARE(names, QStringList({"Asia/Jakarta", "Asia/Makassar", "Asia/Jayapura"}));
        QCOMPARE(longLabels, QStringList({QString::fromUtf8("WIB — Asia/Jakarta"),
                                          QString::fromUtf8("WITA — Asia/Makassar"),
                                          QString::fromUtf8("WIT — Asia/Jayapura")}));
        QCOMPARE(shortLabels, QStringList({QString::fromUtf8("WIB — Jakarta"),
                                           QString::fromUtf8("WITA — Makassar"),
                                           QString::fromUtf8("WIT — Jayapura")}));
    }

    void instantsInZones_data()
    {
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("localDate");
        QTest::addColumn<QString>("wallClock");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("timestamp");
        // 23:30 UTC is already the next day in all three zones.
        QTest::newRow("late utc, WIB") << "2026-11-04T23:30:00.000Z" << "Asia/Jakarta" << "2026-11-05"
                                       << "2026-11-05T06:30" << "06:30" << "5 Nov 2026 06:30";
        QTest::newRow("late utc, WITA") << "2026-11-04T23:30:00Z" << "Asia/Makassar" << "2026-11-05"
                                        << "2026-11-05T07:30" << "07:30" << "5 Nov 2026 07:30";
        QTest::newRow("late utc, WIT") << "2026-11-04T23:30:00Z" << "Asia/Jayapura" << "2026-11-05"
                                       << "2026-11-05T08:30" << "08:30" << "5 Nov 2026 08:30";
        // Midnight is 00:00, never 24:00.
        QTest::newRow("midnight") << "2026-11-04T17:00:00.000Z" << "Asia/Jakarta" << "2026-11-05"
                                  << "2026-11-05T00:00" << "00:00" << "5 Nov 2026 00:00";
        // formatTimestamp with a zone writes August as Agu. The device-zone timestamp and the
        // calendar texts use Agt.
        QTest::newRow("august uses Agu") << "2026-08-17T01:00:00.000Z" << "Asia/Jakarta" << "2026-08-17"
                                         << "2026-08-17T08:00" << "08:00" << "17 Agu 2026 08:00";
        // The offset in the text is honoured: 07:52+07:00 is 00:52 UTC, which is 09:52 in Jayapura
        // at +9.
        QTest::newRow("offset in text") << "2026-11-05T07:52:00+07:00" << "Asia/Jayapura" << "2026-11-05"
                                        << "2026-11-05T09:52" << "09:52" << "5 Nov 2026 09:52";
        QTest::newRow("berlin summer") << "2026-07-01T10:00:00Z" << "Europe/Berlin" << "2026-07-01"
                                       << "2026-07-01T12:00" << "12:00" << "1 Jul 2026 12:00";
        // 16:59:59.999 UTC plus 7 hours is 23:59:59.999. Seconds are dropped, and the date stays
        // 31 Des without rolling into the new year.
        QTest::newRow("year boundary") << "2026-12-31T16:59:59.999Z" << "Asia/Jakarta" << "2026-12-31"
                                       << "2026-12-31T23:59" << "23:59" << "31 Des 2026 23:59";
    }
    void instantsInZones()
    {
        QFETCH(QString, instant);
        QFETCH(QString, zone);
        QFETCH(QString, localDate);
        QFETCH(QString, wallClock);
        QFETCH(QString, clock);
        QFETCH(QString, timestamp);
        QCOMPARE(orNothing(localDateOf(instant, zone)), localDate);
        QCOMPARE(wallClockOf(instant, zone), wallClock);
        QCOMPARE(formatClock(instant, zone), clock);
        QCOMPARE(formatTimestamp(instant, zone), timestamp);
        // Both calls take "now" explicitly, so the instant under test also acts as the clock. The
        // month is the first seven characters of the local date.
        QCOMPARE(todayInZone(zone, utc(instant)), localDate);
        QCOMPARE(monthOfToday(zone, utc(instant)), localDate.left(7));
    }

    void unreadableInstants()
    {
        QCOMPARE(orNothing(localDateOf("kemarin", "Asia/Jakarta")), "<nothing>");
        QCOMPARE(wallClockOf("", "Asia/Jakarta"), "");
        // Month 13 fails to parse, so the result is empty.
        QCOMPARE(wallClockOf("2026-13-01T00:00:00Z", "Asia/Jakarta"), "");
        // formatClock and formatTimestamp hand back unreadable input unchanged, whereas
        // wallClockOf returns an empty string.
        QCOMPARE(formatClock("bukan waktu", "Asia/Jakarta"), "bukan waktu");
        QCOMPARE(formatTimestamp("bukan waktu", "Asia/Jakarta"), "bukan waktu");
        // A zone the database does not know gives nothing rather than a guess.
        QCOMPARE(todayInZone("Mars/Olympus", utc("2026-11-05T00:00:00Z")), "");
        QCOMPARE(wallClockOf("2026-11-05T00:00:00Z", "Mars/Olympus"), "");
    }

    void deviceZoneFallback()
    {
        // TZ=UTC for this process: no zone means the device's zone, and the
        // timestamp then uses the "Agt" month set.
        QCOMPARE(formatClock("2026-08-17T01:05:00Z"), "01:05");
        QCOMPARE(formatTimestamp("2026-08-17T01:05:00Z"), "17 Agt 2026 01:05");
        // ScopedClock fixes "now" for calls without an explicit time until it goes out of scope.
        // 23:30 UTC on 1 March is still 1 March in UTC but 06:30 on 2 March in Jakarta.
        const ScopedClock fixed(utc("2026-03-01T23:30:00Z"));
        QCOMPARE(todayInZone(), "2026-03-01");
        QCOMPARE(todayInZone("Asia/Jakarta"), "2026-03-02");
        QCOMPARE(monthOfToday("Asia/Jakarta"), "2026-03");
    }

    void timeOnDay_data()
    {
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("expected");
        // An empty instant gives an en dash. On the same local day only the clock is shown. On the
        // next day the date is added: 18:10 UTC is 01:10 on 6 Nov in WIB. With no zone, only the
        // UTC clock is shown whatever the day. Unreadable text comes back as is.
        QTest::newRow("no instant") << "" << "2026-11-05" << "Asia/Jakarta" << QString::fromUtf8("–");
        QTest::newRow("same day") << "2026-11-05T10:00:00Z" << "2026-11-05" << "Asia/Jakarta" << "17:00";
        QTest::newRow("after midnight") << "2026-11-05T18:10:00Z" << "2026-11-05" << "Asia/Jakarta"
                                        << "6 Nov 01:10";
        QTest::newRow("no zone: clock only") << "2026-11-05T18:10:00Z" << "2026-11-04" << "" << "18:10";
        QTest::newRow("unreadable") << "x" << "2026-11-05" << "Asia/Jakarta" << "x";
    }
    void timeOnDay()
    {
        QFETCH(QString, instant);
        QFETCH(QString, day);
        QFETCH(QString, zone);
        QFETCH(QString, expected);
        QCOMPARE(formatTimeOnDay(instant, day, zone), expected);
    }

    void fromWallClock_data()
    {
        QTest::addColumn<QString>("wallClock");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("expected");
        // The same 07:52 wall time minus 7, 9 and 8 hours gives three different UTC instants, two
        // of them on the day before.
        QTest::newRow("WIB") << "2026-11-05T07:52" << "Asia/Jakarta" << "2026-11-05T00:52:00.000Z";
        QTest::newRow("WIT") << "2026-11-05T07:52" << "Asia/Jayapura" << "2026-11-04T22:52:00.000Z";
        QTest::newRow("WITA") << "2026-11-05T07:52" << "Asia/Makassar" << "2026-11-04T23:52:00.000Z";
        // Surrounding spaces, seconds and fractions are ignored, and only the minute is kept.
        QTest::newRow("trailing ignored") << " 2026-11-05T07:52:31.5 " << "Asia/Jakarta"
                                          << "2026-11-05T00:52:00.000Z";
        // On 2026-03-29 Berlin jumps from 02:00 to 03:00, so 02:30 does not exist. 01:59 at +1 is
        // 00:59 UTC, and 03:00 at +2 is 01:00 UTC.
        QTest::newRow("berlin gap") << "2026-03-29T02:30" << "Europe/Berlin" << "<nothing>";
        QTest::newRow("berlin before gap") << "2026-03-29T01:59" << "Europe/Berlin"
                                           << "2026-03-29T00:59:00.000Z";
        QTest::newRow("berlin after gap") << "2026-03-29T03:00" << "Europe/Berlin"
                                          << "2026-03-29T01:00:00.000Z";
        QTest::newRow("empty") << "" << "Asia/Jakarta" << "<nothing>";
        // Parsing is strict: minutes are required, hour and minute ranges are checked, 31 February
        // is rejected, and an unknown zone gives nothing.
        QTest::newRow("no minutes") << "2026-11-05T07" << "Asia/Jakarta" << "<nothing>";
        QTest::newRow("month 13") << "2026-13-05T07:52" << "Asia/Jakarta" << "<nothing>";
        QTest::newRow("hour 24") << "2026-11-05T24:00" << "Asia/Jakarta" << "<nothing>";
        QTest::newRow("minute 60") << "2026-11-05T23:60" << "Asia/Jakarta" << "<nothing>";
        QTest::newRow("31 february") << "2026-02-31T08:00" << "Asia/Jakarta" << "<nothing>";
        QTest::newRow("unknown zone") << "2026-11-05T07:52" << "Mars/Olympus" << "<nothing>";
    }
    void fromWallClock()
    {
        QFETCH(QString, wallClock);
        QFETCH(QString, zone);
        QFETCH(QString, expected);
        QCOMPARE(orNothing(instantFromWallClock(wallClock, zone)), expected);
    }

    // Every minute of a day goes to wall-clock text and back to itself.
    void wallClockRoundTrip_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("day");
        QTest::newRow("Asia/Jakarta") << "Asia/Jakarta" << "2026-11-05";
        QTest::newRow("Asia/Makassar") << "Asia/Makassar" << "2026-11-05";
        QTest::newRow("Asia/Jayapura") << "Asia/Jayapura" << "2026-11-05";
        QTest::newRow("Berlin spring forward") << "Europe/Berlin" << "2026-03-29";
        QTest::newRow("Berlin fall back") << "Europe/Berlin" << "2026-10-25";
    }
    void wallClockRoundTrip()
    {
        QFETCH(QString, zone);
        QFETCH(QString, day);
        const QTimeZone tz(zone.toUtf8());
        // Instants first: 24 hours from the day's UTC midnight, every minute.
        const QDateTime start = QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0), Qt::UTC);
        for (int m = 0; m < 24 * 60; ++m) {
            const QString instant = instantText(start.addSecs(m * 60));
            const QString wall = wallClockOf(instant, zone);
            const std::optional<QString> back = instantFromWallClock(wall, zone);
            // Every instant has a wall-clock time, so every one must convert back. A missing
            // result fails with the instant and wall text shown.
            QVERIFY2(back.has_value(), qPrintable(instant + " " + wall));
            // In the hour repeated at fall back either instant names the time.
            QCOMPARE(wallClockOf(*back, zone), wall);
            // Exact equality is required only when the offsets match. In the repeated hour the
            // text can resolve to the other instant, which still has the same wall clock.
            if (tz.offsetFromUtc(start.addSecs(m * 60)) == tz.offsetFromUtc(utc(*back)))
                QCOMPARE(*back, instant);
        }
        // Then every wall-clock minute of the local day: only the hour skipped
        // by spring forward has no instant.
        int missing = 0;
        for (int m = 0; m < 24 * 60; ++m) {
            // Builds zero-padded HH:mm from the minute index. For example, m = 450 gives 07:30.
            const QString wall = day + QStringLiteral("T%1:%2")
                                           .arg(m / 60, 2, 10, QLatin1Char('0'))
                                           .arg(m % 60, 2, 10, QLatin1Char('0'));
            const std::optional<QString> instant = instantFromWallClock(wall, zone);
            if (!instant) {
                ++missing;
                // Any wall time with no instant must be in hour 02, the hour skipped by spring
                // forward.
                QVERIFY2(wall.mid(11, 2) == QLatin1String("02"), qPrintable(wall));
                continue;
            }
            QCOMPARE(wallClockOf(*instant, zone), wall);
        }
        // Only Berlin on 2026-03-29 misses minutes, exactly the 60 from 02:00 to 02:59. The
        // fall-back day misses none, because repeated times still resolve.
        QCOMPARE(missing, zone == QLatin1String("Europe/Berlin") && day == QLatin1String("2026-03-29") ? 60 : 0);
    }

    // Local times agree with the zone database for instants in any order,
    // across decades of daylight-saving changes (also half-hour ones).
    void localTimesMatchZoneDatabase_data()
    {
        QTest::addColumn<QString>("zone");
        for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Asia/Jakarta",
                                 "America/Sao_Paulo"})
            QTest::newRow(zone) << QString::fromLatin1(zone);
    }
    void localTimesMatchZoneDatabase()
    {
        QFETCH(QString, zone);
        const QTimeZone tz(zone.toUtf8());
        // The fixed seed makes the 4000 samples the same on every run, so a failure reproduces.
        QRandomGenerator rng(42);
        const qint64 from = QDateTime(QDate(1990, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        // The span is 50 years of 365 days in milliseconds, starting in 1990. Leap days are not
        // counted, so it reaches just short of 2040.
        const qint64 span = qint64(50) * 365 * 86400 * 1000;
        qint64 walk = from;
        for (int i = 0; i < 4000; ++i) {
            // Alternate random jumps with small steps, so both fresh lookups
            // and remembered offset intervals are exercised.
            walk = (i % 2 == 0) ? from + qint64(rng.bounded(quint64(span)))
                                : walk + qint64(rng.bounded(3 * 3600)) * 1000;
            const QDateTime instant = QDateTime::fromMSecsSinceEpoch(walk, Qt::UTC);
            // Qt's own zone conversion, formatted to minutes, is the reference wallClockOf must
            // match.
            const QString expected = instant.toTimeZone(tz).toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
            QCOMPARE(wallClockOf(instantText(instant), zone), expected);
        }
    }

    void calendarTexts_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("texts"); // date, dayMonth, long, weekdayDate, short, medium
        QTest::newRow("thursday") << "2026-11-05"
                                  << QStringList{"5 Nov 2026", "5 Nov", "5 November 2026", "Kamis, 5 November",
                                                 "Kam, 5 Nov", "Kamis, 5 Nov"};
        QTest::newRow("august Agt") << "2026-08-17"
                                    << QStringList{"17 Agt 2026", "17 Agt", "17 Agustus 2026",
                                                   "Senin, 17 Agustus", "Sen, 17 Agt", "Senin, 17 Agt"};
        QTest::newRow("sunday") << "2026-11-08"
                                << QStringList{"8 Nov 2026", "8 Nov", "8 November 2026", "Minggu, 8 November",
                                               "Min, 8 Nov", "Minggu, 8 Nov"};
        QTest::newRow("friday") << "2027-01-01"
                                << QStringList{"1 Jan 2027", "1 Jan", "1 Januari 2027", "Jumat, 1 Januari",
                                               "Jum, 1 Jan", "Jumat, 1 Jan"};
        // Unreadable or impossible dates come back unchanged in all six formats: garbage, day
        // zero, year-month only, a timestamp, 30 February and empty text.
        const QStringList same = {"x", "x", "x", "x", "x", "x"};
        auto unchanged = [](const QString& s) { return QStringList{s, s, s, s, s, s}; };
        QTest::newRow("garbage") << "x" << same;
        QTest::newRow("zero day") << "2026-11-00" << unchanged("2026-11-00");
        QTest::newRow("two parts") << "2026-11" << unchanged("2026-11");
        QTest::newRow("timestamp") << "2026-11-05T10:00" << unchanged("2026-11-05T10:00");
        QTest::newRow("no such day") << "2026-02-30" << unchanged("2026-02-30");
        QTest::newRow("empty") << "" << unchanged("");
    }
    void calendarTexts()
    {
        QFETCH(QString, date);
        QFETCH(QStringList, texts);
        QCOMPARE(QStringList({formatDate(date), formatDayMonth(date), formatLongDate(date),
                              formatWeekdayDate(date), formatWeekdayShort(date), formatWeekdayMedium(date)}),
                 texts);
    }

    void monthsAndRanges()
    {
        QCOMPARE(formatMonth("2026-11"), "November 2026");
        // formatMonth accepts only yyyy-MM with a valid month, so a bad month or a full date comes
        // back as given.
        QCOMPARE(formatMonth("2026-13"), "2026-13");
        QCOMPARE(formatMonth("2026-11-05"), "2026-11-05");
        // A range joins two formatDate texts with an en dash, and equal ends collapse to one date.
        QCOMPARE(formatDateRange("2026-11-01", "2026-11-05"), QString::fromUtf8("1 Nov 2026 – 5 Nov 2026"));
        QCOMPARE(formatDateRange("2026-11-05", "2026-11-05"), "5 Nov 2026");
        QCOMPARE(formatMonthRange("2026-11"), QString::fromUtf8("1 – 30 Nov 2026"));
        // The month range ends on the month's last day, so leap-year 2028 gives 29 Feb. A
        // one-digit month or month 00 is returned unchanged.
        QCOMPARE(formatMonthRange("2028-02"), QString::fromUtf8("1 – 29 Feb 2028"));
        QCOMPARE(formatMonthRange("2026-08"), QString::fromUtf8("1 – 31 Agu 2026"));
        QCOMPARE(formatMonthRange("2026-1"), "2026-1");
        QCOMPARE(formatMonthRange("2026-00"), "2026-00");
    }

    void addingDays_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        // Day arithmetic follows the calendar across month ends, leap days and years. Unreadable
        // text comes back unchanged.
        QTest::newRow("march to february") << "2026-03-01" << -1 << "2026-02-28";
        QTest::newRow("leap day") << "2028-03-01" << -1 << "2028-02-29";
        QTest::newRow("year") << "2026-12-31" << 1 << "2027-01-01";
        QTest::newRow("weeks back") << "2026-01-05" << -14 << "2025-12-22";
        QTest::newRow("unreadable") << "besok" << 1 << "besok";
    }
    void addingDays()
    {
        QFETCH(QString, date);
        QFETCH(int, days);
        QFETCH(QString, expected);
        QCOMPARE(addDays(date, days), expected);
    }

    void clockMinutes()
    {
        // 07:30 is 7 × 60 + 30 = 450. Surrounding spaces and a seconds part are ignored, so
        // 23:59:59 is 1439. A one-digit hour, 24:00 and minute 60 are rejected.
        QCOMPARE(parseClockMinutes("07:30").value_or(-1), 450);
        QCOMPARE(parseClockMinutes(" 23:59:59 ").value_or(-1), 1439);
        QCOMPARE(parseClockMinutes("00:00").value_or(-1), 0);
        QCOMPARE(parseClockMinutes("24:00").has_value(), false);
        QCOMPARE(parseClockMinutes("12:60").has_value(), false);
        QCOMPARE(parseClockMinutes("7:30").has_value(), false);
        // Fractions are cut off, so 450.9 gives 07:30. Values are clamped to the day: -5 becomes
        // 00:00, and 5000, past 1439, becomes 23:59.
        QCOMPARE(formatClockMinutes(450.9), "07:30");
        QCOMPARE(formatClockMinutes(-5), "00:00");
        QCOMPARE(formatClockMinutes(5000), "23:59");
        // Seconds are removed only from well-formed HH:mm:ss text; short forms like 8:0 pass
        // through.
        QCOMPARE(trimSeconds("08:00:00"), "08:00");
        QCOMPARE(trimSeconds("8:0"), "8:0");
    }

    void workHours()
    {
        QCOMPARE(workHoursText({}).has_value(), false);
        // The result runs from the earliest start to the latest end across all ranges, in any
        // order, with seconds trimmed: 06:00–17:00. No ranges gives nothing.
        QCOMPARE(workHoursText({{"08:00:00", "12:00:00"}, {"06:00", "17:00:00"}, {"13:00", "16:00"}}).value_or(""),
                 QString::fromUtf8("06:00–17:00"));
    }

    void relativeLabels_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("row");
        // Today and the day before get relative words, even across a month or year end. Other
        // days, including tomorrow, get a weekday with the long month for the group and a day with
        // the short month for the row. With no today, no relative word is used.
        QTest::newRow("today") << "2026-11-05" << "2026-11-05" << "Hari ini" << "Hari ini";
        QTest::newRow("yesterday") << "2026-11-04" << "2026-11-05" << "Kemarin" << "Kemarin";
        QTest::newRow("across a year") << "2026-12-31" << "2027-01-01" << "Kemarin" << "Kemarin";
        QTest::newRow("across a month") << "2026-02-28" << "2026-03-01" << "Kemarin" << "Kemarin";
        QTest::newRow("older") << "2026-11-02" << "2026-11-05" << "Senin, 2 November" << "2 Nov";
        QTest::newRow("tomorrow") << "2026-11-06" << "2026-11-05" << "Jumat, 6 November" << "6 Nov";
        QTest::newRow("no today") << "2026-11-05" << "" << "Kamis, 5 November" << "5 Nov";
    }
    void relativeLabels()
    {
        QFETCH(QString, date);
        QFETCH(QString, today);
        QFETCH(QString, group);
        QFETCH(QString, row);
        QCOMPARE(relativeDayLabel(date, today), group);
        QCOMPARE(relativeDayRowLabel(date, today), row);
    }

    void groupsByDay()
    {
        struct Row
        {
            QString day;
            int id;
        };
        const QList<Row> rows = {{"2026-11-05", 1}, {"2026-11-04", 2}, {"2026-11-05", 3}, {"2026-11-01", 4}};
        // Rows from 5, 4, 5 and 1 Nov form three groups in the order 5, 4, 1. The two 5 Nov rows
        // keep their order, ids 1 then 3. Days older than yesterday are labelled with the passed
        // formatDate.
        const auto groups = groupByDay(rows, [](const Row& r) { return r.day; }, "2026-11-05", formatDate);
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].label, "Hari ini");
        QCOMPARE(groups[1].label, "Kemarin");
        QCOMPARE(groups[2].label, "1 Nov 2026");
        QList<int> firstIds;
        for (const Row& r : groups[0].rows)
            firstIds << r.id;
        QCOMPARE(firstIds, QList<int>({1, 3}));
    }

    void thisWeek_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QStringList>("thisWeek");
        QTest::addColumn<QStringList>("earlier");
        const QStringList days = {"2026-11-09", "2026-11-08", "2026-11-02", "2026-11-01", "2026-11-05"};
        // Sunday 8 Nov: the week began on Monday 2 Nov; 9 Nov is in the future.
        QTest::newRow("sunday") << "2026-11-08" << QStringList{"2026-11-08", "2026-11-02", "2026-11-05"}
                                << QStringList{"2026-11-09", "2026-11-01"};
        // On Monday the week starts that day, so only 2 Nov is this week. 5, 8 and 9 Nov are still
        // ahead and count as earlier.
        QTest::newRow("monday") << "2026-11-02" << QStringList{"2026-11-02"}
                                << QStringList{"2026-11-09", "2026-11-08", "2026-11-01", "2026-11-05"};
        // Without today, nothing counts as this week and every day goes to earlier in its input
        // order.
        QTest::newRow("no today") << "" << QStringList{} << days;
    }
    void thisWeek()
    {
        QFETCH(QString, today);
        QFETCH(QStringList, thisWeek);
        QFETCH(QStringList, earlier);
        const QStringList days = {"2026-11-09", "2026-11-08", "2026-11-02", "2026-11-01", "2026-11-05"};
        const auto split = splitThisWeek(days, today, [](const QString& d) { return d; });
        QCOMPARE(split.thisWeek, thisWeek);
        QCOMPARE(split.earlier, earlier);
        if (!today.isEmpty())
            QCOMPARE(weekStart(today), "2026-11-02");
    }
};

QTEST_APPLESS_MAIN(TestDates)
#include "tst_dates.moc"
