#pragma once

#include "core/query_observer.h"
#include "ui/shell/screen_model.h"

#include <QJsonObject>
#include <QVariantMap>

namespace lumora::home {

// The pay figures of the home screen. For a payroll manager the card of the
// current month's period; for an employee his month tiles (days, jobs, the
// net so far, the kasbon still owed) and the slip of his newest slip-ready
// period. The own pay and the kasbon are separate requests: each tile hides
// alone when its request failed.
class PayHomeModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // The period card (managers).
    Q_PROPERTY(bool periodShown READ periodShown NOTIFY changed)
    Q_PROPERTY(QString periodHeading READ periodHeading NOTIFY changed)
    Q_PROPERTY(QString periodStatus READ periodStatus NOTIFY changed)
    Q_PROPERTY(QString periodTone READ periodTone NOTIFY changed)
    Q_PROPERTY(QString periodAddress READ periodAddress NOTIFY changed)

    // The own pay tiles.
    Q_PROPERTY(bool payShown READ payShown NOTIFY changed)
    Q_PROPERTY(bool payLoading READ payLoading NOTIFY changed)
    Q_PROPERTY(bool hasLine READ hasLine NOTIFY changed)
    Q_PROPERTY(bool jobsShown READ jobsShown NOTIFY changed)
    Q_PROPERTY(QString daysLabel READ daysLabel NOTIFY changed)
    Q_PROPERTY(QString daysText READ daysText NOTIFY changed)
    Q_PROPERTY(QString jobCountText READ jobCountText NOTIFY changed)
    Q_PROPERTY(QString netText READ netText NOTIFY changed)
    Q_PROPERTY(bool kasbonShown READ kasbonShown NOTIFY changed)
    Q_PROPERTY(bool kasbonLoading READ kasbonLoading NOTIFY changed)
    Q_PROPERTY(QString kasbonText READ kasbonText NOTIFY changed)

    // The slip card.
    Q_PROPERTY(bool slipShown READ slipShown NOTIFY changed)
    Q_PROPERTY(QString slipTitle READ slipTitle NOTIFY changed)
    Q_PROPERTY(QString slipNet READ slipNet NOTIFY changed)
    Q_PROPERTY(QString slipAddress READ slipAddress NOTIFY changed)
    Q_PROPERTY(QVariantMap slipPeriod READ slipPeriod NOTIFY changed)
    Q_PROPERTY(QVariantMap slipLine READ slipLine NOTIFY changed)
    Q_PROPERTY(QString slipStatusLabel READ slipStatusLabel NOTIFY changed)
    Q_PROPERTY(QString slipCompensationLabel READ slipCompensationLabel NOTIFY changed)

public:
    explicit PayHomeModel(QObject* parent = nullptr);

    bool periodShown() const { return !m_period.isEmpty(); }
    QString periodHeading() const;
    QString periodStatus() const;
    QString periodTone() const;
    QString periodAddress() const;

    bool payShown() const;
    bool payLoading() const;
    bool hasLine() const { return !m_line.isEmpty(); }
    bool jobsShown() const;
    QString daysLabel() const;
    QString daysText() const;
    QString jobCountText() const;
    QString netText() const;
    bool kasbonShown() const;
    bool kasbonLoading() const;
    QString kasbonText() const;

    bool slipShown() const { return !m_slipPeriod.isEmpty(); }
    QString slipTitle() const;
    QString slipNet() const;
    QString slipAddress() const;
    QVariantMap slipPeriod() const { return m_slipPeriod.toVariantMap(); }
    QVariantMap slipLine() const { return m_slipLine.toVariantMap(); }
    QString slipStatusLabel() const;
    QString slipCompensationLabel() const;

signals:
    void changed();

protected:
    void onUserChanged() override;

private:
    void rebuild();
    bool ownPay() const;
    bool ownKasbon() const;

    QueryObserver m_periods;
    QueryObserver m_me;
    QueryObserver m_kasbon;
    QJsonObject m_period;     // the manager's current period
    QJsonObject m_line;       // the viewer's line of the current month
    QJsonObject m_slipPeriod;
    QJsonObject m_slipLine;
    bool m_fault = false;
};

} // namespace lumora::home
