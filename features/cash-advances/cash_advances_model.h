#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "core/record_reader.h"
#include "ui/common/row_list_model.h"

#include <QVariantList>

namespace lumora::cash_advances {

// The "/kasbon" screen: the staff view (tiles, filters, search, a table with
// approve, reject and disburse) or the own view (balance and own rows).
// Rows are the list's advances, newest first (see AdvanceRow for what each
// carries); a refetch updates only the rows that changed. An answer with an
// amount that breaks the money rules fails the screen like a failed load.
class CashAdvancesModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool staffView READ staffView NOTIFY viewerChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY viewerChanged)
    // The add action's label in the header of the staff table, and in the
    // other layouts.
    Q_PROPERTY(QString headerAddLabel READ headerAddLabel NOTIFY viewerChanged)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY viewerChanged)
    Q_PROPERTY(bool showsActionsColumn READ showsActionsColumn NOTIFY viewerChanged)

    Q_PROPERTY(double outstandingTotal READ outstandingTotal NOTIFY dataChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY dataChanged)
    // -1 while the counts are not loaded.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY dataChanged)

    // "pending", "active", "paid" or "all". Until the user picks one it
    // follows the counts (pending while there is something to decide).
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY listChanged)
    // [{value, label, count?}] for the "Saring kasbon" switch.
    Q_PROPERTY(QVariantList filterOptions READ filterOptions NOTIFY listChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY listChanged)
    Q_PROPERTY(lumora::RowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)

public:
    explicit CashAdvancesModel(QObject* parent = nullptr);

    bool staffView() const;
    bool canCreate() const;
    QString headerAddLabel() const;
    QString addLabel() const;
    bool showsActionsColumn() const;

    double outstandingTotal() const;
    int activeCount() const;
    int pendingCount() const;

    QString filter() const;
    void setFilter(const QString& filter);
    QVariantList filterOptions() const;
    QString search() const { return m_search; }
    void setSearch(const QString& search);
    RowListModel* rows() { return &m_rows; }
    QString emptyText() const;

signals:
    void viewerChanged();
    void dataChanged();
    // The filter, its options, the search or the empty text changed.
    void listChanged();

protected:
    void onUserChanged() override;

private:
    QJsonObject answer() const;
    QJsonValue counts() const;
    void rebuild();

    QueryObserver m_query;
    std::optional<QString> m_chosenFilter;
    QString m_search;
    RowListModel m_rows;
    QVariantList m_listState; // filter, options and empty text last announced
};

} // namespace lumora::cash_advances
