#pragma once

#include "core/query_observer.h"
#include "ui/shell/screen_model.h"

namespace lumora::home {

// The month card of the owner's home: "Ongkos kerja" from the month's jobs
// report and "Transaksi kasir" from the month's till summary, each row with
// its own failure text.
class MonthSummaryModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // The home date; the month is that of today in the organization's zone.
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool jobsShown READ jobsShown NOTIFY changed)
    Q_PROPERTY(bool jobsReady READ jobsReady NOTIFY changed)
    Q_PROPERTY(QString jobsSubtitle READ jobsSubtitle NOTIFY changed)
    Q_PROPERTY(QString jobsAmount READ jobsAmount NOTIFY changed)
    Q_PROPERTY(QString employeeShare READ employeeShare NOTIFY changed)
    Q_PROPERTY(QString companyShare READ companyShare NOTIFY changed)
    Q_PROPERTY(bool tillShown READ tillShown NOTIFY changed)
    Q_PROPERTY(bool tillReady READ tillReady NOTIFY changed)
    Q_PROPERTY(QString tillSubtitle READ tillSubtitle NOTIFY changed)
    Q_PROPERTY(QString tillAmount READ tillAmount NOTIFY changed)

public:
    explicit MonthSummaryModel(QObject* parent = nullptr);

    QString date() const { return m_date; }
    void setDate(const QString& date);

    QString title() const;
    bool jobsShown() const;
    bool jobsReady() const { return m_jobsReady; }
    QString jobsSubtitle() const { return m_jobsSubtitle; }
    QString jobsAmount() const { return m_jobsAmount; }
    QString employeeShare() const { return m_employeeShare; }
    QString companyShare() const { return m_companyShare; }
    bool tillShown() const;
    bool tillReady() const { return m_tillReady; }
    QString tillSubtitle() const { return m_tillSubtitle; }
    QString tillAmount() const { return m_tillAmount; }

signals:
    void dateChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void watch();
    void rebuild();

    QString m_date;
    QueryObserver m_report;
    QueryObserver m_till;
    bool m_jobsReady = false;
    QString m_jobsSubtitle;
    QString m_jobsAmount;
    QString m_employeeShare;
    QString m_companyShare;
    bool m_tillReady = false;
    QString m_tillSubtitle;
    QString m_tillAmount;
};

} // namespace lumora::home
