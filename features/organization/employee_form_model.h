#pragma once

#include "features/organization/employee_rules.h"
#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::organization {

// The "Tambah karyawan" and "Ubah karyawan" dialogs: the draft as typed,
// the choices the dialog offers, and saving with one press at a time.
// Fields are set by name (setField("salary", "100.000")); job-rate rows by
// index.
class EmployeeFormModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(QString title READ title NOTIFY formChanged)

    Q_PROPERTY(QString displayName READ displayName NOTIFY formChanged)
    Q_PROPERTY(QString email READ email NOTIFY formChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY formChanged)
    Q_PROPERTY(QString employeeCode READ employeeCode NOTIFY formChanged)
    Q_PROPERTY(QString branchId READ branchId NOTIFY formChanged)
    Q_PROPERTY(QString roleId READ roleId NOTIFY formChanged)
    Q_PROPERTY(QString hiredOn READ hiredOn NOTIFY formChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY formChanged)
    Q_PROPERTY(bool attendanceRequired READ attendanceRequired NOTIFY formChanged)
    Q_PROPERTY(QString mealAllowance READ mealAllowance NOTIFY formChanged)
    Q_PROPERTY(QString compType READ compType NOTIFY formChanged)
    Q_PROPERTY(QString salary READ salary NOTIFY formChanged)
    Q_PROPERTY(QString share READ share NOTIFY formChanged)
    Q_PROPERTY(QString effectiveFrom READ effectiveFrom NOTIFY formChanged)
    // [{key, name, percent}]
    Q_PROPERTY(QVariantList jobRates READ jobRates NOTIFY formChanged)
    // One key per job-rate row; changes only when a row comes or goes, so
    // the rows being typed into stay where they are.
    Q_PROPERTY(QStringList rateKeys READ rateKeys NOTIFY ratesChanged)
    Q_PROPERTY(bool canAddRate READ canAddRate NOTIFY formChanged)
    // Why the job rates keep "Simpan" disabled (a reserved or repeated
    // name, a share out of range); empty when they read.
    Q_PROPERTY(QString rateError READ rateError NOTIFY formChanged)

    Q_PROPERTY(QVariantList roleChoices READ roleChoices NOTIFY formChanged)
    Q_PROPERTY(QVariantList branchChoices READ branchChoices NOTIFY formChanged)
    Q_PROPERTY(bool upcomingScheme READ upcomingScheme NOTIFY formChanged)

    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit EmployeeFormModel(QObject* parent = nullptr);

    bool editing() const { return m_editing; }
    QString title() const;
    QString displayName() const { return m_draft.displayName; }
    QString email() const { return m_draft.email; }
    QString phone() const { return m_draft.phone; }
    QString employeeCode() const { return m_draft.employeeCode; }
    QString branchId() const { return m_draft.branchId; }
    QString roleId() const { return m_draft.roleId; }
    QString hiredOn() const { return m_draft.hiredOn; }
    QString notes() const { return m_draft.notes; }
    bool attendanceRequired() const { return m_draft.attendanceRequired; }
    QString mealAllowance() const { return m_draft.mealAllowance; }
    QString compType() const { return m_draft.compType; }
    QString salary() const { return m_draft.salary; }
    QString share() const { return m_draft.share; }
    QString effectiveFrom() const { return m_draft.effectiveFrom; }
    QVariantList jobRates() const;
    bool canAddRate() const { return m_draft.jobRates.size() < kMaxJobRates; }
    QString rateError() const;
    QStringList rateKeys() const;
    // A row's "name" or "percent" as typed.
    Q_INVOKABLE QString rateValue(int index, const QString& name) const;
    QVariantList roleChoices() const;
    QVariantList branchChoices() const;
    bool upcomingScheme() const;
    bool canSave() const;
    bool busy() const;

    const EmployeeDraft& draft() const { return m_draft; }

    // A fresh draft with the create defaults (roles and branches from the
    // team list answer).
    Q_INVOKABLE void startCreate();
    // A draft made from the employee; detail: his detail answer.
    void startEdit(const QJsonObject& detail);
    Q_INVOKABLE void startEditFrom(const QVariantMap& detail);

    Q_INVOKABLE void setField(const QString& name, const QVariant& value);
    Q_INVOKABLE void addRate();
    Q_INVOKABLE void removeRate(int index);
    Q_INVOKABLE void setRate(int index, const QString& name, const QString& value);

    // Checks, then sends; false when nothing was sent (the check's message
    // is toasted).
    Q_INVOKABLE bool save();

signals:
    void formChanged();
    void ratesChanged();
    void busyChanged();
    // Create: the new employee's address; edit: empty.
    void saved(const QString& address);

protected:
    void onUserChanged() override;

private:
    QJsonArray roles() const;
    QJsonArray branches() const;

    QueryObserver m_list;
    MutationRunner* m_runner;
    bool m_editing = false;
    bool m_effectiveTouched = false;
    int m_rateSerial = 0;
    EmployeeDraft m_draft;
    QJsonObject m_detail; // edit: the answer the draft came from
};

} // namespace lumora::organization
