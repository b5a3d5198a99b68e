#pragma once

#include "ui/shell/screen_model.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::payroll {

// The changes of a period screen. Day wages, mark paid and cancel share one
// busy latch (a press while one runs is ignored); the two month-bonus
// sheets have their own, so a sheet can hold its buttons while it waits.
// Every change refreshes the period, then the pay family and the reports,
// then the advances.
class PeriodActions : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool bonusBusy READ bonusBusy NOTIFY busyChanged)
    // The action being sent ("markPaid", "cancel", "day"); empty when idle.
    Q_PROPERTY(QString running READ running NOTIFY busyChanged)

public:
    explicit PeriodActions(QObject* parent = nullptr);

    bool busy() const;
    bool bonusBusy() const;
    QString running() const { return m_running; }

    Q_INVOKABLE bool markPaid(const QString& periodId);
    Q_INVOKABLE bool cancel(const QString& periodId);

    // mode "auto" or "custom"; day as the line's day entry.
    Q_INVOKABLE bool canSaveDay(const QString& mode, const QVariantMap& day, const QString& amountText) const;
    Q_INVOKABLE bool saveDay(const QString& periodId, const QString& employeeId, const QString& mode,
                             const QVariantMap& day, const QString& amountText, const QString& note);

    // kind "transaction" or "attendance".
    Q_INVOKABLE bool saveBonus(const QString& kind, const QString& periodId, const QString& employeeId,
                               const QString& amountText, const QString& note);
    Q_INVOKABLE bool resetBonus(const QString& kind, const QString& periodId, const QString& employeeId);

signals:
    void busyChanged();
    void succeeded(const QString& action);
    void failed(const QString& action, const QString& text);

private:
    bool send(MutationRunner* runner, const QString& action, const QString& method, const QString& path,
              const QString& periodId, const QJsonObject& body, const QString& success,
              const QString& failure);
    void connectRunner(MutationRunner* runner);

    MutationRunner* m_runner;
    MutationRunner* m_bonusRunner;
    QString m_running;
    QHash<MutationRunner*, QString> m_actions; // the last action each latch sent
};

} // namespace lumora::payroll
