#pragma once

#include "ui/shell/screen_model.h"

#include <QString>

namespace lumora {
class MutationRunner;
}

namespace lumora::cash_advances {

// The changes a screen makes to advances. One instance per screen is that
// screen's single guard: while any action runs, no other is sent. Every
// action declares its invalidations (the advance, every list and the
// payroll family) and ends in a toast (the success text, the service's
// message, or the action's fallback).
class AdvanceActions : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The action being sent ("approve", "reject", ...); empty when idle.
    Q_PROPERTY(QString running READ running NOTIFY busyChanged)

public:
    explicit AdvanceActions(QObject* parent = nullptr);

    bool busy() const;
    QString running() const { return m_running; }

    // Each returns whether a request was sent; false while another runs or
    // when a client check failed (that failure is reported like a refusal).
    Q_INVOKABLE bool approve(const QString& advanceId);
    Q_INVOKABLE bool reject(const QString& advanceId, const QString& reason);
    Q_INVOKABLE bool cancel(const QString& advanceId, const QString& reason);
    Q_INVOKABLE bool disburse(const QString& advanceId);
    Q_INVOKABLE bool recordPayment(const QString& advanceId, const QString& amountText,
                                   const QString& note);
    // Spread over the employee's advances by the service, oldest first.
    Q_INVOKABLE bool payAll(const QString& advanceId, const QString& employeeId,
                            const QString& amountText, const QString& note);

    // "Simpan" of the payment dialogs waits for an amount of at least 1.
    Q_INVOKABLE bool isPaymentAmountValid(const QString& amountText) const;
    Q_INVOKABLE bool isReasonValid(const QString& reason) const;

signals:
    void busyChanged();
    void succeeded(const QString& action, const QString& advanceId);
    void failed(const QString& action, const QString& text);

private:
    struct Texts
    {
        QString success;
        QString failure;
    };
    static Texts textsFor(const QString& action);

    bool send(const QString& action, const QString& advanceId, const QString& path,
              const QJsonObject& body);
    bool sendPayment(const QString& action, const QString& advanceId, const QString& path,
                     const QString& amountText, const QString& note);
    void report(const QString& action, const QString& text);

    MutationRunner* m_runner;
    QString m_running;  // while the latch is closed
    QString m_action;   // the last one sent
    QString m_advanceId;
};

} // namespace lumora::cash_advances
