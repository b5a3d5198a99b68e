#pragma once

#include "core/query_observer.h"
#include "ui/common/row_list_model.h"
#include "ui/shell/screen_model.h"

namespace lumora::home {

// Today's team on the home screen: the counts of the tiles and the board
// (staff who need not clock in left out), who has not clocked in yet, and
// today's records for the supervisor's table. Ready once the records and,
// with the employees module, the employee list have come.
class TeamTodayModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // The home date the records are of.
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString presentText READ presentText NOTIFY changed)
    Q_PROPERTY(int late READ late NOTIFY changed)
    Q_PROPERTY(int notYet READ notYet NOTIFY changed)
    // [key, name, branch, initials, address]
    Q_PROPERTY(lumora::RowListModel* notYetRows READ notYetRows CONSTANT)
    // [key, name, branch, clockIn, status, tone, address]
    Q_PROPERTY(lumora::RowListModel* records READ records CONSTANT)

public:
    explicit TeamTodayModel(QObject* parent = nullptr);

    QString date() const { return m_date; }
    void setDate(const QString& date);
    bool ready() const { return m_ready; }
    QString presentText() const { return m_presentText; }
    int late() const { return m_late; }
    int notYet() const { return m_notYet; }
    RowListModel* notYetRows() { return &m_notYetRows; }
    RowListModel* records() { return &m_records; }

signals:
    void dateChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void watch();
    void rebuild();
    bool withEmployees() const;

    QString m_date;
    QueryObserver m_recordsQuery;
    QueryObserver m_employees;
    bool m_ready = false;
    QString m_presentText;
    int m_late = 0;
    int m_notYet = 0;
    RowListModel m_notYetRows;
    RowListModel m_records;
};

} // namespace lumora::home
