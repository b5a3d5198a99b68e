#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "features/payroll/payroll_rules.h"
#include "ui/common/row_list_model.h"

#include <QStringList>
#include <QVariantList>

namespace lumora {
class MutationRunner;
}

namespace lumora::payroll {

// The "/payroll/bonus" screen: the attendance-bonus rule as a form, and a
// fixed bonus per employee. The form takes the rule's values whenever the
// rule arrives or changes; the rule and the per-employee amounts each have
// their own latch. Saving refreshes the rule and every open period's
// figures.
class BonusRulesModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY formChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY formChanged)
    Q_PROPERTY(QString minPresentText READ minPresentText WRITE setMinPresentText NOTIFY formChanged)
    Q_PROPERTY(QString absentLimitText READ absentLimitText WRITE setAbsentLimitText NOTIFY formChanged)
    Q_PROPERTY(QStringList presentStatuses READ presentStatuses NOTIFY formChanged)
    Q_PROPERTY(QStringList absentStatuses READ absentStatuses NOTIFY formChanged)
    // [{value, label}] of the eight statuses, in the order offered.
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    // "Hari kerja yang sudah lewat tanpa absen ikut dihitung alpa."
    Q_PROPERTY(bool showsMissingCaption READ showsMissingCaption NOTIFY formChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(bool employeeSaving READ employeeSaving NOTIFY busyChanged)
    // {id, name, storedText}: storedText is what the field starts with.
    Q_PROPERTY(lumora::RowListModel* employees READ employees CONSTANT)

public:
    explicit BonusRulesModel(QObject* parent = nullptr);

    bool enabled() const { return m_form.enabled; }
    void setEnabled(bool on);
    QString amountText() const { return m_form.amountText; }
    void setAmountText(const QString& text);
    QString minPresentText() const { return m_form.minPresentText; }
    void setMinPresentText(const QString& text);
    QString absentLimitText() const { return m_form.absentLimitText; }
    void setAbsentLimitText(const QString& text);
    QStringList presentStatuses() const { return m_form.presentStatuses; }
    QStringList absentStatuses() const { return m_form.absentStatuses; }
    QVariantList statusOptions() const;
    bool showsMissingCaption() const;
    bool saving() const;
    bool employeeSaving() const;
    RowListModel* employees() { return &m_employees; }

    // group: "present" or "absent".
    Q_INVOKABLE void toggleStatus(const QString& group, const QString& status);
    Q_INVOKABLE bool save();
    Q_INVOKABLE bool saveEmployee(const QString& employeeId, const QString& text);

signals:
    void formChanged();
    void busyChanged();
    void saved();
    void employeeSaved(const QString& employeeId);

protected:
    void onUserChanged() override;

private:
    void update();
    bool send(MutationRunner* runner, const QString& path, const QJsonObject& body, const QString& success);

    QueryObserver m_query;
    RowListModel m_employees;
    MutationRunner* m_ruleRunner;
    MutationRunner* m_employeeRunner;
    BonusForm m_form;
    QJsonObject m_appliedRule;
    QString m_savingEmployee;
};

} // namespace lumora::payroll
