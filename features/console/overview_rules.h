#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The overview's figures: ranges, change badges, the chart's series and the
// composition of organizations.
namespace lumora::console {

inline constexpr int kDefaultRange = 30;
// 7, 30 or 90; anything else reads as 30.
int normalizedRange(const QVariant& value);
// The address state: range only when it is not the default.
QVariantMap overviewSearch(const QVariantMap& search);

struct ChangeBadge
{
    QString kind; // "new", "same", "up", "down"
    QString text; // "baru", "tetap", "+25%", "-10%"
    QString tone; // "primary", "neutral", "success", "danger"
};
ChangeBadge changeBadge(double value, double previous);

// The chart's series in their fixed order.
const QStringList& seriesKeys();
QString seriesLabel(const QString& key);
// The tone each series is drawn in, the same on cards, chips and chart.
QString seriesTone(const QString& key);
QStringList defaultSeriesSelection();
// Adds or removes key, keeping the fixed order; the last selected series
// stays.
QStringList toggleSeries(const QStringList& selection, const QString& key);

// [{key, label, count}] of the mix's plans or segments.
QVariantList mixItems(const QJsonArray& items, bool plans);

} // namespace lumora::console
