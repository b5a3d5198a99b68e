#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QJsonArray>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

namespace lumora::console {

// The console's audit trail: the entries of the address's filter and search,
// fifty at a time, grouped by day, and their export. The first page is a
// cached entry (a refresh keeps the list, dimmed, until the new one
// arrives); further pages are appended until the oldest entry.
class ActivityModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap search READ search WRITE setSearch NOTIFY filterChanged)
    // The address state as it should read (unknown values dropped).
    Q_PROPERTY(QVariantMap filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(QString action READ action NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    // [{value, label}] of "Jenis tindakan".
    Q_PROPERTY(QVariantList actionOptions READ actionOptions CONSTANT)

    // [{heading, count, entries: [row…]}] (rows: activityRow).
    Q_PROPERTY(QVariantList groups READ groups NOTIFY entriesChanged)
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY entriesChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY entriesChanged)
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY entriesChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY entriesChanged)

    Q_PROPERTY(QString refreshText READ refreshText NOTIFY clockChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY entriesChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)

public:
    explicit ActivityModel(QObject* parent = nullptr);

    QVariantMap search() const { return m_search; }
    void setSearch(const QVariantMap& search);
    QVariantMap filter() const;
    QString action() const;
    QString query() const;
    QVariantList actionOptions() const;

    QVariantList groups() const;
    int count() const { return int(entries().size()); }
    bool hasMore() const { return !nextCursor().isEmpty(); }
    bool loadingMore() const { return m_loadingMore; }
    bool dimmed() const;
    QString footerText() const;
    QString refreshText() const;
    bool refreshing() const { return m_first.fetching(); }
    bool exporting() const { return m_exporting; }

    // The address state for an action group and a search text.
    Q_INVOKABLE QVariantMap searchFor(const QString& action, const QString& query) const;
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void refresh();
    // Saves the loaded entries as CSV into the downloads; the outcome is a
    // toast.
    Q_INVOKABLE void exportCsv();

    QJsonArray entries() const;

signals:
    void filterChanged();
    void entriesChanged();
    void clockChanged();
    void exportingChanged();

protected:
    void onUserChanged() override;

private:
    QString nextCursor() const;
    void restart();
    void dropOlderPages();

    QVariantMap m_search;
    QueryObserver m_first;
    QJsonArray m_more;        // pages after the first
    QString m_moreCursor;     // the cursor after the last appended page
    bool m_pagedOn = false;   // a page after the first has arrived
    bool m_loadingMore = false;
    int m_generation = 0;
    bool m_exporting = false;
    QTimer m_clock;
};

} // namespace lumora::console
