#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"
#include "features/jobs/new_job_rules.h"

#include <QByteArray>
#include <QJsonObject>
#include <QVariantList>

namespace lumora {
class MutationRunner;
}

namespace lumora::jobs {

// "Catat pekerjaan": the own short form, or for a user who records for
// others the form with branch and the percentage split; the receipt photo
// waits in the form until the job is created, then goes up. One press at a
// time; the recorded job's screen replaces the form.
class NewJobModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool mayRecord READ mayRecord NOTIFY viewerChanged)
    // The form for others: branch, split rows and the picker.
    Q_PROPERTY(bool forOthers READ forOthers NOTIFY viewerChanged)
    Q_PROPERTY(QString noAccessText READ noAccessText CONSTANT)
    Q_PROPERTY(QString amountMessage READ amountMessage CONSTANT)

    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY formChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY formChanged)
    Q_PROPERTY(QString receiptNumber READ receiptNumber WRITE setReceiptNumber NOTIFY formChanged)
    // Today in the organization's zone until the user picks another day.
    Q_PROPERTY(QString receiptDate READ receiptDate WRITE setReceiptDate NOTIFY formChanged)
    Q_PROPERTY(QString branchId READ branchId WRITE setBranchId NOTIFY formChanged)
    // [{value, label}] of the active branches; empty hides "Cabang".
    Q_PROPERTY(QVariantList branchChoices READ branchChoices NOTIFY choicesChanged)

    // [{key, employeeId, name, percentText, shareRateId, rateChoices, hasRates}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // "Pilih karyawan": [{value, label}] of the employees not yet in a row.
    Q_PROPERTY(QVariantList pickerChoices READ pickerChoices NOTIFY choicesChanged)
    Q_PROPERTY(QString pickerEmptyText READ pickerEmptyText NOTIFY choicesChanged)
    Q_PROPERTY(QString totalLine READ totalLine NOTIFY rowsChanged)
    Q_PROPERTY(bool totalWarns READ totalWarns NOTIFY rowsChanged)

    // "Jenis pekerjaan": the user's own job rates.
    Q_PROPERTY(bool showsOwnKind READ showsOwnKind NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList ownKindChoices READ ownKindChoices NOTIFY choicesChanged)
    Q_PROPERTY(QString ownRateId READ ownRateId WRITE setOwnRateId NOTIFY formChanged)

    Q_PROPERTY(bool receiptAllowed READ receiptAllowed NOTIFY rowsChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    Q_PROPERTY(QString photoSource READ photoSource NOTIFY photoChanged)

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    explicit NewJobModel(QObject* parent = nullptr);

    bool mayRecord() const;
    bool forOthers() const;
    QString noAccessText() const;
    QString amountMessage() const;

    QString description() const { return m_input.description; }
    void setDescription(const QString& text);
    QString amountText() const { return m_input.amountText; }
    void setAmountText(const QString& text);
    QString receiptNumber() const { return m_input.receiptNumber; }
    void setReceiptNumber(const QString& text);
    QString receiptDate() const;
    void setReceiptDate(const QString& date);
    QString branchId() const;
    void setBranchId(const QString& id);
    QVariantList branchChoices() const;

    QVariantList rows() const;
    QVariantList pickerChoices() const;
    QString pickerEmptyText() const;
    QString totalLine() const;
    bool totalWarns() const;

    bool showsOwnKind() const;
    QVariantList ownKindChoices() const;
    QString ownRateId() const { return m_input.ownRateId; }
    void setOwnRateId(const QString& id);

    bool receiptAllowed() const;
    bool hasPhoto() const { return !m_photo.isEmpty(); }
    QString photoSource() const;

    bool busy() const;
    bool canSave() const;

    Q_INVOKABLE void addEmployee(const QString& employeeId);
    Q_INVOKABLE void removeRow(const QString& key);
    Q_INVOKABLE void setRowPercent(const QString& key, const QString& text);
    Q_INVOKABLE void setRowRate(const QString& key, const QString& shareRateId);
    Q_INVOKABLE void setPhoto(const QByteArray& jpeg);
    Q_INVOKABLE void clearPhoto();
    // Checks, then records; false when nothing was sent (busy, or a check
    // failed: its message goes to the toast).
    Q_INVOKABLE bool save();

signals:
    void viewerChanged();
    void formChanged();
    void choicesChanged();
    void rowsChanged();
    void photoChanged();
    void busyChanged();
    void canSaveChanged();
    // Recorded (and the photo sent, or failed): the new job's id.
    void created(const QString& jobId);

protected:
    void onUserChanged() override;

private:
    void watch();
    QJsonObject ownCompensation() const;
    bool ownRatesLoaded() const;
    QJsonObject employeeOf(const QString& id) const;
    QList<QJsonObject> branches() const;
    void finish(const QString& jobId, const QString& uploadFailure);
    void announceCanSave();

    MutationRunner* m_runner;
    QueryObserver m_assignees;
    QueryObserver m_ownEmployee;
    NewJob m_input;
    bool m_dateTouched = false;
    bool m_branchTouched = false;
    QByteArray m_photo;
    QByteArray m_sentPhoto; // the photo of the job being recorded
    bool m_uploading = false;
    bool m_canSave = false;
};

} // namespace lumora::jobs
