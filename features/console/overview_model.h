#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QJsonObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

namespace lumora::console {

// The console's home page: the key figures of the chosen range against the
// range before, the daily chart, what needs attention, the latest console
// actions, the composition of organizations and the newest of them. When
// another range is chosen, the figures of the previous one stay (dimmed)
// until the new ones arrive.
class OverviewModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // The page's address state; range follows it (7, 30 or 90).
    Q_PROPERTY(QVariantMap search READ search WRITE setSearch NOTIFY rangeChanged)
    Q_PROPERTY(int range READ range NOTIFY rangeChanged)
    // The address state as it should read (an unknown range dropped).
    Q_PROPERTY(QVariantMap canonicalSearch READ canonicalSearch NOTIFY rangeChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY clockChanged)
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY statsChanged)

    // [{key, label, value, hint, badgeText, badgeTone, trend, series, selected}]
    Q_PROPERTY(QVariantList figures READ figures NOTIFY statsChanged)
    // [{key, label, total, selected, values}] in the fixed order, and the days.
    Q_PROPERTY(QVariantList series READ series NOTIFY statsChanged)
    Q_PROPERTY(QStringList days READ days NOTIFY statsChanged)
    Q_PROPERTY(bool chartEmpty READ chartEmpty NOTIFY statsChanged)
    Q_PROPERTY(QString chartSubtitle READ chartSubtitle NOTIFY statsChanged)

    Q_PROPERTY(QVariantList attention READ attention NOTIFY statsChanged)
    Q_PROPERTY(int openAttentionCount READ openAttentionCount NOTIFY statsChanged)
    Q_PROPERTY(QVariantList recentActivity READ recentActivity NOTIFY statsChanged)

    // "plans" or "segments".
    Q_PROPERTY(QString mixMode READ mixMode WRITE setMixMode NOTIFY statsChanged)
    Q_PROPERTY(QVariantList mix READ mix NOTIFY statsChanged)
    Q_PROPERTY(int mixTotal READ mixTotal NOTIFY statsChanged)

    // [{id, name, address, subtitle, used, limit, percent, level, active}]
    Q_PROPERTY(QVariantList newest READ newest NOTIFY organizationsChanged)
    Q_PROPERTY(bool newestLoading READ newestLoading NOTIFY organizationsChanged)
    Q_PROPERTY(bool newestFailed READ newestFailed NOTIFY organizationsChanged)

    Q_PROPERTY(QString refreshText READ refreshText NOTIFY clockChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statsChanged)

public:
    explicit OverviewModel(QObject* parent = nullptr);

    QVariantMap search() const { return m_search; }
    void setSearch(const QVariantMap& search);
    int range() const;
    QVariantMap canonicalSearch() const;
    QString subtitle() const;
    bool dimmed() const;

    QVariantList figures() const;
    QVariantList series() const;
    QStringList days() const;
    bool chartEmpty() const;
    QString chartSubtitle() const;

    QVariantList attention() const;
    int openAttentionCount() const;
    QVariantList recentActivity() const;

    QString mixMode() const { return m_mixMode; }
    void setMixMode(const QString& mode);
    QVariantList mix() const;
    int mixTotal() const;

    QVariantList newest() const;
    bool newestLoading() const;
    bool newestFailed() const;

    QString refreshText() const;
    bool refreshing() const;

    // A series card or chip: adds or removes the series (the last one stays).
    Q_INVOKABLE void toggleSeries(const QString& key);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retryOrganizations();

signals:
    void rangeChanged();
    void statsChanged();
    void organizationsChanged();
    void clockChanged();

protected:
    void onUserChanged() override;

private:
    QJsonObject shown() const { return m_shown; }

    QVariantMap m_search;
    QueryObserver m_stats;
    QueryObserver m_organizations;
    QJsonObject m_shown; // the answer drawn: this range's, else the last one's
    QStringList m_selection;
    QString m_mixMode = QStringLiteral("plans");
    QTimer m_clock;
};

} // namespace lumora::console
