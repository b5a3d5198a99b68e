#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QJsonObject>
#include <QSet>
#include <QTimer>
#include <QVariantList>

namespace lumora::console {

// The organization list: the rows the address's search, filters and order
// leave, the quick cards with their counts, the selection with its export
// and segment change, and the quick view of one organization.
class OrganizationsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap search READ search WRITE setSearch NOTIFY filterChanged)
    // The address state as it should read (unknown values dropped).
    Q_PROPERTY(QVariantMap filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    Q_PROPERTY(QString status READ status NOTIFY filterChanged)
    Q_PROPERTY(QString plan READ plan NOTIFY filterChanged)
    Q_PROPERTY(QString segment READ segment NOTIFY filterChanged)
    Q_PROPERTY(QString sortKey READ sortKey NOTIFY filterChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY filterChanged)
    // "created", "name", "employees", "active", "limit" or "column".
    Q_PROPERTY(QString sortPreset READ sortPreset NOTIFY filterChanged)
    Q_PROPERTY(bool filtered READ filtered NOTIFY filterChanged)

    // [{key, label, count, chosen}] of "Saring cepat".
    Q_PROPERTY(QVariantList quickCards READ quickCards NOTIFY rowsChanged)
    // [{value, label, count}] of "Status usaha".
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList planOptions READ planOptions CONSTANT)
    Q_PROPERTY(QVariantList segmentOptions READ segmentOptions CONSTANT)
    // The presets, and "Urutan kolom" while a header's order is in force.
    Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY filterChanged)

    // One map per shown organization (see rowOf).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int total READ total NOTIFY rowsChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY rowsChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY rowsChanged)

    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // "none", "some" or "all" of the shown rows.
    Q_PROPERTY(QString selectionState READ selectionState NOTIFY selectionChanged)
    Q_PROPERTY(bool segmentBusy READ segmentBusy NOTIFY selectionChanged)

    // The organization in the quick view ({} when closed), with its 30-day
    // figures once they arrive.
    Q_PROPERTY(QVariantMap quickView READ quickView NOTIFY quickViewChanged)

public:
    explicit OrganizationsModel(QObject* parent = nullptr);

    QVariantMap search() const { return m_search; }
    void setSearch(const QVariantMap& search);
    QVariantMap filter() const;
    QString query() const;
    QString status() const;
    QString plan() const;
    QString segment() const;
    QString sortKey() const;
    bool sortAscending() const;
    QString sortPreset() const;
    bool filtered() const;

    QVariantList quickCards() const;
    QVariantList statusOptions() const;
    QVariantList planOptions() const;
    QVariantList segmentOptions() const;
    QVariantList sortOptions() const;

    QVariantList rows() const;
    int total() const;
    int shownCount() const { return int(m_shown.size()); }
    QString footerText() const;

    int selectedCount() const { return int(m_selected.size()); }
    QString selectionState() const;
    bool segmentBusy() const { return m_segmentTotal > 0; }

    QVariantMap quickView() const;

    // The list's address after a change of one part of its state.
    Q_INVOKABLE QString addressWithQuery(const QString& text) const;
    Q_INVOKABLE QString addressWithQuickFilter(const QString& card) const;
    Q_INVOKABLE QString addressWithStatus(const QString& status) const;
    Q_INVOKABLE QString addressWith(const QString& field, const QString& value) const;
    Q_INVOKABLE QString addressWithSortPreset(const QString& preset) const;
    Q_INVOKABLE QString addressWithColumnSort(const QString& key) const;
    // Clears the search, every filter and the order.
    Q_INVOKABLE QString resetAddress() const;

    Q_INVOKABLE void toggleSelected(const QString& id);
    // Chooses every shown row, or drops them all when all were chosen.
    Q_INVOKABLE void toggleAllShown();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE bool isSelected(const QString& id) const { return m_selected.contains(id); }

    // Saves the shown rows, or the chosen ones (shown or not), as CSV.
    Q_INVOKABLE void exportShown();
    Q_INVOKABLE void exportSelected();
    // Gives every chosen organization the segment, one after another.
    Q_INVOKABLE void changeSelectedSegment(const QString& segment);

    Q_INVOKABLE void openQuickView(const QString& id);
    Q_INVOKABLE void closeQuickView();

    // The loaded organizations (for tests and the export).
    QJsonArray organizations() const;

signals:
    void filterChanged();
    void rowsChanged();
    void selectionChanged();
    void quickViewChanged();

protected:
    void onUserChanged() override;

private:
    void recompute();
    QVariantMap rowOf(const QJsonObject& org) const;
    QString addressFor(const QVariantMap& filter) const;
    void saveCsv(const QList<QJsonObject>& orgs, bool selection);
    void sendNextSegment();

    QVariantMap m_search;
    QueryObserver m_list;
    QueryObserver m_insights;
    QList<QJsonObject> m_shown;
    QSet<QString> m_selected;
    QString m_quickId;

    // The running segment change: what is left, and its toast.
    QStringList m_segmentQueue;
    QString m_segmentValue;
    int m_segmentTotal = 0;
    int m_segmentDone = 0;
    int m_segmentFailed = 0;
    int m_segmentToast = 0;
};

} // namespace lumora::console
