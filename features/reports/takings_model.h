#pragma once

#include "core/query_observer.h"
#include "ui/shell/screen_model.h"

namespace lumora::home {

// A day's till on the home screen: the owner's "Transaksi hari ini" (the
// day's summary alone) or the cashier's till card (today's list, whose
// summary splits the payments).
class TakingsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY inputsChanged)
    // true: the cashier's list of today (limit 20); false: the day's summary.
    Q_PROPERTY(bool till READ till WRITE setTill NOTIFY inputsChanged)

    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    // "—" when the request failed.
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString cashText READ cashText NOTIFY changed)
    Q_PROPERTY(QString nonCashText READ nonCashText NOTIFY changed)
    Q_PROPERTY(QString depositText READ depositText NOTIFY changed)
    Q_PROPERTY(bool showsDeposit READ showsDeposit NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    explicit TakingsModel(QObject* parent = nullptr);

    QString date() const { return m_date; }
    void setDate(const QString& date);
    bool till() const { return m_till; }
    void setTill(bool till);

    bool ready() const { return m_ready; }
    QString totalText() const { return m_total; }
    QString countText() const { return m_count; }
    QString cashText() const { return m_cash; }
    QString nonCashText() const { return m_nonCash; }
    QString depositText() const { return m_deposit; }
    bool showsDeposit() const { return m_showsDeposit; }
    bool canCreate() const;

signals:
    void inputsChanged();
    void changed();

protected:
    void onUserChanged() override;

private:
    void watch();
    void take();

    QueryObserver m_query;
    QString m_date;
    bool m_till = false;
    bool m_ready = false;
    QString m_total;
    QString m_count;
    QString m_cash;
    QString m_nonCash;
    QString m_deposit;
    bool m_showsDeposit = false;
};

} // namespace lumora::home
