#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

namespace lumora::transactions {

// The "/transaksi/{id}" screen: the transaction (or, while it loads, its row
// from a cached list, shown without actions), its detail lines, and whether
// the viewer may edit or void it. The load state is the transaction's
// ("Transaksi tidak ditemukan." for a 404).
class TransactionModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString transactionId READ transactionId WRITE setTransactionId NOTIFY transactionIdChanged)

    Q_PROPERTY(bool placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(bool hasTransaction READ hasTransaction NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(double amount READ amount NOTIFY changed)
    Q_PROPERTY(bool voided READ voided NOTIFY changed)
    // [{label, value}] in the order shown.
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canVoid READ canVoid NOTIFY changed)
    // What the edit sheet opens with: {paymentType, amountText, note}.
    Q_PROPERTY(QVariantMap editStart READ editStart NOTIFY changed)
    // The stored record, as the edit compares against it.
    Q_PROPERTY(QVariantMap transaction READ transaction NOTIFY changed)

public:
    explicit TransactionModel(QObject* parent = nullptr);

    QString transactionId() const { return m_id; }
    void setTransactionId(const QString& id);

    bool placeholder() const { return m_query.isPlaceholder(); }
    bool hasTransaction() const { return !m_transaction.isEmpty(); }
    QString number() const;
    QString statusLabel() const;
    QString statusTone() const;
    double amount() const;
    bool voided() const;
    QVariantList details() const;
    bool canEdit() const;
    bool canVoid() const;
    QVariantMap editStart() const;
    QVariantMap transaction() const { return m_transaction.toVariantMap(); }

signals:
    void transactionIdChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void watch();
    void update();

    QString m_id;
    QueryObserver m_query;
    QJsonObject m_transaction;
};

} // namespace lumora::transactions
