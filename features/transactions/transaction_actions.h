#pragma once

#include "ui/shell/screen_model.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::transactions {

// Editing and voiding a transaction. One instance per screen is its single
// guard: while an edit or a void runs, neither is sent again. Both invalidate
// the transaction, every transaction entry and the reports, and end in a
// toast (the success text, the service's message, or the action's fallback).
class TransactionActions : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // "edit" or "void" while it runs; empty when idle.
    Q_PROPERTY(QString running READ running NOTIFY busyChanged)
    Q_PROPERTY(QString amountMessage READ amountMessage CONSTANT)
    // [{value, label}] of "Jenis pembayaran".
    Q_PROPERTY(QVariantList paymentChoices READ paymentChoices CONSTANT)

public:
    explicit TransactionActions(QObject* parent = nullptr);

    bool busy() const;
    QString running() const { return m_running; }
    QString amountMessage() const;
    QVariantList paymentChoices() const;

    // stored: the transaction as the detail holds it. Returns whether a
    // request was sent; a failed client check is reported like a refusal.
    Q_INVOKABLE bool edit(const QVariantMap& stored, const QString& paymentType,
                          const QString& amountText, const QString& note);
    Q_INVOKABLE bool voidTransaction(const QString& transactionId, const QString& reason);

    // Not blank and not a whole number of rupiah of at least 1.
    Q_INVOKABLE bool isAmountInvalid(const QString& amountText) const;
    Q_INVOKABLE bool isReasonValid(const QString& reason) const;

signals:
    void busyChanged();
    void succeeded(const QString& action);
    void failed(const QString& action, const QString& text);

private:
    bool send(const QString& action, const QString& method, const QString& path,
              const QString& transactionId, const QJsonObject& body);
    void report(const QString& action, const QString& text);

    MutationRunner* m_runner;
    QString m_running; // while the latch is closed
    QString m_action;  // the last one sent
};

} // namespace lumora::transactions
