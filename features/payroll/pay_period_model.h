#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "ui/common/row_list_model.h"

#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

namespace lumora::payroll {

// The "/payroll/{id}" screen: for a payroll manager without `employee`, the
// overview of the period (figures, every line, mark paid and cancel); else
// one line with its breakdown, its day wages, the month bonuses and what
// was counted. The load state is the period's ("Gaji tidak ditemukan." for
// a 404). A line that came without its days is fetched whole, and the
// detail then reads that answer.
class PayPeriodModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString periodId READ periodId WRITE setPeriodId NOTIFY periodIdChanged)
    // The `employee` search value: whose line to show.
    Q_PROPERTY(QString employeeId READ employeeId WRITE setEmployeeId NOTIFY periodIdChanged)

    Q_PROPERTY(bool hasPeriod READ hasPeriod NOTIFY changed)
    Q_PROPERTY(bool overview READ overview NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(bool frozen READ frozen NOTIFY changed)
    Q_PROPERTY(bool canMarkPaid READ canMarkPaid NOTIFY changed)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)
    Q_PROPERTY(bool slipAllowed READ slipAllowed NOTIFY changed)
    // The period as the service sent it (the pay slip reads it).
    Q_PROPERTY(QVariantMap period READ periodMap NOTIFY changed)

    // ---- overview
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY changed)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    // {id, name, address, daysText, days, lineSubtitle, fixedSalary, jobShare,
    // meal, kasbon, net}; zero amounts are null ("–").
    Q_PROPERTY(lumora::RowListModel* lines READ lines CONSTANT)

    // ---- one line
    // `employee` names no line of the period.
    // A manager looking at one employee's line.
    Q_PROPERTY(bool managerLine READ managerLine NOTIFY changed)
    Q_PROPERTY(bool lineMissing READ lineMissing NOTIFY changed)
    Q_PROPERTY(QString lineMissingText READ lineMissingText NOTIFY changed)
    Q_PROPERTY(bool hasLine READ hasLine NOTIFY changed)
    Q_PROPERTY(QVariantMap line READ lineMap NOTIFY changed)
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY changed)
    Q_PROPERTY(QString compensationLabel READ compensationLabel NOTIFY changed)
    Q_PROPERTY(double net READ net NOTIFY changed)
    Q_PROPERTY(bool nothingCounted READ nothingCounted NOTIFY changed)
    Q_PROPERTY(QVariantList breakdown READ breakdown NOTIFY changed)
    // The whole line (days, jobs, attendance, deductions) has arrived.
    Q_PROPERTY(bool fullLoaded READ fullLoaded NOTIFY changed)
    // Still waiting for it (a failed fetch leaves the sections out).
    Q_PROPERTY(bool fullPending READ fullPending NOTIFY changed)
    Q_PROPERTY(bool showsDays READ showsDays NOTIFY changed)
    Q_PROPERTY(bool daysEditable READ daysEditable NOTIFY changed)
    // [{localDate, dateText, statusText, statusTone, note, amount,
    // autoAmount, custom}]
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    Q_PROPERTY(bool showsMonthBonus READ showsMonthBonus NOTIFY changed)
    // {amount, set, note} of each month bonus.
    Q_PROPERTY(QVariantMap transactionBonus READ transactionBonus NOTIFY changed)
    Q_PROPERTY(QVariantMap attendanceBonus READ attendanceBonus NOTIFY changed)
    // [{id, title, dateText, amount}]
    Q_PROPERTY(QVariantList jobs READ jobs NOTIFY changed)
    // [{id, dateText, statusText, mealText}]
    Q_PROPERTY(QVariantList attendance READ attendance NOTIFY changed)
    // [{id, amountText, booked}]
    Q_PROPERTY(QVariantList kasbon READ kasbon NOTIFY changed)

public:
    explicit PayPeriodModel(QObject* parent = nullptr);

    QString periodId() const { return m_periodId; }
    void setPeriodId(const QString& id);
    QString employeeId() const { return m_employeeId; }
    void setEmployeeId(const QString& id);

    bool hasPeriod() const { return !m_period.isEmpty(); }
    bool overview() const;
    QString title() const;
    QString monthTitle() const;
    QString statusLabel() const;
    QString statusTone() const;
    bool frozen() const;
    bool canMarkPaid() const;
    bool canCancel() const;
    bool slipAllowed() const;
    QJsonObject period() const { return m_period; }
    QVariantMap periodMap() const { return m_period.toVariantMap(); }

    QString totalText() const;
    int lineCount() const;
    QString rangeText() const;
    RowListModel* lines() { return &m_lines; }

    bool managerLine() const;
    bool lineMissing() const;
    QString lineMissingText() const;
    bool hasLine() const { return !m_line.isEmpty(); }
    QJsonObject line() const { return m_line; }
    QVariantMap lineMap() const { return m_line.toVariantMap(); }
    QString employeeName() const;
    QString compensationLabel() const;
    double net() const;
    bool nothingCounted() const;
    QVariantList breakdown() const;
    bool fullLoaded() const { return m_fullLoaded; }
    bool fullPending() const;
    bool showsDays() const;
    bool daysEditable() const;
    QVariantList days() const;
    bool showsMonthBonus() const;
    QVariantMap transactionBonus() const;
    QVariantMap attendanceBonus() const;
    QVariantList jobs() const;
    QVariantList attendance() const;
    QVariantList kasbon() const;

signals:
    void periodIdChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void watch();
    void update();
    QString status() const;
    QJsonArray periodLines() const;
    QString lineEmployeeId() const;

    QString m_periodId;
    QString m_employeeId;
    QueryObserver m_query;
    QueryObserver m_full;
    RowListModel m_lines;
    QJsonObject m_period;
    QJsonObject m_line;
    bool m_fullLoaded = false;
};

} // namespace lumora::payroll
