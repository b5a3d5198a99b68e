#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

namespace lumora::jobs {

// The "/jobs/{id}" screen: the job (or, while it loads, its row from a
// cached list, shown without actions), its amount, details, shares and
// receipt photo, and what the viewer may do with it. The load state is the
// job's ("Pekerjaan tidak ditemukan." for a 404).
class JobModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    // The wide split layout picked this job by itself: shown, not acted on.
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY changed)

    Q_PROPERTY(bool placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(bool hasJob READ hasJob NOTIFY changed)
    Q_PROPERTY(bool staffView READ staffView NOTIFY changed)
    // The screen's title: the description in the own view.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(double amount READ amount NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY changed)
    // The pencil beside the amount opens this action ("amountOnly" or
    // "edit"); empty when the amount may not be changed.
    Q_PROPERTY(QString amountAction READ amountAction NOTIFY changed)
    Q_PROPERTY(QString amountLockedText READ amountLockedText NOTIFY changed)
    // [{label, value}] in the order shown.
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    Q_PROPERTY(bool showsShares READ showsShares NOTIFY changed)
    // [{id, name, line, amount}] per assignee.
    Q_PROPERTY(QVariantList shares READ shares NOTIFY changed)
    Q_PROPERTY(double employeeShare READ employeeShare NOTIFY changed)
    Q_PROPERTY(double companyShare READ companyShare NOTIFY changed)

    Q_PROPERTY(QString receiptHeading READ receiptHeading NOTIFY changed)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY changed)
    Q_PROPERTY(bool canTakePhoto READ canTakePhoto NOTIFY changed)
    // A data URL of the photo; empty while loading or failed.
    Q_PROPERTY(QString photoSource READ photoSource NOTIFY photoChanged)
    Q_PROPERTY(bool photoFailed READ photoFailed NOTIFY photoChanged)

    // [{key, label, kind}] of the bar, [{key, label}] of "Pilihan lain".
    Q_PROPERTY(QVariantList barButtons READ barButtons NOTIFY changed)
    Q_PROPERTY(QVariantList moreActions READ moreActions NOTIFY changed)
    // "Pilih pekerjaan untuk menindak" under a placeholder or picked job.
    Q_PROPERTY(bool showsLockedLine READ showsLockedLine NOTIFY changed)
    Q_PROPERTY(bool canEditAmount READ canEditAmount NOTIFY changed)
    // {description, amountText, receiptNumber, receiptDate, updatedAt}: what
    // the edit dialogs fill from.
    Q_PROPERTY(QVariantMap editStart READ editStart NOTIFY changed)
    Q_PROPERTY(QString acceptText READ acceptText NOTIFY changed)
    // The stored job, as the actions send its version.
    Q_PROPERTY(QVariantMap job READ job NOTIFY changed)

public:
    explicit JobModel(QObject* parent = nullptr);

    QString jobId() const { return m_id; }
    void setJobId(const QString& id);
    bool locked() const { return m_locked; }
    void setLocked(bool locked);

    bool placeholder() const { return m_query.isPlaceholder(); }
    bool hasJob() const { return !m_job.isEmpty(); }
    bool staffView() const;
    QString title() const;
    QString description() const;
    double amount() const;
    QString statusLabel() const;
    QString statusTone() const;
    QString amountAction() const;
    QString amountLockedText() const;
    QVariantList details() const;
    bool showsShares() const;
    QVariantList shares() const;
    double employeeShare() const;
    double companyShare() const;
    QString receiptHeading() const;
    bool hasPhoto() const;
    bool canTakePhoto() const;
    QString photoSource() const;
    bool photoFailed() const;
    QVariantList barButtons() const;
    QVariantList moreActions() const;
    bool showsLockedLine() const;
    bool canEditAmount() const;
    QVariantMap editStart() const;
    QString acceptText() const;
    QVariantMap job() const { return m_job.toVariantMap(); }

signals:
    void jobIdChanged();
    void changed();
    void photoChanged();

protected:
    void onUserChanged() override;

private:
    void watch();
    void update();
    void watchPhoto();
    bool isLocked() const { return m_locked || placeholder(); }

    QString m_id;
    bool m_locked = false;
    QueryObserver m_query;
    QueryObserver m_photo;
    QJsonObject m_job;
};

} // namespace lumora::jobs
