#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>
#include <QVariantMap>

namespace lumora::cash_advances {

// The "/kasbon/{id}" screen: the advance (or, while it loads, its row from a
// cached list, shown without actions), its ledger newest first, the detail
// rows, and the action bar the viewer's rights and the status allow. The
// load state is the advance's ("Kasbon tidak ditemukan." for a 404).
class AdvanceModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString advanceId READ advanceId WRITE setAdvanceId NOTIFY advanceIdChanged)

    // A cached list row stands in for the advance.
    Q_PROPERTY(bool placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(bool hasAdvance READ hasAdvance NOTIFY changed)

    Q_PROPERTY(QVariantMap advance READ advance NOTIFY changed)
    Q_PROPERTY(QString employeeDisplayName READ employeeDisplayName NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(bool disbursed READ disbursed NOTIFY changed)
    Q_PROPERTY(double requestedAmount READ requestedAmount NOTIFY changed)
    Q_PROPERTY(double remainingAmount READ remainingAmount NOTIFY changed)
    Q_PROPERTY(double repaidFraction READ repaidFraction NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    // [{id, label, subtitle, amount, repayment}] newest first.
    Q_PROPERTY(QVariantList ledger READ ledger NOTIFY changed)
    // [{key, label, value}]: Diajukan, Cabang, Sisa kasbon saat ini, the reasons.
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)

    // [{key, label, kind}] of the action bar, in order; "Pilihan lain" holds
    // `more`; `cancelAlone` when "Batalkan" is the bar's only button.
    // Only announced when they differ, so buttons are not rebuilt under the
    // pointer while the advance refreshes.
    Q_PROPERTY(QVariantList barButtons READ barButtons NOTIFY actionsChanged)
    Q_PROPERTY(QVariantList moreActions READ moreActions NOTIFY actionsChanged)
    Q_PROPERTY(bool cancelAlone READ cancelAlone NOTIFY actionsChanged)
    Q_PROPERTY(QString payAllTitle READ payAllTitle NOTIFY changed)

public:
    explicit AdvanceModel(QObject* parent = nullptr);

    QString advanceId() const { return m_advanceId; }
    void setAdvanceId(const QString& id);

    bool placeholder() const { return m_query.isPlaceholder(); }
    bool hasAdvance() const { return !m_advance.isEmpty(); }

    QVariantMap advance() const { return m_advance.toVariantMap(); }
    QString employeeDisplayName() const;
    QString statusLabel() const;
    QString statusTone() const;
    bool disbursed() const;
    double requestedAmount() const;
    double remainingAmount() const;
    double repaidFraction() const;
    QString reason() const;
    QVariantList ledger() const;
    QVariantList details() const;
    QVariantList barButtons() const { return m_barButtons; }
    QVariantList moreActions() const { return m_moreActions; }
    bool cancelAlone() const { return m_cancelAlone; }
    QString payAllTitle() const;

signals:
    void advanceIdChanged();
    void changed();
    void actionsChanged();

protected:
    void onUserChanged() override;

private:
    void update();
    void updateActions();
    void watch();
    QString employeeId() const;

    QString m_advanceId;
    QueryObserver m_query;
    QueryObserver m_balance; // the borrower's outstandingTotal, before disbursement
    QJsonObject m_advance;
    QVariantList m_barButtons;
    QVariantList m_moreActions;
    bool m_cancelAlone = false;
};

} // namespace lumora::cash_advances
