/*
 * Formats and parses Indonesian date, time and zone texts, handling instants as UTC milliseconds.
 * offsetAt shifts an instant into a zone and fieldsOf splits it into calendar fields, while
 * per-thread caches of offset intervals and of QTimeZone objects keep repeated formatting fast.
 * Parsing tries a fixed-layout fast path before falling back to Qt's ISO parser. The calendar-date
 * formatters read YYYY-MM-DD through parseDate and return the input unchanged when it cannot be
 * read. Turning a wall clock back into an instant inverts the zone offset by iteration first and
 * then by binary search.
 */
#include "ui/common/dates.h"

#include <QHash>

#include <atomic>
#include <cmath>
#include <limits>

namespace lumora::dates {

namespace {

// Indexed by month minus one, so every use needs a month from 1 to 12, as QDate and fieldsOf
// supply.
const char* const kMonthNames[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                   "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
// Date texts write August "Agt"; zone-aware timestamps and month ranges "Agu".
const char* const kMonthShortAgt[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                      "Jul", "Agt", "Sep", "Okt", "Nov", "Des"};
const char* const kMonthShortAgu[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                      "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
// Qt numbering: index 0 is Monday.
const char* const kDayNames[] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
// Short forms for formatWeekdayShort, indexed like kDayNames.
const char* const kDayShort[] = {"Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"};

const QString kEnDash = QStringLiteral("\u2013");

// Writes the last two decimal digits with a leading zero: 7 gives "07" and 2026 gives "26". The
// value is expected to be non-negative.
void appendTwo(QString& out, int value)
{
    out += QLatin1Char(char('0' + value / 10 % 10));
    out += QLatin1Char(char('0' + value % 10));
}

constexpr qint64 kMsPerDay = 86400000;
// The Julian day number of 1970-01-01, so Julian day = days since the epoch + this constant.
constexpr qint64 kUnixEpochJulianDay = 2440588;

// Calendar fields of a count of milliseconds, read as UTC.
struct Fields
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

Fields fieldsOf(qint64 ms)
{
    // Division truncates toward zero, so negative times are corrected to the floor: −1 ms gives
    // days −1 and rest 86 399 999, which is 23:59 on 31 December 1969.
    qint64 days = ms / kMsPerDay;
    qint64 rest = ms % kMsPerDay;
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    Fields f;
    QDate::fromJulianDay(days + kUnixEpochJulianDay).getDate(&f.year, &f.month, &f.day);
    f.hour = int(rest / 3600000);
    // Seconds and milliseconds are discarded, not rounded.
    f.minute = int(rest / 60000 % 60);
    return f;
}

// The zone's offset at an instant. Asking the zone database is slow next to
// formatting, so each thread keeps the offset intervals (from one change of
// offset to the next) it has seen last.
int offsetAt(qint64 ms, const QTimeZone& zone)
{
    struct Interval
    {
        QByteArray zone;
        qint64 from = 0, to = 0; // [from, to)
        int offset = 0;
    };
    // Eight slots, overwritten round-robin through next. An entry matches only the same zone id,
    // and default slots have the empty range [0, 0), so they never match.
    thread_local Interval cache[8];
    thread_local int next = 0;
    const QByteArray id = zone.id();
    for (const Interval& i : cache) {
        if (ms >= i.from && ms < i.to && i.zone == id)
            return i.offset;
    }
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    Interval fresh;
    fresh.zone = id;
    fresh.offset = zone.offsetFromUtc(at);
    // Starts as a one-millisecond interval, which is what gets cached for an invalid zone, since
    // neither branch below applies to it.
    fresh.from = ms;
    fresh.to = ms + 1;
    if (zone.hasTransitions()) {
        // Searching before ms + 1 finds a change of offset exactly at ms as the start of this
        // interval. The start is widened only when that change set the offset just computed;
        // otherwise the interval still covers later instants up to the next change.
        const QTimeZone::OffsetData before = zone.previousTransition(at.addMSecs(1));
        if (before.atUtc.isValid() && before.offsetFromUtc == fresh.offset)
            fresh.from = before.atUtc.toMSecsSinceEpoch();
        const QTimeZone::OffsetData after = zone.nextTransition(at);
        // With no next change the interval runs to the largest value, and with no previous one it
        // reaches back to the smallest.
        fresh.to = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
        if (!before.atUtc.isValid())
            fresh.from = std::numeric_limits<qint64>::min();
    } else if (zone.isValid()) {
        // A valid zone without changes of offset has one fixed offset for all time.
        fresh.from = std::numeric_limits<qint64>::min();
        fresh.to = std::numeric_limits<qint64>::max();
    }
    cache[next] = fresh;
    next = (next + 1) % 8;
    return fresh.offset;
}

// The instant's wall-clock fields in the zone, as milliseconds read as UTC.
qint64 localFieldsMs(qint64 utcMs, const QTimeZone& zone)
{
    // Example: 00:52 UTC in Asia/Jakarta, with offset 25 200 s, gives milliseconds that fieldsOf
    // reads as 07:52.
    return utcMs + qint64(offsetAt(utcMs, zone)) * 1000;
}

Fields localFields(qint64 utcMs, const QTimeZone& zone)
{
    return fieldsOf(localFieldsMs(utcMs, zone));
}

void appendFour(QString& out, int value)
{
    // Years outside 0..9999 are written in full, negatives with a minus sign, instead of being cut
    // to four digits.
    if (value >= 0 && value <= 9999) {
        appendTwo(out, value / 100);
        appendTwo(out, value % 100);
    } else {
        out += QString::number(value);
    }
}

QString isoDate(const Fields& f)
{
    QString out;
    out.reserve(10);
    appendFour(out, f.year);
    out += QLatin1Char('-');
    appendTwo(out, f.month);
    out += QLatin1Char('-');
    appendTwo(out, f.day);
    return out;
}

QString clockText(const Fields& f)
{
    QString out;
    out.reserve(5);
    appendTwo(out, f.hour);
    out += QLatin1Char(':');
    appendTwo(out, f.minute);
    return out;
}

QString isoDate(const QDate& date)
{
    Fields f;
    date.getDate(&f.year, &f.month, &f.day);
    return isoDate(f);
}

// Returns −1 on any non-digit, and callers treat that as failure; the caller must keep from +
// count within s.
int digitsAt(QStringView s, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The service's own form, YYYY-MM-DDTHH:MM:SS[.mmm]Z, read without the
// general ISO parser.
std::optional<qint64> parseCanonicalInstant(QStringView s)
{
    // Accepts exactly two lengths, 20 without milliseconds and 24 with exactly three fraction
    // digits. Offsets and other fraction lengths go to the general parser.
    if ((s.size() != 20 && s.size() != 24) || s.back() != u'Z' || s.at(4) != u'-' || s.at(7) != u'-' ||
        s.at(10) != u'T' || s.at(13) != u':' || s.at(16) != u':')
        return std::nullopt;
    const int year = digitsAt(s, 0, 4), month = digitsAt(s, 5, 2), day = digitsAt(s, 8, 2);
    const int hour = digitsAt(s, 11, 2), minute = digitsAt(s, 14, 2), second = digitsAt(s, 17, 2);
    int millis = 0;
    if (s.size() == 24) {
        if (s.at(19) != u'.')
            return std::nullopt;
        millis = digitsAt(s, 20, 3);
    }
    // Month and day are left to QDate's validity check, while hour, minute and second must be
    // bounded here because the arithmetic below would accept any value.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || millis < 0 ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // Example: 1970-01-02T00:00:01Z gives (2440589 − 2440588) × 86 400 000 + 1000 = 86 401 000.
    return (date.toJulianDay() - kUnixEpochJulianDay) * kMsPerDay + hour * 3600000LL + minute * 60000LL +
           second * 1000LL + millis;
}

std::optional<qint64> parseInstantMs(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const std::optional<qint64> fast = parseCanonicalInstant(trimmed))
        return fast;
    QDateTime dt = QDateTime::fromString(trimmed.toString(), Qt::ISODateWithMs);
    if (!dt.isValid())
        return std::nullopt;
    // Text without an offset parses as local time, so it is rebuilt with the same fields as UTC
    // instead of being converted from device time.
    if (dt.timeSpec() == Qt::LocalTime)
        dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
    return dt.toMSecsSinceEpoch();
}

// Splits "YYYY-MM-DD" (or "YYYY-MM" with parts = 2) into non-zero numbers.
bool splitNumbers(QStringView text, int parts, int* out)
{
    int part = 0;
    int digits = 0;
    int value = 0;
    // Runs one step past the end so the last part is closed the same way as parts ending at a
    // dash.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == u'-') {
            // Empty parts, zero values and extra parts all fail, so "2026-00-05" and "2026--05"
            // are rejected before QDate sees them.
            if (digits == 0 || value == 0 || part >= parts)
                return false;
            out[part++] = value;
            digits = 0;
            value = 0;
            continue;
        }
        const char16_t c = text.at(i).unicode();
        // At most nine digits per part keeps value within int range.
        if (c < u'0' || c > u'9' || ++digits > 9)
            return false;
        value = value * 10 + (c - u'0');
    }
    // Too few parts also fails: "2026-11" with parts = 3 gives false.
    return part == parts;
}

QString dayMonth(const QDate& d, const char* const* months)
{
    // The day has no leading zero: 5 November with the short table gives "5 Nov".
    return QString::number(d.day()) + QLatin1Char(' ') + QLatin1String(months[d.month() - 1]);
}

template<typename Format>
QString withDate(const QString& text, Format format)
{
    const std::optional<QDate> date = parseDate(text);
    // Unreadable input is returned as given, so callers show the raw text.
    return date ? format(*date) : text;
}

} // namespace

// ---- zones -----------------------------------------------------------------

QString normalizeZone(const QString& zone)
{
    // Any other name, including an empty one or a valid zone outside these, falls back to the
    // default zone.
    if (zone == QLatin1String("Asia/Makassar") || zone == QLatin1String("Asia/Jayapura"))
        return zone;
    return kDefaultZone;
}

QString zoneAbbreviation(const QString& zone)
{
    const QString z = normalizeZone(zone);
    if (z == QLatin1String("Asia/Makassar"))
        return QStringLiteral("WITA");
    if (z == QLatin1String("Asia/Jayapura"))
        return QStringLiteral("WIT");
    return QStringLiteral("WIB");
}

const QList<ZoneOption>& offeredZones()
{
    static const QList<ZoneOption> zones = {
        {QStringLiteral("Asia/Jakarta"), QStringLiteral("WIB"),
         QStringLiteral("WIB \u2014 Asia/Jakarta"), QStringLiteral("WIB \u2014 Jakarta")},
        {QStringLiteral("Asia/Makassar"), QStringLiteral("WITA"),
         QStringLiteral("WITA \u2014 Asia/Makassar"), QStringLiteral("WITA \u2014 Makassar")},
        {QStringLiteral("Asia/Jayapura"), QStringLiteral("WIT"),
         QStringLiteral("WIT \u2014 Asia/Jayapura"), QStringLiteral("WIT \u2014 Jayapura")},
    };
    return zones;
}

QTimeZone zoneNamed(const QString& zone)
{
    // Empty names bypass the cache, so each call asks for the current system zone.
    if (zone.isEmpty())
        return QTimeZone::systemTimeZone();
    // Building a zone reads the zone database; lists format hundreds of rows.
    thread_local QHash<QString, QTimeZone> cache;
    auto it = cache.constFind(zone);
    if (it != cache.constEnd())
        return *it;
    // Unknown names are cached as the invalid zone they produce, so later lookups skip the zone
    // database.
    QTimeZone tz(zone.toUtf8());
    cache.insert(zone, tz);
    return tz;
}

// ---- instants --------------------------------------------------------------

std::optional<QDateTime> parseInstant(const QString& text)
{
    const std::optional<qint64> ms = parseInstantMs(text);
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
}

QString instantText(const QDateTime& instant)
{
    // Always UTC with milliseconds, whatever zone the instant was in.
    return instant.toUTC().toString(Qt::ISODateWithMs);
}

QString todayInZone(const QString& zone, const QDateTime& at)
{
    const QTimeZone tz = zoneNamed(zone);
    // Empty text for an unknown zone or an invalid instant, which monthOfToday passes on as empty.
    if (!tz.isValid() || !at.isValid())
        return {};
    return isoDate(localFields(at.toMSecsSinceEpoch(), tz));
}

QString monthOfToday(const QString& zone, const QDateTime& at)
{
    // The first seven characters of YYYY-MM-DD are YYYY-MM.
    return todayInZone(zone, at).left(7);
}

std::optional<QString> localDateOf(const QString& instant, const QString& zone)
{
    const std::optional<qint64> ms = parseInstantMs(instant);
    const QTimeZone tz = zoneNamed(zone);
    if (!ms || !tz.isValid())
        return std::nullopt;
    return isoDate(localFields(*ms, tz));
}

QString wallClockOf(const QString& instant, const QString& zone)
{
    const std::optional<qint64> ms = parseInstantMs(instant);
    const QTimeZone tz = zoneNamed(zone);
    if (!ms || !tz.isValid())
        return {};
    const Fields local = localFields(*ms, tz);
    // Seconds are dropped: 00:52:30Z in Jakarta gives ...T07:52.
    return isoDate(local) + QLatin1Char('T') + clockText(local);
}

std::optional<QDateTime> instantAtWallClock(const QString& wallClock, const QTimeZone& zone)
{
    const QStringView text = QStringView(wallClock).trimmed();
    // Only the first 16 characters are read, so seconds or anything else after the minutes are
    // ignored.
    if (text.size() < 16 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' ||
        text.at(13) != u':' || !zone.isValid())
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    // The range checks below reject −1 for month and day as well.
    if (year < 0 || hour < 0 || minute < 0)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59)
        return std::nullopt;
    // 31 February is no date; rolling it over into March would store a day
    // nobody typed.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const qint64 target =
        (date.toJulianDay() - kUnixEpochJulianDay) * kMsPerDay + hour * 3600000LL + minute * 60000LL;

    // The offset at a guess moves the guess; a few rounds settle it except
    // next to a change of offset.
    qint64 guess = target;
    // Each round sets guess to target minus the offset at guess. Example at +7 h: target 07:52
    // gives guess 00:52, whose offset is again +7 h, so the first round matches.
    for (int i = 0; i < 4; ++i) {
        const qint64 fields = localFieldsMs(guess, zone);
        guess = target - (fields - guess);
        if (localFieldsMs(guess, zone) == target)
            return QDateTime::fromMSecsSinceEpoch(guess, Qt::UTC);
    }
    // Otherwise search whole minutes within the widest offsets in use (±14 h).
    constexpr qint64 kMinute = 60000;
    constexpr qint64 kSpan = 14 * 3600 * 1000;
    qint64 low = target - kSpan;
    qint64 high = target + kSpan;
    // Relies on local fields rising with the instant apart from jumps at offset changes; probes
    // stay on whole minutes, and the search bounds move by one minute.
    while (low <= high) {
        qint64 mid = low + (high - low) / 2;
        // Floors mid to a whole minute for negative values too: −1 ms becomes −60 000.
        mid -= ((mid % kMinute) + kMinute) % kMinute;
        const qint64 fields = localFieldsMs(mid, zone);
        if (fields == target)
            return QDateTime::fromMSecsSinceEpoch(mid, Qt::UTC);
        if (fields < target)
            low = mid + kMinute;
        else
            high = mid - kMinute;
    }
    return std::nullopt;
}

std::optional<QString> instantFromWallClock(const QString& wallClock, const QString& zone)
{
    const std::optional<QDateTime> dt = instantAtWallClock(wallClock, zoneNamed(zone));
    if (!dt)
        return std::nullopt;
    return instantText(*dt);
}

QString formatClock(const QDateTime& instant, const QTimeZone& zone)
{
    return clockText(localFields(instant.toMSecsSinceEpoch(), zone));
}

QString formatClock(const QString& instant, const QString& zone)
{
    const std::optional<qint64> ms = parseInstantMs(instant);
    const QTimeZone tz = zoneNamed(zone);
    // Unreadable input or an unknown zone returns the instant text as given.
    if (!ms || !tz.isValid())
        return instant;
    return clockText(localFields(*ms, tz));
}

namespace {
QString timestampText(qint64 ms, const QTimeZone& zone, bool zoneGiven)
{
    const Fields f = localFields(ms, zone);
    QString out;
    out.reserve(18);
    out += QString::number(f.day);
    out += QLatin1Char(' ');
    // zoneGiven picks the August spelling; only the text overload derives it, from whether a zone
    // name was passed.
    out += QLatin1String((zoneGiven ? kMonthShortAgu : kMonthShortAgt)[f.month - 1]);
    out += QLatin1Char(' ');
    appendFour(out, f.year);
    out += QLatin1Char(' ');
    appendTwo(out, f.hour);
    out += QLatin1Char(':');
    appendTwo(out, f.minute);
    return out;
}
} // namespace

QString formatTimestamp(const QDateTime& instant, const QTimeZone& zone, bool zoneGiven)
{
    return timestampText(instant.toMSecsSinceEpoch(), zone, zoneGiven);
}

QString formatTimestamp(const QString& instant, const QString& zone)
{
    const std::optional<qint64> ms = parseInstantMs(instant);
    const QTimeZone tz = zoneNamed(zone);
    if (!ms || !tz.isValid())
        return instant;
    // An empty name means the device zone and selects the "Agt" spelling.
    return timestampText(*ms, tz, !zone.isEmpty());
}

QString formatTimeOnDay(const QString& instant, const QString& day, const QString& zone)
{
    // A blank instant shows an en dash, and without a zone no day comparison is made.
    if (instant.trimmed().isEmpty())
        return kEnDash;
    const QString clock = formatClock(instant, zone);
    if (zone.isEmpty())
        return clock;
    const std::optional<QString> local = localDateOf(instant, zone);
    // The day is compared as text, so it must be YYYY-MM-DD to match: 01:10 local on the 6th
    // against 2026-11-05 gives "6 Nov 01:10".
    if (local && *local != day)
        return formatDayMonth(*local) + QLatin1Char(' ') + clock;
    return clock;
}

// ---- calendar dates --------------------------------------------------------

std::optional<QDate> parseDate(const QString& date)
{
    int parts[3];
    if (!splitNumbers(date, 3, parts))
        return std::nullopt;
    const QDate d(parts[0], parts[1], parts[2]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? QLatin1String(kMonthNames[month - 1]) : QString();
}

QString weekdayName(int dayOfWeek)
{
    // Uses QDate::dayOfWeek numbering.
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QLatin1String(kDayNames[dayOfWeek - 1]) : QString();
}

QString formatDate(const QString& date)
{
    return withDate(date, [](const QDate& d) {
        return dayMonth(d, kMonthShortAgt) + QLatin1Char(' ') + QString::number(d.year());
    });
}

QString formatDayMonth(const QString& date)
{
    return withDate(date, [](const QDate& d) { return dayMonth(d, kMonthShortAgt); });
}

QString formatLongDate(const QString& date)
{
    return withDate(date, [](const QDate& d) {
        return dayMonth(d, kMonthNames) + QLatin1Char(' ') + QString::number(d.year());
    });
}

QString formatWeekdayDate(const QString& date)
{
    return withDate(date, [](const QDate& d) {
        return QLatin1String(kDayNames[d.dayOfWeek() - 1]) + QStringLiteral(", ") +
               dayMonth(d, kMonthNames);
    });
}

QString formatWeekdayShort(const QString& date)
{
    return withDate(date, [](const QDate& d) {
        return QLatin1String(kDayShort[d.dayOfWeek() - 1]) + QStringLiteral(", ") +
               dayMonth(d, kMonthShortAgt);
    });
}

QString formatWeekdayMedium(const QString& date)
{
    return withDate(date, [](const QDate& d) {
        return QLatin1String(kDayNames[d.dayOfWeek() - 1]) + QStringLiteral(", ") +
               dayMonth(d, kMonthShortAgt);
    });
}

QString formatMonth(const QString& month)
{
    int parts[2];
    // splitNumbers already rejects month 0, so only months above 12 are checked here; any non-zero
    // year is accepted.
    if (!splitNumbers(month, 2, parts) || parts[1] > 12)
        return month;
    return QLatin1String(kMonthNames[parts[1] - 1]) + QLatin1Char(' ') + QString::number(parts[0]);
}

QString formatDateRange(const QString& from, const QString& to)
{
    // Equal texts, even unreadable ones, give a single formatted date.
    if (from == to)
        return formatDate(from);
    return formatDate(from) + QLatin1Char(' ') + kEnDash + QLatin1Char(' ') + formatDate(to);
}

QString formatMonthRange(const QString& month)
{
    // Only strict YYYY-MM, unlike formatMonth, which accepts any number of digits per part.
    if (month.size() != 7 || month.at(4) != u'-')
        return month;
    const int year = digitsAt(month, 0, 4);
    const int number = digitsAt(month, 5, 2);
    const QDate first(year, number, 1);
    if (year < 0 || number < 0 || !first.isValid())
        return month;
    // Example: 2026-11 gives "1 – 30 Nov 2026" through daysInMonth, and 2028-02 ends on 29.
    return QStringLiteral("1 ") + kEnDash + QLatin1Char(' ') +
           QString::number(first.daysInMonth()) + QLatin1Char(' ') +
           QLatin1String(kMonthShortAgu[first.month() - 1]) + QLatin1Char(' ') +
           QString::number(first.year());
}

QString addDays(const QString& date, int n)
{
    const std::optional<QDate> d = parseDate(date);
    return d ? isoDate(d->addDays(n)) : date;
}

// ---- times of day ----------------------------------------------------------

std::optional<int> parseClockMinutes(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    // Reads HH:MM from the start, so trailing seconds such as ":30" are ignored.
    if (t.size() < 5 || t.at(2) != u':')
        return std::nullopt;
    const int hour = digitsAt(t, 0, 2);
    const int minute = digitsAt(t, 3, 2);
    if (hour < 0 || minute < 0)
        return std::nullopt;
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

QString formatClockMinutes(double minutes)
{
    // NaN counts as 0, fractions are truncated toward zero and the result is clamped to
    // 00:00–23:59: 90.9 gives "01:30", −5 gives "00:00" and 2000 gives "23:59".
    const double whole = std::isnan(minutes) ? 0.0 : std::trunc(minutes);
    const int m = int(std::clamp(whole, 0.0, 1439.0));
    Fields f;
    f.hour = m / 60;
    f.minute = m % 60;
    return clockText(f);
}

QString trimSeconds(const QString& text)
{
    // Keeps the HH:MM of HH:MM:SS; shorter text is unchanged.
    return text.size() >= 5 ? text.left(5) : text;
}

std::optional<QString> workHoursText(const QList<TimeWindow>& windows)
{
    if (windows.isEmpty())
        return std::nullopt;
    QString start = windows.first().start;
    QString end = windows.first().end;
    for (const TimeWindow& w : windows) {
        // Compared as text, which orders correctly for zero-padded HH:MM[:SS], as in "06:00" <
        // "17:00".
        start = std::min(start, w.start);
        end = std::max(end, w.end);
    }
    return trimSeconds(start) + kEnDash + trimSeconds(end);
}

// ---- day labels and lists --------------------------------------------------

QString relativeDayLabel(const QString& date, const QString& today, const DateLabel& label)
{
    if (!today.isEmpty()) {
        if (date == today)
            return QStringLiteral("Hari ini");
        // Yesterday comes from calendar arithmetic on today, so QDate handles month and year
        // boundaries.
        if (date == addDays(today, -1))
            return QStringLiteral("Kemarin");
    }
    return label ? label(date) : formatWeekdayDate(date);
}

QString relativeDayRowLabel(const QString& date, const QString& today)
{
    return relativeDayLabel(date, today, formatDayMonth);
}

QString weekStart(const QString& today)
{
    const std::optional<QDate> d = parseDate(today);
    if (!d)
        return {};
    // Qt numbers Monday 1, so going back dayOfWeek − 1 days lands on Monday: Thursday 2026-11-05
    // gives 2026-11-02.
    return isoDate(d->addDays(-(d->dayOfWeek() - 1)));
}

} // namespace lumora::dates
