#pragma once

#include "core/clock_event.h"
#include "core/query_observer.h"
#include "features/attendance/own_attendance_rules.h"
#include "host/services/position_reader.h"
#include "ui/shell/screen_model.h"

#include <QPointer>

#include <optional>

namespace lumora::attendance {

// The "Saya" view of "/attendance": today's card, the queue of clock events
// waiting for the network, and the employee's own history. On a phone the
// button runs the clock flow: position, the service's preview, the selfie,
// then the event, queued when the network does not carry it. On a desktop
// host the button stays disabled and the card says why.
class OwnAttendanceModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString topLine READ topLine NOTIFY changed)
    Q_PROPERTY(QString pillLabel READ pillLabel NOTIFY changed)
    Q_PROPERTY(QString pillTone READ pillTone NOTIFY changed)
    Q_PROPERTY(QString clockIn READ clockIn NOTIFY changed)
    Q_PROPERTY(QString clockOut READ clockOut NOTIFY changed)
    Q_PROPERTY(QString workHours READ workHours NOTIFY changed)
    Q_PROPERTY(QStringList notices READ notices NOTIFY changed)
    // The notice among `notices` shown in the error colour ("" for none).
    Q_PROPERTY(QString errorNotice READ errorNotice NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY changed)
    // "idle", "locating" or "saving".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(bool todayLoading READ todayLoading NOTIFY changed)
    Q_PROPERTY(bool permissionCardShown READ permissionCardShown NOTIFY changed)
    // [{id, title, body, lastError, syncing}], clock-ins first.
    Q_PROPERTY(QVariantList queueCards READ queueCards NOTIFY changed)
    Q_PROPERTY(bool queueButtonsEnabled READ queueButtonsEnabled NOTIFY changed)
    // The selfie step: open while the camera shows.
    Q_PROPERTY(bool cameraOpen READ cameraOpen NOTIFY changed)
    Q_PROPERTY(QString cameraHeading READ cameraHeading NOTIFY changed)
    Q_PROPERTY(QString cameraTime READ cameraTime NOTIFY changed)
    Q_PROPERTY(QString cameraLocation READ cameraLocation NOTIFY changed)
    // The saved dialog: {title, rows: [{label, value, tone}]}; empty: closed.
    Q_PROPERTY(QVariantMap saved READ saved NOTIFY changed)
    // [{title, rows, message}]; rows: {id, title, subtitle, statusLabel,
    // statusTone, reviewLabel}.
    Q_PROPERTY(QVariantList historySections READ historySections NOTIFY changed)

  public:
    explicit OwnAttendanceModel(QObject* parent = nullptr);

    QString topLine() const { return m_card.topLine; }
    QString pillLabel() const { return m_card.pillLabel; }
    QString pillTone() const { return m_card.pillTone; }
    QString clockIn() const { return m_card.clockIn; }
    QString clockOut() const { return m_card.clockOut; }
    QString workHours() const { return m_card.workHours; }
    QStringList notices() const { return m_card.notices; }
    QString errorNotice() const { return m_errorNotice; }
    QString actionLabel() const;
    bool actionEnabled() const { return m_card.actionEnabled; }
    QString phase() const { return m_phase; }
    bool todayLoading() const;
    bool permissionCardShown() const { return m_permissionCard; }
    QVariantList queueCards() const { return m_queueCards; }
    bool queueButtonsEnabled() const;
    bool cameraOpen() const { return m_camera.has_value(); }
    QString cameraHeading() const;
    QString cameraTime() const;
    QString cameraLocation() const;
    QVariantMap saved() const { return m_saved; }
    QVariantList historySections() const { return m_sections; }

    // The address of a history row's record.
    Q_INVOKABLE QString recordAddress(const QString& id) const;

    // The action button, and "Coba lagi" on the permission card.
    Q_INVOKABLE void startClock();
    // "Kirim ulang" and "Buang" of a queue card.
    Q_INVOKABLE void resend(const QString& id);
    Q_INVOKABLE void discard(const QString& id);
    // The camera's outcome.
    Q_INVOKABLE void photoTaken(const QByteArray& jpeg);
    Q_INVOKABLE void cameraCancelled();
    Q_INVOKABLE void closeSaved();
    // Sends what waits in the queue (screen opened, back online).
    Q_INVOKABLE void syncQueue();

  signals:
    void changed();

  protected:
    void onUserChanged() override;

  private:
    QString organizationId() const;
    QString employeeId() const;
    QString zone() const;
    QString todayDate() const;
    QJsonObject openRecord() const;
    bool busy() const;
    void startFlow(bool clockIn, std::optional<QueuedClockEvent> retry);
    void afterPosition(bool clockIn, const GpsReading& reading);
    void afterPreview(bool clockIn, const GpsSample& sample, const ApiResult& result);
    void submit(bool clockIn, const GpsSample& sample, const QByteArray& photo);
    void stored(bool clockIn, const QJsonObject& record);
    void invalidateAfterClockEvent();
    void showError(const QString& text);
    void reloadQueue();
    void warmPosition();
    void update();

    QueryObserver m_today;
    QueryObserver m_history;
    TodayCard m_card;
    QVariantList m_sections;
    QList<QueuedClockEvent> m_queue;
    QVariantList m_queueCards;

    QString m_phase = QStringLiteral("idle");
    QString m_errorNotice;
    bool m_permissionCard = false;
    bool m_submitting = false; // the single-use guard of a submission
    bool m_syncing = false;
    QJsonObject m_preview; // the last preview's evaluation and rule
    struct CameraRequest
    {
        bool clockIn = true;
        GpsSample sample;
    };
    std::optional<CameraRequest> m_camera;
    std::optional<QueuedClockEvent> m_retry;
    QVariantMap m_saved;
    bool m_warmed = false;
};

} // namespace lumora::attendance
