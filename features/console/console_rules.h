#pragma once

#include <QDateTime>
#include <QString>

// What every console page shows the same way: how full an organization is,
// how long ago something happened, and large counts.
namespace lumora::console {

enum class Level { Ok, Near, Full };

// "ok", "near", "full".
QString levelKey(Level level);

// One meter: full when there is no room at all (a limit of 0 or less, or the
// limit reached), near from 80 percent.
Level meterLevel(double used, double limit);

// The larger of the two ratios decides; a limit of 0 or less counts as full.
double loadRatio(double employees, double employeeLimit, double branches, double branchLimit);
Level loadLevel(double ratio);

// Width of a meter's bar in whole percent: never past 0–100, and a sliver of
// 4 percent as soon as anything is used so a small use is still seen.
int meterPercent(double used, double limit);

// "baru saja", "5 menit lalu", "2 jam lalu", "kemarin", "3 hari lalu";
// "belum pernah" for no instant at all, "—" for one that cannot be read.
QString relativeTime(const QString& instant, const QDateTime& now);
QString relativeTime(const QString& instant);

// Counts from 10 000 up in the short Indonesian form ("12,3 rb", "1,5 jt"),
// smaller ones with digit grouping ("9.999").
QString compactFigure(double value);

} // namespace lumora::console
