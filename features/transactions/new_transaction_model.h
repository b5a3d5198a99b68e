#pragma once

#include "ui/shell/screen_model.h"

#include <QMetaObject>
#include <QVariantList>

namespace lumora {
class MutationRunner;
}

namespace lumora::transactions {

// The new-transaction form: payment type, amount and note, the business date
// it will carry (shown only), and sending with one press at a time. On the
// "/transaksi/new" page a recorded transaction replaces the screen; the
// embedded and card forms clear themselves and stay (`stays`).
class NewTransactionModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool mayCreate READ mayCreate NOTIFY viewerChanged)
    Q_PROPERTY(QString noAccessMessage READ noAccessMessage CONSTANT)
    Q_PROPERTY(QVariantList paymentChoices READ paymentChoices CONSTANT)
    Q_PROPERTY(QString amountMessage READ amountMessage CONSTANT)
    Q_PROPERTY(bool stays READ stays WRITE setStays NOTIFY staysChanged)

    Q_PROPERTY(QString paymentType READ paymentType WRITE setPaymentType NOTIFY formChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY formChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY formChanged)
    Q_PROPERTY(bool amountInvalid READ amountInvalid NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // "16 Desember 2026".
    Q_PROPERTY(QString dateText READ dateText NOTIFY dateChanged)

public:
    explicit NewTransactionModel(QObject* parent = nullptr);

    bool mayCreate() const;
    QString noAccessMessage() const;
    QVariantList paymentChoices() const;
    QString amountMessage() const;
    bool stays() const { return m_stays; }
    void setStays(bool stays);

    QString paymentType() const { return m_paymentType; }
    void setPaymentType(const QString& type);
    QString amountText() const { return m_amountText; }
    void setAmountText(const QString& text);
    QString note() const { return m_note; }
    void setNote(const QString& note);
    bool amountInvalid() const;
    bool canSave() const;
    bool busy() const;
    QString dateText() const;

    // Checks, then sends; false when nothing was sent (busy, or a check
    // failed: its message goes to the toast).
    Q_INVOKABLE bool submit();

signals:
    void viewerChanged();
    void staysChanged();
    void formChanged();
    void busyChanged();
    void dateChanged();
    // Recorded; address is the new transaction's.
    void created(const QString& address);
    // A staying form was emptied after recording: fields show the model again.
    void cleared();

protected:
    void onUserChanged() override;

private:
    void clear();

    MutationRunner* m_runner;
    QMetaObject::Connection m_cacheWatch;
    bool m_stays = false;
    QString m_paymentType;
    QString m_amountText;
    QString m_note;
};

} // namespace lumora::transactions
