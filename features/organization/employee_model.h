#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>
#include <QVariantMap>

namespace lumora::organization {

// "/employees/{id}", and the pane beside the team list: the person, today's
// attendance, his data, the pay scheme with its history and his login.
// While the detail loads, the cached list row stands in. A read-only pane
// offers no action.
class EmployeeModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString employeeId READ employeeId WRITE setEmployeeId NOTIFY employeeIdChanged)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY changed)

    Q_PROPERTY(bool hasEmployee READ hasEmployee NOTIFY changed)
    Q_PROPERTY(bool complete READ complete NOTIFY changed) // the detail, not the list row
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString avatarVersion READ avatarVersion NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    // [{label, value}]: "Peran", "Cabang", "Tanggal masuk", …
    Q_PROPERTY(QVariantList dataRows READ dataRows NOTIFY changed)

    Q_PROPERTY(bool hasScheme READ hasScheme NOTIFY changed)
    Q_PROPERTY(QString schemeType READ schemeType NOTIFY changed) // "Belum diatur" without one
    // [{label, value}]: "Jenis", then "Gaji harian", "Bagian karyawan", "Berlaku".
    Q_PROPERTY(QVariantList schemeRows READ schemeRows NOTIFY changed)
    Q_PROPERTY(QString schemeSince READ schemeSince NOTIFY changed) // "Berlaku sejak 1 Januari 2026"
    Q_PROPERTY(QVariantList jobRates READ jobRates NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)

    Q_PROPERTY(bool hasLogin READ hasLogin NOTIFY changed)
    Q_PROPERTY(QString loginEmail READ loginEmail NOTIFY changed)

    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canDisable READ canDisable NOTIFY changed)
    Q_PROPERTY(bool canEnable READ canEnable NOTIFY changed)
    Q_PROPERTY(bool canCreateLogin READ canCreateLogin NOTIFY changed)
    Q_PROPERTY(bool canDeleteLogin READ canDeleteLogin NOTIFY changed)

    // Today's tiles.
    Q_PROPERTY(bool showsToday READ showsToday NOTIFY changed)
    Q_PROPERTY(QString clockIn READ clockIn NOTIFY changed)
    Q_PROPERTY(QString clockInPill READ clockInPill NOTIFY changed)
    Q_PROPERTY(QString clockInTone READ clockInTone NOTIFY changed)
    Q_PROPERTY(QString clockOut READ clockOut NOTIFY changed)
    Q_PROPERTY(QString workHours READ workHours NOTIFY changed) // "" without branch rights or windows
    Q_PROPERTY(QString todayAddress READ todayAddress NOTIFY changed)
    Q_PROPERTY(bool showsOutstanding READ showsOutstanding NOTIFY changed)
    Q_PROPERTY(double outstanding READ outstanding NOTIFY changed)

    // The month summary (wide layouts).
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(bool showsMonthReport READ showsMonthReport NOTIFY changed)

    // What the dialogs start from.
    Q_PROPERTY(QVariantMap employee READ employee NOTIFY changed)

public:
    explicit EmployeeModel(QObject* parent = nullptr);

    QString employeeId() const { return m_employeeId; }
    void setEmployeeId(const QString& id);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    bool hasEmployee() const { return !m_employee.isEmpty(); }
    bool complete() const;
    QString name() const;
    QString avatarVersion() const;
    QString headerLine() const;
    QString statusLabel() const;
    QString statusTone() const;
    bool active() const;
    QVariantList dataRows() const;
    bool hasScheme() const;
    QString schemeType() const;
    QVariantList schemeRows() const;
    QString schemeSince() const;
    QVariantList jobRates() const;
    QVariantList history() const;
    bool hasLogin() const;
    QString loginEmail() const;
    bool canEdit() const;
    bool canDisable() const;
    bool canEnable() const;
    bool canCreateLogin() const;
    bool canDeleteLogin() const;
    bool showsToday() const;
    QString clockIn() const;
    QString clockInPill() const;
    QString clockInTone() const;
    QString clockOut() const;
    QString workHours() const;
    QString todayAddress() const;
    bool showsOutstanding() const;
    double outstanding() const;
    QString monthTitle() const;
    bool showsMonthReport() const;
    QVariantMap employee() const { return m_employee.toVariantMap(); }

    // The detail answer (employee, history, today, roles, branches) for the
    // edit dialog; empty while only the list row stands in.
    Q_INVOKABLE QVariantMap detail() const { return detailAnswer().toVariantMap(); }

    QJsonObject employeeJson() const { return m_employee; }
    QJsonObject detailAnswer() const;

signals:
    void employeeIdChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void watch();
    void update();
    QJsonObject todayRecord() const;
    QString today() const;

    QString m_employeeId;
    bool m_readOnly = false;
    QueryObserver m_detail;
    QueryObserver m_records;
    QueryObserver m_outstanding;
    QueryObserver m_branches;
    QJsonObject m_employee;
};

} // namespace lumora::organization
