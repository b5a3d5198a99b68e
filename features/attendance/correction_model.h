#pragma once

#include "core/form_errors.h"
#include "features/attendance/attendance_rules.h"
#include "ui/shell/screen_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace lumora {
class MutationRunner;
}

namespace lumora::attendance {

// The "Koreksi" form of one record: what was typed, the presets a chosen
// status brings, and the single save guard. The record screen hands it the
// record, its zone and the branch's rule windows; the form keeps what was
// typed when a save fails and starts again from the refreshed record after
// one succeeds.
class CorrectionModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The record screen's model owns its correction form.")

    // [{value, label}] of "Status".
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY contextChanged)
    // "Tandai GPS valid" is offered.
    Q_PROPERTY(bool gpsOverrideOffered READ gpsOverrideOffered NOTIFY contextChanged)

    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY formChanged)
    Q_PROPERTY(QString scoreText READ scoreText WRITE setScoreText NOTIFY formChanged)
    Q_PROPERTY(bool mealEligible READ mealEligible WRITE setMealEligible NOTIFY formChanged)
    // Wall-clock texts (YYYY-MM-DDTHH:MM) in the record's zone.
    Q_PROPERTY(QString clockIn READ clockIn WRITE setClockIn NOTIFY formChanged)
    Q_PROPERTY(QString clockOut READ clockOut WRITE setClockOut NOTIFY formChanged)
    Q_PROPERTY(bool markGpsValid READ markGpsValid WRITE setMarkGpsValid NOTIFY formChanged)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY formChanged)

    // Field name → message ("reason", "score", "clockOut").
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

  public:
    explicit CorrectionModel(QObject* parent = nullptr);

    // What the form corrects. A new record id empties the form until start().
    void setContext(const QJsonObject& record, const QString& zone, const QJsonArray& windows,
                    bool gpsOverrideOffered);
    // The initial values from the record as it is now.
    void start();
    void clear();
    bool started() const { return m_started; }
    // A save succeeded and the form waits for the refreshed record.
    bool awaitsRefresh() const { return m_awaitsRefresh; }

    QVariantList statusOptions() const;
    bool gpsOverrideOffered() const { return m_gpsOverrideOffered; }

    QString status() const { return m_form.status; }
    void setStatus(const QString& status);
    QString scoreText() const { return m_form.scoreText; }
    void setScoreText(const QString& text);
    bool mealEligible() const { return m_form.mealEligible; }
    void setMealEligible(bool on);
    QString clockIn() const { return m_form.clockIn; }
    void setClockIn(const QString& text);
    QString clockOut() const { return m_form.clockOut; }
    void setClockOut(const QString& text);
    bool markGpsValid() const { return m_form.markGpsValid; }
    void setMarkGpsValid(bool on);
    QString reason() const { return m_form.reason; }
    void setReason(const QString& text);

    QVariantMap errors() const { return m_errors.map(); }
    bool saving() const;

    // Choosing a status in "Status": the status with the score and meal it
    // brings (see presetFor).
    Q_INVOKABLE void chooseStatus(const QString& status);
    // "Simpan koreksi". Returns whether a request was sent.
    Q_INVOKABLE bool save();

  signals:
    void contextChanged();
    void formChanged();
    void errorsChanged();
    void savingChanged();
    void saved(const QString& recordId);
    void saveFailed(const QString& text);

  private:
    void setForm(const CorrectionForm& form);
    void edit(const std::function<void(CorrectionForm&)>& change);
    void setError(const QString& field, const QString& text);
    void clearErrors();
    void fail(const QString& text);

    MutationRunner* m_runner;
    QJsonObject m_record;
    QString m_zone;
    QJsonArray m_windows;
    bool m_gpsOverrideOffered = false;
    CorrectionForm m_initial;
    CorrectionForm m_form;
    FormErrors m_errors;
    bool m_started = false;
    bool m_awaitsRefresh = false;
    QString m_savingId;
};

} // namespace lumora::attendance
