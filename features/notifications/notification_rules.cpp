/*
 * Turns the service's notification JSON into what the inbox shows: a day group by the local
 * calendar, a short Indonesian age, and row maps bucketed by group. Every timestamp is parsed
 * through localInstant. An unreadable one lands in Earlier with an empty age. groupedRows fills
 * three buckets with dayGroupOf and then emits only the non-empty ones, in the fixed order.
 */
#include "features/notifications/notification_rules.h"

#include "ui/common/dates.h"

#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>

namespace lumora::notifications {

namespace {

// Converts to device local time so calendar days match the user's clock. Returns nullopt when
// dates::parseInstant cannot read the text.
std::optional<QDateTime> localInstant(const QString& createdAt)
{
    const auto instant = dates::parseInstant(createdAt);
    if (!instant)
        return std::nullopt;
    return instant->toLocalTime();
}

} // namespace

DayGroup dayGroupOf(const QString& createdAt, const QDateTime& now)
{
    const auto at = localInstant(createdAt);
    if (!at)
        return DayGroup::Earlier;
    const QDate today = now.toLocalTime().date();
    const QDate day = at->date();
    // Using >= puts days after today into Today as well, in line with relativeTime treating future
    // times as now.
    if (day >= today)
        return DayGroup::Today;
    // addDays handles month and year edges, so the 1st of a month compares against the last day of
    // the previous month.
    if (day == today.addDays(-1))
        return DayGroup::Yesterday;
    return DayGroup::Earlier;
}

QString dayGroupLabel(DayGroup group)
{
    switch (group) {
    case DayGroup::Today:
        return QStringLiteral("Hari ini");
    case DayGroup::Yesterday:
        return QStringLiteral("Kemarin");
    case DayGroup::Earlier:
        break;
    }
    return QStringLiteral("Sebelumnya");
}

QString relativeTime(const QString& createdAt, const QDateTime& now)
{
    const auto at = localInstant(createdAt);
    if (!at)
        return {};
    // Clamped at zero so a future createdAt reads "Baru saja". Example: 7,500 seconds gives
    // minutes 125 and hours 2, which is past the minute branch, so the result is "2 jam lalu".
    const qint64 seconds = std::max<qint64>(0, at->secsTo(now));
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    if (minutes < 1)
        return QStringLiteral("Baru saja");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" mnt lalu");
    if (hours < 24)
        return QString::number(hours) + QStringLiteral(" jam lalu");
    // From 24 up to 48 elapsed hours the text is "Kemarin" by elapsed time. This can differ from
    // the calendar-based day group.
    if (hours < 48)
        return QStringLiteral("Kemarin");
    // Past 48 hours the age shows the day and month of the local date instead.
    return dates::formatDayMonth(at->date().toString(Qt::ISODate));
}

bool isFollowableLink(const QString& link)
{
    // Accepts "/jobs/1" but rejects "//host" and "/\host", which URL parsers can read as another
    // host. A link with a scheme fails the leading-slash test.
    return link.startsWith(u'/') && !link.startsWith(QStringLiteral("//")) &&
           !link.startsWith(QStringLiteral("/\\"));
}

QVariantList groupedRows(const QJsonArray& notifications, const QDateTime& now)
{
    // Indexed by the enum's integer value, so the enum's three values must stay 0 to 2 to fit this
    // array.
    QVariantList groups[3];
    for (const QJsonValue& value : notifications) {
        const QJsonObject n = value.toObject();
        const QString createdAt = n.value(QLatin1String("createdAt")).toString();
        // A missing readAt key and an explicit null both count as unread.
        const bool unread = n.value(QLatin1String("readAt")).isNull() ||
                            n.value(QLatin1String("readAt")).isUndefined();
        const QString title = n.value(QLatin1String("title")).toString();
        groups[static_cast<int>(dayGroupOf(createdAt, now))] << QVariantMap{
            {QStringLiteral("id"), n.value(QLatin1String("id")).toString()},
            {QStringLiteral("title"), title},
            {QStringLiteral("body"), n.value(QLatin1String("body")).toString()},
            {QStringLiteral("link"), n.value(QLatin1String("link")).toString()},
            {QStringLiteral("unread"), unread},
            {QStringLiteral("time"), relativeTime(createdAt, now)},
            {QStringLiteral("accessibleTitle"),
             unread ? title + QStringLiteral(", belum dibaca") : title},
        };
    }
    QVariantList out;
    // Groups come out in this fixed order whatever order the answer's messages arrive in, and rows
    // inside a group keep the answer's order.
    for (DayGroup g : {DayGroup::Today, DayGroup::Yesterday, DayGroup::Earlier}) {
        const QVariantList& rows = groups[static_cast<int>(g)];
        if (!rows.isEmpty())
            out << QVariantMap{{QStringLiteral("label"), dayGroupLabel(g)},
                               {QStringLiteral("rows"), rows}};
    }
    return out;
}

} // namespace lumora::notifications
