#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "ui/common/row_list_model.h"

#include <QJsonObject>
#include <QVariantList>

namespace lumora::transactions {

// The "/transaksi" list: the period's summary, its transactions in date
// groups (the rail lists) and, filtered and searched, in the owner's table.
// While another period loads, the rows and figures of the one shown before
// stay; an answer without a summary, or with an amount that breaks the money
// rules, fails the screen like a failed load.
class TransactionsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // false: fetches nothing (a screen that shows the list only in some
    // layouts).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // "kasir" (the till view) or "team" (the owner's view).
    Q_PROPERTY(QString layoutKind READ layoutKind NOTIFY viewerChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY viewerChanged)
    Q_PROPERTY(QString noAccessMessage READ noAccessMessage CONSTANT)

    // "today", "week", "month" or "lastMonth"; "today" when the screen opens.
    Q_PROPERTY(QString period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY periodChanged)
    Q_PROPERTY(QVariantList periodOptions READ periodOptions CONSTANT)

    // "all", "cash", "non_cash", "deposit" or "voided" (the owner's table).
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY listChanged)
    Q_PROPERTY(QVariantList filterOptions READ filterOptions CONSTANT)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY listChanged)

    // Figures of the answer shown (false until one arrived).
    Q_PROPERTY(bool ready READ ready NOTIFY dataChanged)
    Q_PROPERTY(double total READ total NOTIFY dataChanged)
    Q_PROPERTY(double cashTotal READ cashTotal NOTIFY dataChanged)
    Q_PROPERTY(double nonCashTotal READ nonCashTotal NOTIFY dataChanged)
    Q_PROPERTY(double depositTotal READ depositTotal NOTIFY dataChanged)
    Q_PROPERTY(int count READ count NOTIFY dataChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY dataChanged)
    // The label of the period whose answer is shown.
    Q_PROPERTY(QString shownPeriodLabel READ shownPeriodLabel NOTIFY dataChanged)
    Q_PROPERTY(bool capped READ capped NOTIFY dataChanged)
    Q_PROPERTY(QString cappedNote READ cappedNote NOTIFY dataChanged)
    // Day labels head the rail groups except on "today".
    Q_PROPERTY(bool showsGroupLabels READ showsGroupLabels NOTIFY dataChanged)

    // Every row of the answer, in its order, with the date groups.
    Q_PROPERTY(lumora::RowListModel* rows READ rows CONSTANT)
    // The rows the owner's filter and search pass.
    Q_PROPERTY(lumora::RowListModel* tableRows READ tableRows CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)

public:
    explicit TransactionsModel(QObject* parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    QString layoutKind() const;
    bool canCreate() const;
    QString noAccessMessage() const;

    QString period() const;
    void setPeriod(const QString& period);
    QString periodLabel() const;
    QVariantList periodOptions() const;

    QString filter() const;
    void setFilter(const QString& filter);
    QVariantList filterOptions() const;
    QString search() const { return m_search; }
    void setSearch(const QString& search);

    bool ready() const { return m_ready; }
    double total() const;
    double cashTotal() const;
    double nonCashTotal() const;
    double depositTotal() const;
    int count() const;
    QString countText() const;
    QString shownPeriodLabel() const;
    bool capped() const;
    QString cappedNote() const;
    bool showsGroupLabels() const;

    RowListModel* rows() { return &m_rows; }
    RowListModel* tableRows() { return &m_tableRows; }
    QString emptyText() const;

    // The round plus of the rail list's header.
    Q_INVOKABLE bool showsCreateLink(bool split) const;

signals:
    void activeChanged();
    void viewerChanged();
    void periodChanged();
    void dataChanged();
    // The filter, the search or the empty text changed.
    void listChanged();

protected:
    void onUserChanged() override;

private:
    void watch();
    void take();
    void rebuild();

    QueryObserver m_query;
    QStringList m_wantedKey; // the current period's; the observer moves to it in steps
    bool m_active = true;
    int m_period = 0;      // index into periods()
    int m_shownPeriod = 0; // the period of m_answer
    int m_filter = 0;      // index into filters()
    QString m_search;
    QJsonObject m_answer;  // the last good answer shown
    bool m_ready = false;
    RowListModel m_rows;
    RowListModel m_tableRows;
    QVariantList m_listState; // filter, search and empty text last announced
};

} // namespace lumora::transactions
