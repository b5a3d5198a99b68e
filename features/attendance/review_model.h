#pragma once

#include "core/query_observer.h"
#include "ui/common/row_list_model.h"
#include "ui/shell/screen_model.h"

namespace lumora::attendance {

// The records needing review ("/attendance/review", and inside the staff
// screen, which passes its search text): one row per record with the review
// label, the day and the clock-in time in the organization's zone.
class AttendanceReviewModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // Rows: id, name, label, day, time, address.
    Q_PROPERTY(lumora::RowListModel* rows READ rows CONSTANT)
    // Nothing left to show (after the search): emptyText says why.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // "Menampilkan 200 dari 250"; empty when everything is shown.
    Q_PROPERTY(QString showingLine READ showingLine NOTIFY changed)

  public:
    explicit AttendanceReviewModel(QObject* parent = nullptr);

    QString search() const { return m_search; }
    void setSearch(const QString& search);
    RowListModel* rows() const { return m_rows; }
    bool empty() const;
    QString emptyText() const { return m_emptyText; }
    QString showingLine() const { return m_showingLine; }

  signals:
    void searchChanged();
    void changed();

  protected:
    void onUserChanged() override;

  private:
    void update();

    QString m_search;
    QueryObserver m_query;
    RowListModel* m_rows;
    QString m_emptyText;
    QString m_showingLine;
};

} // namespace lumora::attendance
