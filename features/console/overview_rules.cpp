/*
 * Turns the overview page's raw inputs into display values: the range kept in the address, a badge
 * comparing a figure with its previous period, the chart's series with their labels, tones and
 * selection, and the plan or segment mix as label and count maps. Every function here is free and
 * keeps no state. seriesKeys is the one fixed order, and both defaultSeriesSelection and
 * toggleSeries build their lists from it.
 */
#include "features/console/overview_rules.h"

#include "features/console/organization_labels.h"

#include <QJsonObject>
#include <cmath>

namespace lumora::console {

int normalizedRange(const QVariant& value)
{
    bool ok = false;
    // The value is read as trimmed text, so both the number 90 and the string " 90 " give 90. Text
    // that is not a number makes ok false, and the function falls back to kDefaultRange.
    const int range = value.toString().trimmed().toInt(&ok);
    return ok && (range == 7 || range == 30 || range == 90) ? range : kDefaultRange;
}

QVariantMap overviewSearch(const QVariantMap& search)
{
    const int range = normalizedRange(search.value(QStringLiteral("range")));
    // The default is left out so the address stays bare. A missing range or "30" gives {}, and "7"
    // gives {range: "7"}.
    if (range == kDefaultRange)
        return {};
    return {{QStringLiteral("range"), QString::number(range)}};
}

ChangeBadge changeBadge(double value, double previous)
{
    // A zero previous value is handled before the division. If the value is also zero the badge is
    // "same"; any other value is "new".
    if (previous == 0) {
        if (value == 0)
            return {QStringLiteral("same"), QStringLiteral("tetap"), QStringLiteral("neutral")};
        return {QStringLiteral("new"), QStringLiteral("baru"), QStringLiteral("primary")};
    }
    // The change is rounded to a whole percent. With value 125 and previous 100 this gives 25,
    // shown as "+25%". With value 90 it gives -10, shown as "-10%", because QString::number
    // already adds the minus sign. A change of 0.4% rounds to 0 and shows as "same".
    const long long percent = std::llround((value - previous) / previous * 100.0);
    if (percent == 0)
        return {QStringLiteral("same"), QStringLiteral("tetap"), QStringLiteral("neutral")};
    if (percent > 0)
        return {QStringLiteral("up"), QStringLiteral("+") + QString::number(percent) + u'%',
                QStringLiteral("success")};
    return {QStringLiteral("down"), QString::number(percent) + u'%', QStringLiteral("danger")};
}

const QStringList& seriesKeys()
{
    // The static list is built once, so the returned reference stays valid for the life of the
    // program.
    static const QStringList keys = {QStringLiteral("attendance"), QStringLiteral("jobs"),
                                     QStringLiteral("transactions"), QStringLiteral("newOrganizations"),
                                     QStringLiteral("newUsers")};
    return keys;
}

QString seriesLabel(const QString& key)
{
    if (key == u"attendance")
        return QStringLiteral("Absen");
    if (key == u"jobs")
        return QStringLiteral("Pekerjaan");
    if (key == u"transactions")
        return QStringLiteral("Transaksi");
    if (key == u"newOrganizations")
        return QStringLiteral("Usaha baru");
    if (key == u"newUsers")
        return QStringLiteral("Pengguna baru");
    // An unknown key is returned unchanged and serves as its own label.
    return key;
}

QString seriesTone(const QString& key)
{
    if (key == u"jobs")
        return QStringLiteral("success");
    if (key == u"transactions")
        return QStringLiteral("warning");
    if (key == u"newOrganizations")
        return QStringLiteral("danger");
    if (key == u"newUsers")
        return QStringLiteral("neutral");
    // "attendance" and any unknown key both fall through to "primary".
    return QStringLiteral("primary");
}

QStringList defaultSeriesSelection()
{
    // Gives the first three keys: attendance, jobs and transactions.
    return seriesKeys().mid(0, 3);
}

QStringList toggleSeries(const QStringList& selection, const QString& key)
{
    // An unknown key leaves the selection exactly as it was.
    if (!seriesKeys().contains(key))
        return selection;
    const bool on = selection.contains(key);
    // The only selected series cannot be turned off, so the chart always keeps at least one series
    // once the selection is non-empty.
    if (on && selection.size() == 1)
        return selection;
    QStringList out;
    // The result is rebuilt from seriesKeys, so unknown or repeated entries in the input are
    // dropped and the order is fixed. For example, [transactions, attendance] with jobs toggled on
    // gives [attendance, jobs, transactions].
    for (const QString& k : seriesKeys()) {
        const bool selected = k == key ? !on : selection.contains(k);
        if (selected)
            out << k;
    }
    return out;
}

QVariantList mixItems(const QJsonArray& items, bool plans)
{
    QVariantList out;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QString key = item.value(QLatin1String("key")).toString();
        // A missing count reads as 0, so items with a zero, negative or missing count are left
        // out.
        const int count = item.value(QLatin1String("count")).toInt();
        if (count <= 0)
            continue;
        out.append(QVariantMap{{QStringLiteral("key"), key},
                               {QStringLiteral("label"), plans ? planLabel(key) : segmentLabel(key)},
                               {QStringLiteral("count"), count}});
    }
    return out;
}

} // namespace lumora::console
