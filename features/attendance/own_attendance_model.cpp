/*
 * Drives the employee's own attendance screen. Two query observers, one for today's answer and one
 * for the history, feed update(), which rebuilds the card, the history sections and the queue
 * cards and then emits changed. A clock attempt runs as a chain of callbacks: startFlow reads the
 * position, afterPosition asks the service for a preview, afterPreview either submits directly or
 * opens the camera, and photoTaken submits with the selfie. m_phase, m_submitting and m_camera
 * mark where that chain stands. Queued events are reloaded from the offline queue and sent by
 * syncQueue when the user changes and when the network comes back online.
 */
#include "features/attendance/own_attendance_model.h"

#include "core/api_client.h"
#include "core/client_core.h"
#include "core/clock.h"
#include "core/offline_queue.h"
#include "core/offline_queue_sync.h"
#include "core/query_cache.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "features/attendance/clock_rules.h"
#include "features/attendance/clock_submission.h"
#include "host/services/local_alerts.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"
#include "ui/shell/toasts.h"

#include <QNetworkInformation>
#include <QUrlQuery>

namespace lumora::attendance {

namespace {

// Reads a string member. A missing or non-string member gives an empty string, which callers treat
// as absent.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// Produces the shortest text that reads back as the same double, so a latitude of -6.2 goes out as
// "-6.2" rather than padded to a fixed number of digits.
QString decimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Does nothing when no toast host exists, so the model also works without a shell.
void toast(const QString& text, bool failure = false)
{
    if (auto* toasts = shell::Toasts::instance())
        failure ? toasts->error(text) : toasts->success(text);
}

} // namespace

OwnAttendanceModel::OwnAttendanceModel(QObject* parent) : shell::ScreenModel(parent)
{
    // Either answer arriving or changing rebuilds everything the screen shows.
    connect(&m_today, &QueryObserver::changed, this, &OwnAttendanceModel::update);
    connect(&m_history, &QueryObserver::changed, this, &OwnAttendanceModel::update);
    // The device coming back online is the moment the queue can go out.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        // If no reachability backend loads, reconnection never triggers a sync here; onUserChanged
        // still syncs.
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    if (reachability == QNetworkInformation::Reachability::Online)
                        syncQueue();
                });
    }
    setCore(ClientCore::instance());
}

void OwnAttendanceModel::onUserChanged()
{
    // Without a core, both observers get an empty spec. The history also needs an employee id
    // taken from the user.
    observe(m_today, core() ? todayQuery() : QuerySpec());
    const QString employeeId = ownEmployeeId(user());
    observe(m_history, core() && !employeeId.isEmpty() ? historyQuery(employeeId) : QuerySpec());
    if (core()) {
        // UniqueConnection keeps repeated user changes from stacking duplicate connections to the
        // same sync object.
        connect(core()->queueSync(), &OfflineQueueSync::runningChanged, this,
                &OwnAttendanceModel::update, Qt::UniqueConnection);
    }
    // The queue is reloaded before syncing, so the card shows the new user's entries at once.
    reloadQueue();
    syncQueue();
    update();
}

QString OwnAttendanceModel::organizationId() const
{
    return user().activeOrganizationId();
}

QString OwnAttendanceModel::employeeId() const
{
    // Today's answer carries the employee id. Until it has loaded, or when it lacks one, the
    // user's own id is used, so queue listing and sync work before that answer arrives.
    const QString fromToday =
        m_today.json().toObject().value(QLatin1String("employee")).toObject().value(QLatin1String("id")).toString();
    return fromToday.isEmpty() ? ownEmployeeId(user()) : fromToday;
}

QString OwnAttendanceModel::zone() const
{
    return todayZone(m_today.json().toObject(), organizationZone());
}

QString OwnAttendanceModel::todayDate() const
{
    return field(m_today.json().toObject().value(QLatin1String("evaluation")).toObject(),
                 "localDate");
}

QJsonObject OwnAttendanceModel::openRecord() const
{
    const QJsonObject today = m_today.json().toObject();
    // The record is returned only while the answer says open. A closed record gives an empty
    // object, so no branchId is sent with a clock-out.
    return today.value(QLatin1String("open")).toBool()
               ? today.value(QLatin1String("record")).toObject()
               : QJsonObject();
}

bool OwnAttendanceModel::busy() const
{
    // Busy covers every step of a flow and both sync paths: this model's own syncQueue and the
    // queue sync object's running state, which is checked separately from m_syncing.
    return m_phase != u"idle" || m_submitting || m_syncing ||
           (core() && core()->queueSync()->running());
}

QString OwnAttendanceModel::actionLabel() const
{
    // While a flow runs, the label names the current step; otherwise it is the card's label.
    if (m_phase == u"locating")
        return QStringLiteral("Membaca lokasi…");
    if (m_phase == u"saving")
        return QStringLiteral("Menyimpan…");
    return m_card.actionLabel;
}

bool OwnAttendanceModel::queueButtonsEnabled() const
{
    // Resend and discard are refused while any flow, sync or camera is active, so a queue entry is
    // not touched under a running attempt.
    return !busy() && !cameraOpen();
}

QString OwnAttendanceModel::cameraHeading() const
{
    // Without an open camera request, this falls back to the clock-in heading.
    return m_camera && !m_camera->clockIn ? QStringLiteral("Absen pulang")
                                          : QStringLiteral("Absen masuk");
}

QString OwnAttendanceModel::cameraTime() const
{
    const QString time =
        field(m_preview.value(QLatin1String("evaluation")).toObject(), "localTime");
    // Keeps hours and minutes, so "07:58:12" becomes "07:58". With no preview, the time is empty.
    return time.left(5);
}

QString OwnAttendanceModel::cameraLocation() const
{
    return locationLine(m_preview.value(QLatin1String("evaluation")).toObject());
}

void OwnAttendanceModel::startClock()
{
    if (busy() || cameraOpen())
        return;
    // The card decides the direction: clock-out when it says the next action is clock-out,
    // otherwise clock-in. A fresh attempt carries no retry entry.
    startFlow(!m_card.nextIsClockOut, std::nullopt);
}

void OwnAttendanceModel::resend(const QString& id)
{
    if (!queueButtonsEnabled() || !core())
        return;
    const auto entry = core()->offlineQueue()->entry(id);
    // A missing entry, or one the sync is sending right now, is left alone.
    if (!entry || entry->status == u"syncing")
        return;
    toast(QStringLiteral("Ambil GPS dan foto baru untuk kirim ulang."));
    // Resending does not replay the stored position or photo. A whole new flow runs, with the
    // entry kept in m_retry so that submit passes it along as the request's retry entry.
    startFlow(entry->eventType == kClockIn, entry);
}

void OwnAttendanceModel::discard(const QString& id)
{
    if (!queueButtonsEnabled() || !core())
        return;
    // The queue is reloaded whether or not removal failed, so the cards match what the queue
    // holds.
    if (const auto error = core()->offlineQueue()->remove(id))
        toast(error->message, true);
    reloadQueue();
    update();
}

void OwnAttendanceModel::startFlow(bool clockIn, std::optional<QueuedClockEvent> retry)
{
    // Any earlier retry is replaced, and the previous failure notice is cleared before the new
    // attempt shows.
    m_retry = std::move(retry);
    m_errorNotice.clear();
    m_phase = QStringLiteral("locating");
    // Updating before the read shows the locating label and disables the button at once.
    update();
    PositionReader* reader = PositionReader::shared();
    if (!reader)
        return afterPosition(clockIn, GpsReading{GpsError::NotMobile, {}});
    // The reader may answer after the model is gone; the QPointer drops the callback in that case.
    QPointer<OwnAttendanceModel> self(this);
    reader->read([self, clockIn](const GpsReading& reading) {
        if (self)
            self->afterPosition(clockIn, reading);
    });
}

void OwnAttendanceModel::afterPosition(bool clockIn, const GpsReading& reading)
{
    // Every failure returns to idle. A denied permission shows the permission card, whose retry
    // calls startClock, instead of an error notice.
    if (!reading.ok()) {
        m_phase = QStringLiteral("idle");
        if (reading.error == GpsError::PermissionDenied) {
            m_permissionCard = true;
            update();
        } else {
            showError(gpsErrorLabel(reading.error));
        }
        return;
    }
    m_permissionCard = false;
    QUrlQuery query;
    // A clock-out is previewed against the open record's branch when it has one; a clock-in sends
    // only the position and accuracy.
    if (!clockIn && !field(openRecord(), "branchId").isEmpty())
        query.addQueryItem(QStringLiteral("branchId"), field(openRecord(), "branchId"));
    query.addQueryItem(QStringLiteral("latitude"), decimal(reading.sample.latitude));
    query.addQueryItem(QStringLiteral("longitude"), decimal(reading.sample.longitude));
    query.addQueryItem(QStringLiteral("accuracyM"), decimal(reading.sample.accuracyM));
    // The sample is copied into the callback because the reading is only a reference that does not
    // outlive this call.
    const GpsSample sample = reading.sample;
    core()->api()->apiJson(QStringLiteral("/api/attendance/preview?") +
                               query.toString(QUrl::FullyEncoded),
                           {}, this, [this, clockIn, sample](const ApiResult& result) {
                               afterPreview(clockIn, sample, result);
                           });
}

void OwnAttendanceModel::afterPreview(bool clockIn, const GpsSample& sample, const ApiResult& result)
{
    // Every outcome leaves the locating phase; the branches below decide whether to stop, submit
    // or open the camera.
    m_phase = QStringLiteral("idle");
    if (result.ok()) {
        m_preview = result.json.toObject();
        const QString block =
            blockText(clockIn, m_preview.value(QLatin1String("evaluation")).toObject());
        // A non-empty block text means the evaluation forbids this attempt. The text is shown and
        // the flow ends.
        if (!block.isEmpty()) {
            // The next attempt reads a fresh position: this one may be the problem.
            if (PositionReader* reader = PositionReader::shared())
                reader->dropSample();
            return showError(block);
        }
        // When no selfie is needed, the event goes out with an empty photo and the camera never
        // opens.
        if (!selfieRequired(m_preview))
            return submit(clockIn, sample, {});
    } else if (isNetworkTypeError(result)) {
        // A network failure does not end the flow. The preview is dropped, so the camera shows no
        // time or location, and the flow continues to the selfie.
        m_preview = {};
        toast(QStringLiteral("Tidak ada sinyal. Selfie tetap diambil, dikirim nanti."));
    } else {
        // Any other failure ends the flow with the service's message or the default text.
        return showError(result.messageOr(QStringLiteral("Gagal membaca GPS.")));
    }
    // Reached after a successful preview that needs a selfie, and after a network failure. Opening
    // the camera is just setting this request.
    m_camera = CameraRequest{clockIn, sample};
    update();
}

void OwnAttendanceModel::photoTaken(const QByteArray& jpeg)
{
    if (!m_camera)
        return;
    // The request is copied and cleared before submitting, so the camera closes and a second photo
    // callback is ignored.
    const CameraRequest request = *m_camera;
    m_camera.reset();
    submit(request.clockIn, request.sample, jpeg);
}

void OwnAttendanceModel::cameraCancelled()
{
    // Cancelling also forgets the retry entry, so the next tap starts a fresh attempt.
    m_camera.reset();
    m_retry.reset();
    update();
}

void OwnAttendanceModel::submit(bool clockIn, const GpsSample& sample, const QByteArray& photo)
{
    // A second submission while one is pending is dropped. m_submitting is cleared only in the
    // outcome callback below.
    if (m_submitting || !core())
        return;
    m_submitting = true;
    m_phase = QStringLiteral("saving");
    update();

    ClockRequest request;
    request.clockIn = clockIn;
    request.sample = sample;
    request.photo = photo;
    request.retryEntry = m_retry;
    request.organizationId = organizationId();
    request.employeeId = employeeId();
    request.zone = zone();
    request.today = todayDate();
    // The ids, zone and date are read now, from today's answer or the user, and travel with the
    // request.
    submitClockEvent(core(), request, this, [this, clockIn](const ClockOutcome& outcome) {
        // Every outcome restores the idle state and clears the preview and the retry entry before
        // acting on its kind.
        m_submitting = false;
        m_phase = QStringLiteral("idle");
        m_preview = {};
        m_retry.reset();
        switch (outcome.kind) {
        case ClockOutcome::Kind::Stored: stored(clockIn, outcome.record); break;
        // A queued event only refreshes the queue cards. Cached queries are invalidated later,
        // when a sync reports tried entries.
        case ClockOutcome::Kind::Queued:
            reloadQueue();
            toast(queuedText(clockIn));
            break;
        // SessionMoved shows nothing; only the update below runs.
        case ClockOutcome::Kind::SessionMoved: break;
        case ClockOutcome::Kind::QueueFailed:
        case ClockOutcome::Kind::Failed: toast(outcome.message, true); break;
        }
        update();
    });
}

void OwnAttendanceModel::stored(bool clockIn, const QJsonObject& record)
{
    // The cached today answer is patched with the new record, so the card changes without waiting
    // for a refetch. open becomes true after a clock-in and false after a clock-out.
    QJsonObject today = m_today.json().toObject();
    today.insert(QStringLiteral("record"), record);
    today.insert(QStringLiteral("open"), clockIn);
    core()->cache()->setData(todayQuery().key, today);

    const QString status = field(record, "status");
    // The saved dialog lists Masuk, then Pulang only when a clock-out time is present, then Status
    // with its tone, then the meal allowance amount or "Tidak berhak" when the record is not
    // eligible.
    QVariantList rows{
        QVariantMap{{"label", QStringLiteral("Masuk")},
                    {"value", dates::formatTimeOnDay(field(record, "clockInAt"),
                                                     field(record, "localDate"), zone())}}};
    if (!field(record, "clockOutAt").isEmpty())
        rows << QVariantMap{{"label", QStringLiteral("Pulang")},
                            {"value", dates::formatTimeOnDay(field(record, "clockOutAt"),
                                                             field(record, "localDate"), zone())}};
    rows << QVariantMap{{"label", QStringLiteral("Status")},
                        {"value", statusLabel(status)},
                        {"tone", statusTone(status)}};
    rows << QVariantMap{
        {"label", QStringLiteral("Uang makan")},
        {"value", record.value(QLatin1String("mealEligible")).toBool()
                      ? money::formatRupiah(Amount(record.value(QLatin1String("mealAllowanceAmount")).toInteger()))
                      : QStringLiteral("Tidak berhak")}};
    // A non-empty m_saved opens the saved dialog; closeSaved clears it.
    m_saved = {{"title", savedTitle(clockIn)}, {"rows", rows}};
    invalidateAfterClockEvent();

    // The clock-out reminder needs alerts; once they are allowed, today's
    // answer is read again so the reminder is scheduled from it.
    if (clockIn) {
        // This runs only on clock-in and only when local alerts exist on this host. A refusal
        // leaves the cache as it is.
        if (LocalAlerts* alerts = LocalAlerts::shared(); alerts && alerts->available()) {
            QPointer<OwnAttendanceModel> self(this);
            alerts->requestPermission([self](bool granted) {
                if (self && granted && self->core())
                    self->core()->cache()->invalidate(todayQuery().key);
            });
        }
    }
}

void OwnAttendanceModel::invalidateAfterClockEvent()
{
    core()->cache()->invalidateAll(keysAfterClockEvent());
}

void OwnAttendanceModel::closeSaved()
{
    m_saved.clear();
    update();
}

void OwnAttendanceModel::syncQueue()
{
    // Sync needs both ids. With either one empty nothing runs, and m_syncing stays false.
    if (!core() || organizationId().isEmpty() || employeeId().isEmpty())
        return;
    m_syncing = true;
    update();
    QPointer<OwnAttendanceModel> self(this);
    // tried counts the entries attempted. The queries are invalidated only when at least one was
    // tried.
    core()->queueSync()->sync(organizationId(), employeeId(), [self](int tried) {
        if (!self)
            return;
        self->m_syncing = false;
        self->reloadQueue();
        if (tried > 0)
            self->invalidateAfterClockEvent();
        self->update();
    });
}

void OwnAttendanceModel::showError(const QString& text)
{
    m_errorNotice = text;
    update();
}

void OwnAttendanceModel::reloadQueue()
{
    // Both lists are rebuilt from scratch each time; without a core they stay empty.
    m_queue.clear();
    m_queueCards.clear();
    if (!core())
        return;
    OfflineQueue* queue = core()->offlineQueue();
    // Only entries of the current organization and employee are listed.
    m_queue = queue->list(organizationId(), employeeId());
    for (const QueuedClockEvent& entry : m_queue)
        m_queueCards << queueCard(entry, zone());
    // A queue file that could not be read was set aside: say so once.
    static QString told;
    // told is a function-level static shared by every instance in the process, so each distinct
    // notice is warned about once until the notice text changes.
    if (!queue->notice().isEmpty() && queue->notice() != told) {
        told = queue->notice();
        if (auto* toasts = shell::Toasts::instance())
            toasts->warning(told);
    }
}

void OwnAttendanceModel::warmPosition()
{
    PositionReader* reader = PositionReader::shared();
    if (!reader)
        return;
    // The guard covers the reader, not the model. The read only starts when permission is already
    // granted, and its result is ignored here.
    QPointer<PositionReader> guard(reader);
    reader->ifPermitted([guard] {
        if (guard)
            guard->read([](const GpsReading&) {});
    });
}

void OwnAttendanceModel::update()
{
    const QJsonObject today = m_today.json().toObject();
    TodayCardInput card;
    card.today = today;
    card.loading = todayLoading();
    // A failure counts only when no data exists, so a failed refresh over cached data keeps the
    // card normal.
    card.failed = m_today.failed() && !m_today.hasData();
    PositionReader* reader = PositionReader::shared();
    card.gpsAvailable = reader && reader->available();
    card.organizationZone = organizationZone();
    card.now = Clock::current()->now();
    card.queue = m_queue;
    card.busy = busy();
    card.cameraOpen = cameraOpen();
    card.errorNotice = m_errorNotice;
    m_card = todayCard(card, user());
    // The position is read while the user looks at the button, so it is
    // warm when the tap comes.
    if (m_card.actionEnabled && !m_warmed) {
        m_warmed = true;
        warmPosition();
    } else if (!m_card.actionEnabled && !busy()) {
        m_warmed = false;
    }

    HistoryInput history;
    history.records = m_history.json().toObject().value(QLatin1String("records")).toArray();
    // The history is loading while it has neither data nor a failure. As with today, a failure
    // only counts when there is no data.
    history.loading = !m_history.hasData() && !m_history.failed();
    history.failed = m_history.failed() && !m_history.hasData();
    history.today = todayDate();
    history.zone = zone();
    m_sections = attendance::historySections(history);
    emit changed();
}

bool OwnAttendanceModel::todayLoading() const
{
    return !m_today.hasData() && !m_today.failed();
}

QString OwnAttendanceModel::recordAddress(const QString& id) const
{
    return attendance::recordAddress(id);
}

} // namespace lumora::attendance
