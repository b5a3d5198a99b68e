/*
 * Exposes the dates helpers to QML as a stateless singleton. Each invokable forwards its string
 * arguments to the dates function of the same name and turns the result into values QML can use.
 * Empty optionals become null, structs become maps with fixed keys, and a label format that QML
 * names as a string becomes a function pointer through a fixed table. Rows from QML are read as
 * maps, so a row that is not a map gives empty field text.
 */
#include "ui/common/dates_qml.h"

#include "ui/common/dates.h"

namespace lumora {

namespace {

// An empty optional becomes a QVariant holding nullptr, which QML sees as null. Callers can then
// tell "no result" apart from an empty string.
QVariant orNull(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

// Maps the name QML passes to one of six dates format functions. Both an empty name and an unknown
// name give a default-constructed DateLabel, which leaves the choice of format to the dates
// functions.
dates::DateLabel labelNamed(const QString& name)
{
    // Built once, on the first call. The keys must match the strings QML passes exactly, including
    // case, so a new format needs an entry here as well as a method below.
    static const QHash<QString, QString (*)(const QString&)> formats = {
        {QStringLiteral("formatDate"), &dates::formatDate},
        {QStringLiteral("formatDayMonth"), &dates::formatDayMonth},
        {QStringLiteral("formatLongDate"), &dates::formatLongDate},
        {QStringLiteral("formatWeekdayDate"), &dates::formatWeekdayDate},
        {QStringLiteral("formatWeekdayShort"), &dates::formatWeekdayShort},
        {QStringLiteral("formatWeekdayMedium"), &dates::formatWeekdayMedium},
    };
    // A name that was left out is not an error, so no warning is logged here, unlike for an
    // unknown name.
    if (name.isEmpty())
        return {};
    const auto it = formats.constFind(name);
    if (it == formats.constEnd()) {
        // A misspelled name in QML still produces a label, through the same fallback as an empty
        // name, but it is logged.
        qWarning("Dates: unknown label format \"%s\"", qPrintable(name));
        return {};
    }
    return *it;
}

// A row that is not a map, or a field that is missing, gives an empty string. Non-string values go
// through QVariant's text conversion.
QString fieldOf(const QVariant& row, const QString& field)
{
    return row.toMap().value(field).toString();
}

} // namespace

QString DatesQml::defaultZone() const
{
    return dates::kDefaultZone;
}

QString DatesQml::normalizeZone(const QString& zone) const
{
    return dates::normalizeZone(zone);
}

QString DatesQml::zoneAbbreviation(const QString& zone) const
{
    return dates::zoneAbbreviation(zone);
}

QVariantList DatesQml::zoneOptions(bool shortLabels) const
{
    QVariantList out;
    // The order and the entries come from dates::offeredZones(). shortLabels only chooses which of
    // the two labels fills "label".
    for (const dates::ZoneOption& z : dates::offeredZones()) {
        out.append(QVariantMap{{QStringLiteral("value"), z.zone},
                               {QStringLiteral("label"), shortLabels ? z.shortLabel : z.longLabel},
                               {QStringLiteral("abbreviation"), z.abbreviation}});
    }
    return out;
}

QString DatesQml::now() const
{
    // Reads the time from Clock::current() rather than from the system clock, so whatever clock is
    // installed there drives QML's notion of now.
    return dates::instantText(Clock::current()->now());
}

QString DatesQml::todayInZone(const QString& zone, const QString& instant) const
{
    // An empty instant means today at the clock's current time.
    if (instant.isEmpty())
        return dates::todayInZone(zone);
    const std::optional<QDateTime> at = dates::parseInstant(instant);
    // Text that does not parse as an instant gives an empty string, not today's date.
    return at ? dates::todayInZone(zone, *at) : QString();
}

QString DatesQml::monthOfToday(const QString& zone) const
{
    return dates::monthOfToday(zone);
}

QVariant DatesQml::localDateOf(const QString& instant, const QString& zone) const
{
    return orNull(dates::localDateOf(instant, zone));
}

QString DatesQml::wallClockOf(const QString& instant, const QString& zone) const
{
    return dates::wallClockOf(instant, zone);
}

QVariant DatesQml::instantFromWallClock(const QString& wallClock, const QString& zone) const
{
    return orNull(dates::instantFromWallClock(wallClock, zone));
}

QString DatesQml::formatClock(const QString& instant, const QString& zone) const
{
    return dates::formatClock(instant, zone);
}

QString DatesQml::formatTimestamp(const QString& instant, const QString& zone) const
{
    return dates::formatTimestamp(instant, zone);
}

QString DatesQml::formatTimeOnDay(const QString& instant, const QString& day, const QString& zone) const
{
    return dates::formatTimeOnDay(instant, day, zone);
}

QString DatesQml::formatDate(const QString& date) const
{
    return dates::formatDate(date);
}

QString DatesQml::formatDayMonth(const QString& date) const
{
    return dates::formatDayMonth(date);
}

QString DatesQml::formatLongDate(const QString& date) const
{
    return dates::formatLongDate(date);
}

QString DatesQml::formatWeekdayDate(const QString& date) const
{
    return dates::formatWeekdayDate(date);
}

QString DatesQml::formatWeekdayShort(const QString& date) const
{
    return dates::formatWeekdayShort(date);
}

QString DatesQml::formatWeekdayMedium(const QString& date) const
{
    return dates::formatWeekdayMedium(date);
}

QString DatesQml::formatMonth(const QString& month) const
{
    return dates::formatMonth(month);
}

QString DatesQml::formatDateRange(const QString& from, const QString& to) const
{
    return dates::formatDateRange(from, to);
}

QString DatesQml::formatMonthRange(const QString& month) const
{
    return dates::formatMonthRange(month);
}

QVariant DatesQml::parseClockMinutes(const QString& text) const
{
    const std::optional<int> minutes = dates::parseClockMinutes(text);
    // Unparsable text gives null rather than 0, since 0 is a valid time (midnight).
    return minutes ? QVariant(*minutes) : QVariant::fromValue(nullptr);
}

// Takes a double because QML numbers arrive as doubles; any rounding is left to
// dates::formatClockMinutes.
QString DatesQml::formatClockMinutes(double minutes) const
{
    return dates::formatClockMinutes(minutes);
}

QString DatesQml::trimSeconds(const QString& text) const
{
    return dates::trimSeconds(text);
}

QVariant DatesQml::workHoursText(const QVariantList& windows) const
{
    QList<dates::TimeWindow> list;
    // Each window map supplies "start" and "end". Missing keys become empty strings and are passed
    // on as they are.
    for (const QVariant& w : windows)
        list.append({fieldOf(w, QStringLiteral("start")), fieldOf(w, QStringLiteral("end"))});
    return orNull(dates::workHoursText(list));
}

QString DatesQml::addDays(const QString& date, int days) const
{
    return dates::addDays(date, days);
}

QString DatesQml::relativeDayLabel(const QString& date, const QString& today,
                                   const QString& labelFormat) const
{
    // An empty or unknown labelFormat reaches dates::relativeDayLabel as an empty DateLabel (see
    // labelNamed).
    return dates::relativeDayLabel(date, today, labelNamed(labelFormat));
}

QString DatesQml::relativeDayRowLabel(const QString& date, const QString& today) const
{
    return dates::relativeDayRowLabel(date, today);
}

QVariantList DatesQml::groupByDay(const QVariantList& rows, const QString& keyField,
                                  const QString& today, const QString& labelFormat) const
{
    // The key of each row is read from the field QML names in keyField. Groups keep the order that
    // dates::groupByDay returns.
    const auto groups = dates::groupByDay(
        rows, [&](const QVariant& row) { return fieldOf(row, keyField); }, today,
        labelNamed(labelFormat));
    QVariantList out;
    for (const auto& g : groups) {
        out.append(QVariantMap{{QStringLiteral("key"), g.key},
                               {QStringLiteral("label"), g.label},
                               {QStringLiteral("rows"), QVariantList(g.rows)}});
    }
    return out;
}

QVariantMap DatesQml::splitThisWeek(const QVariantList& rows, const QString& today) const
{
    // Unlike groupByDay, the date field here is always "localDate", so the rows must carry a field
    // with that name.
    const auto split = dates::splitThisWeek(
        rows, today, [](const QVariant& row) { return fieldOf(row, QStringLiteral("localDate")); });
    return {{QStringLiteral("thisWeek"), QVariantList(split.thisWeek)},
            {QStringLiteral("earlier"), QVariantList(split.earlier)}};
}

} // namespace lumora
