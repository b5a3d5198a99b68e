#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// QML face of ui/common/dates.h; every rule lives there. "Nothing" comes back
// as null. Zone arguments may be left out or empty for the device's zone.
class DatesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Dates)
    QML_SINGLETON
    Q_PROPERTY(QString defaultZone READ defaultZone CONSTANT)

public:
    using QObject::QObject;

    QString defaultZone() const;

    Q_INVOKABLE QString normalizeZone(const QString& zone) const;
    Q_INVOKABLE QString zoneAbbreviation(const QString& zone) const;
    // [{ value, label, abbreviation }] of the offered zones, long or short labels.
    Q_INVOKABLE QVariantList zoneOptions(bool shortLabels = false) const;

    Q_INVOKABLE QString now() const; // the clock's instant as UTC text
    Q_INVOKABLE QString todayInZone(const QString& zone = {}, const QString& instant = {}) const;
    Q_INVOKABLE QString monthOfToday(const QString& zone = {}) const;
    Q_INVOKABLE QVariant localDateOf(const QString& instant, const QString& zone = {}) const;
    Q_INVOKABLE QString wallClockOf(const QString& instant, const QString& zone = {}) const;
    Q_INVOKABLE QVariant instantFromWallClock(const QString& wallClock, const QString& zone = {}) const;

    Q_INVOKABLE QString formatClock(const QString& instant, const QString& zone = {}) const;
    Q_INVOKABLE QString formatTimestamp(const QString& instant, const QString& zone = {}) const;
    Q_INVOKABLE QString formatTimeOnDay(const QString& instant, const QString& day, const QString& zone = {}) const;

    Q_INVOKABLE QString formatDate(const QString& date) const;
    Q_INVOKABLE QString formatDayMonth(const QString& date) const;
    Q_INVOKABLE QString formatLongDate(const QString& date) const;
    Q_INVOKABLE QString formatWeekdayDate(const QString& date) const;
    Q_INVOKABLE QString formatWeekdayShort(const QString& date) const;
    Q_INVOKABLE QString formatWeekdayMedium(const QString& date) const;
    Q_INVOKABLE QString formatMonth(const QString& month) const;
    Q_INVOKABLE QString formatDateRange(const QString& from, const QString& to) const;
    Q_INVOKABLE QString formatMonthRange(const QString& month) const;

    Q_INVOKABLE QVariant parseClockMinutes(const QString& text) const;
    Q_INVOKABLE QString formatClockMinutes(double minutes) const;
    Q_INVOKABLE QString trimSeconds(const QString& text) const;
    // windows: [{ start, end }]
    Q_INVOKABLE QVariant workHoursText(const QVariantList& windows) const;
    Q_INVOKABLE QString addDays(const QString& date, int days) const;

    // labelFormat names the date operation for other days, e.g.
    // "formatWeekdayDate" (default), "formatDate", "formatWeekdayMedium".
    Q_INVOKABLE QString relativeDayLabel(const QString& date, const QString& today,
                                         const QString& labelFormat = {}) const;
    Q_INVOKABLE QString relativeDayRowLabel(const QString& date, const QString& today) const;
    // [{ key, label, rows }] grouped by the calendar date in row[keyField].
    Q_INVOKABLE QVariantList groupByDay(const QVariantList& rows, const QString& keyField,
                                        const QString& today, const QString& labelFormat = {}) const;
    // { thisWeek: [...], earlier: [...] } by row.localDate.
    Q_INVOKABLE QVariantMap splitThisWeek(const QVariantList& rows, const QString& today) const;
};

} // namespace lumora
