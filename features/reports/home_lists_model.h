#pragma once

#include "core/query_observer.h"
#include "ui/common/row_list_model.h"
#include "ui/shell/screen_model.h"

namespace lumora::home {

// The employee's own lists on the home screen: "Riwayat absen" (his latest
// seven records) or "Pekerjaan hari ini" (up to five jobs of the home date).
// One list per model, so each fails alone.
class HomeListsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // "history" or "jobs".
    Q_PROPERTY(QString list READ list WRITE setList NOTIFY inputsChanged)
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY inputsChanged)
    // The rail puts drafts and jobs waiting for a cashier first.
    Q_PROPERTY(bool rail READ rail WRITE setRail NOTIFY inputsChanged)

    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    // history: [key, day, clockIn, clockOut, status, tone, address]
    // jobs: [key, title, subtitle, amount, status, tone, address]
    Q_PROPERTY(lumora::RowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool canRecordJob READ canRecordJob NOTIFY changed)

public:
    explicit HomeListsModel(QObject* parent = nullptr);

    QString list() const { return m_list; }
    void setList(const QString& list);
    QString date() const { return m_date; }
    void setDate(const QString& date);
    bool rail() const { return m_rail; }
    void setRail(bool rail);

    bool ready() const { return m_query.hasData() && !m_query.isPlaceholder(); }
    RowListModel* rows() { return &m_rows; }
    bool canRecordJob() const;

signals:
    void inputsChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void watch();
    void rebuild();

    QueryObserver m_query;
    QString m_list;
    QString m_date;
    bool m_rail = false;
    RowListModel m_rows;
};

} // namespace lumora::home
