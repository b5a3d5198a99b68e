#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "ui/common/row_list_model.h"

#include <QJsonArray>
#include <QVariantList>
#include <QVariantMap>

namespace lumora::payroll {

// The "/payroll" screen. A payroll manager sees this month's period as a
// card and every other period under "Bulan lalu"; anyone else sees his own
// latest pay with its breakdown and his older months. The load state is the
// period list's, or the own pay's.
class PayrollModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool managerView READ managerView NOTIFY changed)
    // Nothing to show: "Belum ada gaji".
    Q_PROPERTY(bool empty READ empty NOTIFY changed)

    // Manager: {id, title, statusLabel, statusTone, address}; empty when
    // this month has no period that counts.
    Q_PROPERTY(QVariantMap current READ current NOTIFY changed)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)

    // Employee: the latest period's card.
    // {id, title, statusLabel, statusTone, net, paidText, slipAllowed}
    Q_PROPERTY(QVariantMap latest READ latest NOTIFY changed)
    Q_PROPERTY(QVariantList latestBreakdown READ latestBreakdown NOTIFY changed)
    // The period and line as the service sent them (the pay slip reads them).
    Q_PROPERTY(QVariantMap latestPeriod READ latestPeriodMap NOTIFY changed)
    Q_PROPERTY(QVariantMap latestLine READ latestLineMap NOTIFY changed)
    Q_PROPERTY(QString compensationLabel READ compensationLabel NOTIFY changed)

    // "Bulan lalu": {id, title, statusLabel, statusTone, address, net,
    // hasNet}; net only in the own view, for periods with a line.
    Q_PROPERTY(lumora::RowListModel* pastRows READ pastRows CONSTANT)

public:
    explicit PayrollModel(QObject* parent = nullptr);

    bool managerView() const;
    bool empty() const { return m_empty; }
    QVariantMap current() const { return m_current; }
    bool hasCurrent() const { return !m_current.isEmpty(); }
    QVariantMap latest() const { return m_latest; }
    QVariantList latestBreakdown() const { return m_latestBreakdown; }
    QJsonObject latestPeriod() const { return m_latestPeriod; }
    QVariantMap latestPeriodMap() const { return m_latestPeriod.toVariantMap(); }
    QJsonObject latestLine() const { return m_latestLine; }
    QVariantMap latestLineMap() const { return m_latestLine.toVariantMap(); }
    QString compensationLabel() const;
    RowListModel* pastRows() { return &m_pastRows; }

signals:
    void changed();

protected:
    void onUserChanged() override;

private:
    void rebuild();
    void rebuildManager(const QJsonArray& periods);
    void rebuildOwn(const QJsonArray& periods);

    QueryObserver m_query;
    RowListModel m_pastRows;
    bool m_empty = false;
    QVariantMap m_current;
    QVariantMap m_latest;
    QVariantList m_latestBreakdown;
    QJsonObject m_latestPeriod;
    QJsonObject m_latestLine;
};

} // namespace lumora::payroll
