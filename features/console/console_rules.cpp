/*
 * Provides display rules shared across the console: usage levels and meter widths from used/limit
 * pairs, Indonesian relative-time phrases, and compact figures in rb, jt, M and T units. Every
 * function is pure except the relativeTime overload that reads the shared clock.
 */
#include "features/console/console_rules.h"

#include "core/clock.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QtMath>

#include <cmath>
#include <iterator>

namespace lumora::console {

QString levelKey(Level level)
{
    switch (level) {
    case Level::Full: return QStringLiteral("full");
    case Level::Near: return QStringLiteral("near");
    case Level::Ok: break;
    }
    return QStringLiteral("ok");
}

Level meterLevel(double used, double limit)
{
    // For example, 8 of 10 is Near, 7 of 10 is Ok, and 10 of 10, or anything against a limit of 0,
    // is Full.
    if (limit <= 0 || used >= limit)
        return Level::Full;
    return used / limit >= 0.8 ? Level::Near : Level::Ok;
}

namespace {

double ratio(double used, double limit)
{
    // A limit of 0 or less gives a ratio of 1, which loadLevel calls Full.
    return limit <= 0 ? 1.0 : used / limit;
}

} // namespace

double loadRatio(double employees, double employeeLimit, double branches, double branchLimit)
{
    // For example, 40 of 50 employees (0.8) and 1 of 5 branches (0.2) give 0.8, which loadLevel
    // calls Near.
    return qMax(ratio(employees, employeeLimit), ratio(branches, branchLimit));
}

Level loadLevel(double r)
{
    if (r >= 1.0)
        return Level::Full;
    return r >= 0.8 ? Level::Near : Level::Ok;
}

int meterPercent(double used, double limit)
{
    if (limit <= 0)
        return 100;
    // Floored, then bounded. For example, 1 of 200 floors to 0 and is raised to 4, while 250 of
    // 200 is capped at 100.
    int percent = int(std::floor(used / limit * 100.0));
    percent = qBound(0, percent, 100);
    if (used > 0 && percent < 4)
        percent = 4;
    return percent;
}

QString relativeTime(const QString& instant, const QDateTime& now)
{
    if (instant.trimmed().isEmpty())
        return QStringLiteral("belum pernah");
    const std::optional<QDateTime> at = dates::parseInstant(instant.trimmed());
    if (!at)
        return QStringLiteral("—");
    // Future instants clamp to 0 and read as "baru saja". Each unit truncates: 7199 s is "1 jam
    // lalu", 86400–172799 s is "kemarin", and 172800 s is "2 hari lalu".
    const qint64 seconds = qMax<qint64>(0, qRound64(double(at->msecsTo(now)) / 1000.0));
    if (seconds < 60)
        return QStringLiteral("baru saja");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral(" menit lalu");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral(" jam lalu");
    if (seconds < 172800)
        return QStringLiteral("kemarin");
    return QString::number(seconds / 86400) + QStringLiteral(" hari lalu");
}

QString relativeTime(const QString& instant)
{
    return relativeTime(instant, Clock::current()->now());
}

namespace {

QString tenthsWithUnit(const QString& sign, qint64 tenths, const char* unit)
{
    // The whole part is grouped, and the tenth follows a comma only when it is non-zero: 123
    // tenths of "rb" give "12,3 rb", while 120 give "12 rb".
    QString out = sign + money::groupDigits(Amount(tenths / 10));
    if (tenths % 10)
        out += QLatin1Char(',') + QString::number(tenths % 10);
    return out + QLatin1Char(' ') + QLatin1String(unit);
}

} // namespace

QString compactFigure(double value)
{
    const double magnitude = std::abs(value);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    // Anything under 10 000 is rounded and grouped, so 1 000–9 999 are never shortened.
    if (magnitude < 10000)
        return sign + money::groupDigits(Amount(qRound64(magnitude)));
    struct Unit
    {
        double size;
        const char* label;
    };
    static constexpr Unit units[] = {{1e12, "T"}, {1e9, "M"}, {1e6, "jt"}, {1e3, "rb"}};
    for (std::size_t i = 0; i < std::size(units); ++i) {
        if (magnitude < units[i].size)
            continue;
        // Units are tried from largest to smallest. For example, 12 345 is 123.45 tenths of "rb",
        // which rounds to 123 and gives "12,3 rb".
        const qint64 tenths = qRound64(magnitude / units[i].size * 10.0);
        // 999 960 rounds to a thousand thousands: "1 jt", not "1.000 rb".
        if (i > 0 && tenths >= 10000)
            return tenthsWithUnit(sign, qRound64(magnitude / units[i - 1].size * 10.0), units[i - 1].label);
        return tenthsWithUnit(sign, tenths, units[i].label);
    }
    return sign + money::groupDigits(Amount(qRound64(magnitude)));
}

} // namespace lumora::console
