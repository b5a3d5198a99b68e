#pragma once

#include "ui/shell/screen_model.h"

#include "core/amount.h"
#include "core/query_observer.h"
#include "ui/common/row_list_model.h"

#include <QJsonObject>
#include <QVariantList>

namespace lumora::jobs {

// The "/jobs" list: the chips with the number of jobs waiting for the
// cashier, the chosen chip's jobs in day groups, the staff table's searched
// rows, and the viewer's own share of this month. While another chip loads,
// the rows of the one shown before stay; an answer with an amount that
// breaks the money rules fails the screen like a failed load.
class JobsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // false: fetches nothing (a screen that shows the list only in some
    // layouts).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool staffView READ staffView NOTIFY viewerChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY viewerChanged)
    // The table's "Terima"/"Tolak" column.
    Q_PROPERTY(bool showsDecisions READ showsDecisions NOTIFY viewerChanged)

    // A chip key ("in_progress", "accepted", "completed", "all").
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // [{value, label, count}]; count only on "Menunggu kasir".
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY listChanged)

    // An answer is shown (false until the first one arrived).
    Q_PROPERTY(bool ready READ ready NOTIFY dataChanged)
    // Every row of the answer shown, in day groups.
    Q_PROPERTY(lumora::RowListModel* rows READ rows CONSTANT)
    // The rows the search passes (the staff table).
    Q_PROPERTY(lumora::RowListModel* tableRows READ tableRows CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    Q_PROPERTY(QString tableEmptyText READ tableEmptyText NOTIFY listChanged)
    // "Catat pekerjaan" under an empty "Semua".
    Q_PROPERTY(bool offersCreateWhenEmpty READ offersCreateWhenEmpty NOTIFY listChanged)
    // The first row's job, shown by the wide split layout when none is chosen.
    Q_PROPERTY(QString firstJobId READ firstJobId NOTIFY dataChanged)

    // "Bagian kamu bulan ini": hidden until the own pay answers with a share.
    Q_PROPERTY(bool showsMonthShare READ showsMonthShare NOTIFY monthShareChanged)
    Q_PROPERTY(double monthShare READ monthShare NOTIFY monthShareChanged)

public:
    explicit JobsModel(QObject* parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    bool staffView() const;
    bool canCreate() const;
    bool showsDecisions() const;

    QString filter() const { return m_filter; }
    void setFilter(const QString& filter);
    QVariantList chips() const;
    QString search() const { return m_search; }
    void setSearch(const QString& search);

    bool ready() const { return m_ready; }
    RowListModel* rows() { return &m_rows; }
    RowListModel* tableRows() { return &m_tableRows; }
    QString emptyText() const;
    QString tableEmptyText() const;
    bool offersCreateWhenEmpty() const;
    QString firstJobId() const;

    bool showsMonthShare() const { return m_monthShare.has_value(); }
    double monthShare() const { return double(m_monthShare.value_or(0)); }

signals:
    void activeChanged();
    void viewerChanged();
    void filterChanged();
    void chipsChanged();
    void listChanged();
    void dataChanged();
    void monthShareChanged();

protected:
    void onUserChanged() override;

private:
    void watch();
    void take();
    void rebuild();
    void takeMonthShare();

    QueryObserver m_list;
    QueryObserver m_waiting; // the in_progress list, for the chip's count
    QueryObserver m_ownPay;
    QStringList m_wantedKey; // the chosen chip's; the observer moves to it in steps
    bool m_active = true;
    QString m_filter;
    QString m_shownFilter; // the chip of m_answer
    QString m_search;
    QJsonObject m_answer; // the last good answer shown
    bool m_ready = false;
    int m_waitingCount = -1;
    std::optional<Amount> m_monthShare;
    RowListModel m_rows;
    RowListModel m_tableRows;
    QVariantList m_listState; // search and texts last announced
};

} // namespace lumora::jobs
