#pragma once

#include "features/cash-advances/cash_advance_rules.h"
#include "ui/shell/screen_model.h"

#include "core/form_errors.h"
#include "core/query_observer.h"

#include <QVariantList>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::cash_advances {

// The "/kasbon/new" form: who the advance is for (chosen by those who may
// record for others, otherwise the user himself), the amount, the reason,
// the person's current balance, and sending with one press at a time.
class NewAdvanceModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool mayCreate READ mayCreate NOTIFY viewerChanged)
    Q_PROPERTY(QString noAccessMessage READ noAccessMessage CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY viewerChanged)
    Q_PROPERTY(bool choosesPerson READ choosesPerson NOTIFY viewerChanged)
    // [{value, label}] after the "Pilih karyawan" placeholder.
    Q_PROPERTY(QVariantList personChoices READ personChoices NOTIFY choicesChanged)
    Q_PROPERTY(bool choicesLoading READ choicesLoading NOTIFY choicesChanged)

    Q_PROPERTY(QString person READ person WRITE setPerson NOTIFY formChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY formChanged)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY formChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // field ("amount", "reason", "person") → message of the last refused press.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY formChanged)

    // "Sisa kasbon saat ini" of the person, while one is known.
    Q_PROPERTY(bool balanceVisible READ balanceVisible NOTIFY balanceChanged)
    Q_PROPERTY(bool balanceLoading READ balanceLoading NOTIFY balanceChanged)
    Q_PROPERTY(double balance READ balance NOTIFY balanceChanged)

public:
    explicit NewAdvanceModel(QObject* parent = nullptr);

    bool mayCreate() const;
    QString noAccessMessage() const;
    QString title() const;
    bool choosesPerson() const;
    QVariantList personChoices() const;
    bool choicesLoading() const { return m_employees.loading(); }

    QString person() const { return m_person; }
    void setPerson(const QString& person);
    QString amountText() const { return m_amountText; }
    void setAmountText(const QString& text);
    QString reason() const { return m_reason; }
    void setReason(const QString& reason);
    bool canSend() const;
    bool busy() const;
    QVariantMap errors() const { return m_errors.map(); }

    bool balanceVisible() const;
    bool balanceLoading() const { return m_balance.loading(); }
    double balance() const;

    // Checks, then sends; false when nothing was sent (busy, or a check
    // failed: its message goes to the toast and under the field).
    Q_INVOKABLE bool submit();

signals:
    void viewerChanged();
    void choicesChanged();
    void formChanged();
    void busyChanged();
    void balanceChanged();
    // The advance was created; a screen's model has already replaced the
    // screen with it.
    void opened(const QString& address);

protected:
    void onUserChanged() override;

private:
    NewAdvance input() const;
    void watchBalance();
    void setFieldError(const QString& field, const QString& text);

    QueryObserver m_employees;
    QueryObserver m_balance;
    MutationRunner* m_runner;
    QString m_person;
    QString m_amountText;
    QString m_reason;
    FormErrors m_errors;
};

} // namespace lumora::cash_advances
