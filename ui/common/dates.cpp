#include "ui/common/dates.h"

#include <QHash>
#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <limits>

namespace lumora::dates {

namespace {

constexpr qint64 kNoFixedTime = std::numeric_limits<qint64>::min();
std::atomic<qint64> g_fixedMs{kNoFixedTime};

const char* const kMonthNames[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                   "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
// Date texts write August "Agt"; zone-aware timestamps and month ranges "Agu".
const char* const kMonthShortAgt[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                      "Jul", "Agt", "Sep", "Okt", "Nov", "Des"};
const char* const kMonthShortAgu[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                      "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
// Qt numbering: index 0 is Monday.
const char* const kDayNames[] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
const char* const kDayShort[] = {"Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"};

const QString kEnDash = QStringLiteral("\u2013");

void appendTwo(QString& out, int value)
{
    out += QLatin1Char(char('0' + value / 10 % 10));
    out += QLatin1Char(char('0' + value % 10));
}

QString isoDate(const QDate& date)
{
    QString out;
    out.reserve(10);
    const int year = date.year();
    out += QString::number(year).rightJustified(4, QLatin1Char('0'));
    out += QLatin1Char('-');
    appendTwo(out, date.month());
    out += QLatin1Char('-');
    appendTwo(out, date.day());
    return out;
}

QString clockText(const QTime& time)
{
    QString out;
    out.reserve(5);
    appendTwo(out, time.hour());
    out += QLatin1Char(':');
    appendTwo(out, time.minute());
    return out;
}

// The instant's fields in the zone, as a UTC date-time ("read as if UTC").
QDateTime localFields(const QDateTime& instant, const QTimeZone& zone)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    const int offset = zone.offsetFromUtc(instant);
    return QDateTime::fromMSecsSinceEpoch(ms + qint64(offset) * 1000, Qt::UTC);
}

qint64 localFieldsMs(qint64 utcMs, const QTimeZone& zone)
{
    return localFields(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC), zone).toMSecsSinceEpoch();
}

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Splits "YYYY-MM-DD" (or "YYYY-MM" with parts = 2) into non-zero numbers.
bool splitNumbers(const QString& text, int parts, int* out)
{
    const QList<QStringView> pieces = QStringView(text).split(QLatin1Char('-'));
    if (pieces.size() != parts)
        return false;
    for (int i = 0; i < parts; ++i) {
        if (!allDigits(pieces.at(i)) || pieces.at(i).size() > 9)
            return false;
        out[i] = pieces.at(i).toInt();
        if (out[i] == 0)
            return false;
    }
    return true;
}

QString dayMonth(const QDate& d, const char* const* months)
{
    return QString::number(d.day()) + QLatin1Char(' ') + QLatin1String(months[d.month() - 1]);
}

QString withDate(const QString& text, const std::function<QString(const QDate&)>& format)
{
    const std::optional<QDate> date = parseDate(text);
    return date ? format(*date) : text;
}

} // namespace

// ---- clock -----------------------------------------------------------------

QDateTime Clock::now()
{
    const qint64 fixed = g_fixedMs.load(std::memory_order_relaxed);
    if (fixed != kNoFixedTime)
        return QDateTime::fromMSecsSinceEpoch(fixed, Qt::UTC);
    return QDateTime::currentDateTimeUtc();
}

void Clock::setNow(const QDateTime& fixed)
{
    g_fixedMs.store(fixed.toMSecsSinceEpoch(), std::memory_order_relaxed);
}

void Clock::reset()
{
    g_fixedMs.store(kNoFixedTime, std::memory_order_relaxed);
}

// ---- zones -----------------------------------------------------------------

QString normalizeZone(const QString& zone)
{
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
    if (zone.isEmpty())
        return QTimeZone::systemTimeZone();
    // Building a zone reads the zone database; lists format hundreds of rows.
    thread_local QHash<QString, QTimeZone> cache;
    auto it = cache.constFind(zone);
    if (it != cache.constEnd())
        return *it;
    QTimeZone tz(zone.toUtf8());
    cache.insert(zone, tz);
    return tz;
}

// ---- instants --------------------------------------------------------------

std::optional<QDateTime> parseInstant(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QDateTime dt = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!dt.isValid())
        return std::nullopt;
    if (dt.timeSpec() == Qt::LocalTime)
        dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
    return dt;
}

QString instantText(const QDateTime& instant)
{
    return instant.toUTC().toString(Qt::ISODateWithMs);
}

QString todayInZone(const QString& zone, const QDateTime& at)
{
    const QTimeZone tz = zoneNamed(zone);
    if (!tz.isValid() || !at.isValid())
        return {};
    return isoDate(localFields(at, tz).date());
}

QString monthOfToday(const QString& zone, const QDateTime& at)
{
    return todayInZone(zone, at).left(7);
}

std::optional<QString> localDateOf(const QString& instant, const QString& zone)
{
    const std::optional<QDateTime> dt = parseInstant(instant);
    const QTimeZone tz = zoneNamed(zone);
    if (!dt || !tz.isValid())
        return std::nullopt;
    return isoDate(localFields(*dt, tz).date());
}

QString wallClockOf(const QString& instant, const QString& zone)
{
    const std::optional<QDateTime> dt = parseInstant(instant);
    const QTimeZone tz = zoneNamed(zone);
    if (!dt || !tz.isValid())
        return {};
    const QDateTime local = localFields(*dt, tz);
    return isoDate(local.date()) + QLatin1Char('T') + clockText(local.time());
}

std::optional<QDateTime> instantAtWallClock(const QString& wallClock, const QTimeZone& zone)
{
    static const QRegularExpression shape(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2})"));
    const QRegularExpressionMatch m = shape.match(wallClock.trimmed());
    if (!m.hasMatch() || !zone.isValid())
        return std::nullopt;
    const int year = m.capturedView(1).toInt();
    const int month = m.capturedView(2).toInt();
    const int day = m.capturedView(3).toInt();
    const int hour = m.capturedView(4).toInt();
    const int minute = m.capturedView(5).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59)
        return std::nullopt;
    // 31 February is no date; rolling it over into March would store a day
    // nobody typed.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const qint64 target = QDateTime(date, QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();

    // The offset at a guess moves the guess; a few rounds settle it except
    // next to a change of offset.
    qint64 guess = target;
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
    while (low <= high) {
        qint64 mid = low + (high - low) / 2;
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
    return clockText(localFields(instant, zone).time());
}

QString formatClock(const QString& instant, const QString& zone)
{
    const std::optional<QDateTime> dt = parseInstant(instant);
    const QTimeZone tz = zoneNamed(zone);
    if (!dt || !tz.isValid())
        return instant;
    return formatClock(*dt, tz);
}

QString formatTimestamp(const QDateTime& instant, const QTimeZone& zone, bool zoneGiven)
{
    const QDateTime local = localFields(instant, zone);
    const QDate d = local.date();
    QString out = dayMonth(d, zoneGiven ? kMonthShortAgu : kMonthShortAgt);
    out += QLatin1Char(' ');
    out += QString::number(d.year());
    out += QLatin1Char(' ');
    out += clockText(local.time());
    return out;
}

QString formatTimestamp(const QString& instant, const QString& zone)
{
    const std::optional<QDateTime> dt = parseInstant(instant);
    const QTimeZone tz = zoneNamed(zone);
    if (!dt || !tz.isValid())
        return instant;
    return formatTimestamp(*dt, tz, !zone.isEmpty());
}

QString formatTimeOnDay(const QString& instant, const QString& day, const QString& zone)
{
    if (instant.trimmed().isEmpty())
        return kEnDash;
    const QString clock = formatClock(instant, zone);
    if (zone.isEmpty())
        return clock;
    const std::optional<QString> local = localDateOf(instant, zone);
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
    if (!splitNumbers(month, 2, parts) || parts[1] > 12)
        return month;
    return QLatin1String(kMonthNames[parts[1] - 1]) + QLatin1Char(' ') + QString::number(parts[0]);
}

QString formatDateRange(const QString& from, const QString& to)
{
    if (from == to)
        return formatDate(from);
    return formatDate(from) + QLatin1Char(' ') + kEnDash + QLatin1Char(' ') + formatDate(to);
}

QString formatMonthRange(const QString& month)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{4})-([0-9]{2})$"));
    const QRegularExpressionMatch m = shape.match(month);
    if (!m.hasMatch())
        return month;
    const QDate first(m.capturedView(1).toInt(), m.capturedView(2).toInt(), 1);
    if (!first.isValid())
        return month;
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
    static const QRegularExpression shape(QStringLiteral("^([0-9]{2}):([0-9]{2})"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int hour = m.capturedView(1).toInt();
    const int minute = m.capturedView(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

QString formatClockMinutes(double minutes)
{
    const double whole = std::isnan(minutes) ? 0.0 : std::trunc(minutes);
    const int m = int(std::clamp(whole, 0.0, 1439.0));
    return clockText(QTime(m / 60, m % 60));
}

QString trimSeconds(const QString& text)
{
    return text.size() >= 5 ? text.left(5) : text;
}

std::optional<QString> workHoursText(const QList<TimeWindow>& windows)
{
    if (windows.isEmpty())
        return std::nullopt;
    QString start = windows.first().start;
    QString end = windows.first().end;
    for (const TimeWindow& w : windows) {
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
    return isoDate(d->addDays(-(d->dayOfWeek() - 1)));
}

} // namespace lumora::dates
