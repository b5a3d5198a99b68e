/*
 * Builds one clock event from a request, chooses its idempotency key and posts it as a multipart
 * form, falling back to the offline queue. A shared Submission carries the request, the built
 * event, the session epoch taken at build time and the completion callback through every
 * asynchronous step. A clock-in is sent at once; a clock-out first waits for the queue sync of the
 * same organization and employee. Each path reports one ClockOutcome through done, except when the
 * context object is destroyed while a clock-out's sync runs, in which case nothing is reported.
 */
#include "features/attendance/clock_submission.h"

#include "core/api_client.h"
#include "core/client_core.h"
#include "core/clock.h"
#include "core/offline_queue.h"
#include "core/offline_queue_sync.h"
#include "core/token_store.h"
#include "features/attendance/clock_rules.h"

#include <QPointer>
#include <QUuid>

namespace lumora::attendance {

namespace {

// State of one send, held by shared_ptr so that the sync callback and the API callback keep it
// alive after submitClockEvent has returned.
struct Submission
{
    ClientCore* core;
    ClockRequest request;
    QueuedClockEvent event;
    // True when the event reuses a queued entry's id: queueing then overwrites that entry, and a
    // stored result removes it.
    bool updateInPlace = false;
    // Session epoch taken when the event was built; sessionMoved compares it with the current one.
    int epoch = 0;
    std::function<void(const ClockOutcome&)> done;

    // The session counts as moved when the epoch has changed or no token is left.
    bool sessionMoved() const
    {
        return core->api()->sessionEpoch() != epoch || !core->tokens()->hasToken();
    }

    // A queue error becomes QueueFailed with its message; otherwise the outcome is Queued, with no
    // record.
    void queue() const
    {
        OfflineQueue* q = core->offlineQueue();
        std::optional<OfflineQueueError> error;
        if (updateInPlace)
            error = q->update(event.id, event);
        else
            error = q->enqueue(event).error;
        if (error)
            return done({ClockOutcome::Kind::QueueFailed, {}, error->message});
        done({ClockOutcome::Kind::Queued, {}, {}});
    }

    // Scans this owner's queue for any clock-in, so that a clock-out is never sent ahead of the
    // clock-in it belongs to.
    bool clockInWaiting() const
    {
        for (const QueuedClockEvent& e :
             core->offlineQueue()->list(event.organizationId, event.employeeId)) {
            if (e.eventType == kClockIn)
                return true;
        }
        return false;
    }
};

void send(std::shared_ptr<Submission> s, QObject* context)
{
    if (s->sessionMoved())
        return s->done({ClockOutcome::Kind::SessionMoved, {}, {}});
    // The queue is listed per organization and employee, so only an event with both ids is queued;
    // without them a network error ends as Failed.
    const bool ownerKnown = !s->event.organizationId.isEmpty() && !s->event.employeeId.isEmpty();
    // A clock-out behind a waiting clock-in is queued without being sent.
    if (!s->request.clockIn && ownerKnown && s->clockInWaiting())
        return s->queue();

    RequestOptions options;
    options.method = "POST";
    options.body = RequestBody::multipart(clockEventForm(s->event, false));
    s->core->api()->apiJson(
        clockEventPath(s->event.eventType), options, context, [s, ownerKnown](const ApiResult& result) {
            if (result.ok()) {
                // A re-sent entry leaves the queue once the service has stored it, so a later sync
                // does not send it again.
                if (s->updateInPlace)
                    s->core->offlineQueue()->remove(s->event.id);
                return s->done({ClockOutcome::Kind::Stored,
                                result.json.toObject().value(QLatin1String("record")).toObject(),
                                {}});
            }
            // A discarded request, or a session that changed while the request ran, ends as
            // SessionMoved and nothing is queued.
            if (result.isDiscarded() || s->sessionMoved())
                return s->done({ClockOutcome::Kind::SessionMoved, {}, {}});
            // Only network-type errors are queued; any other error reaches the user as Failed,
            // with the service's message or the fallback text.
            if (isNetworkTypeError(result) && ownerKnown)
                return s->queue();
            s->done({ClockOutcome::Kind::Failed, {},
                     result.messageOr(QStringLiteral("Gagal menyimpan absensi."))});
        });
}

} // namespace

void submitClockEvent(ClientCore* core, const ClockRequest& request, QObject* context,
                      std::function<void(const ClockOutcome&)> done)
{
    auto s = std::make_shared<Submission>();
    s->core = core;
    s->request = request;
    s->done = std::move(done);

    // Stays empty unless the retry keeps its key; an empty key gets a fresh UUID below.
    QString key;
    if (request.retryEntry) {
        if (retryKeepsKey(*request.retryEntry, request.zone, request.today)) {
            key = request.retryEntry->id;
            s->updateInPlace = true;
        } else {
            // Yesterday's attempt is another event: a fresh key, and the old
            // entry goes so that it is never sent as well.
            core->offlineQueue()->remove(request.retryEntry->id);
        }
    }
    QueuedClockEvent& e = s->event;
    e.id = key.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : key;
    e.organizationId = request.organizationId;
    e.employeeId = request.employeeId;
    e.eventType = request.clockIn ? kClockIn : kClockOut;
    // Device time in UTC with milliseconds, taken when the event is built and not when it finally
    // goes out.
    e.deviceAt = Clock::current()->now().toUTC().toString(Qt::ISODateWithMs);
    e.latitude = request.sample.latitude;
    e.longitude = request.sample.longitude;
    e.accuracyM = request.sample.accuracyM;
    e.photo = request.photo;
    e.photoChecksum = photoChecksum(request.photo);
    s->epoch = core->api()->sessionEpoch();

    // A clock-in goes straight out; a clock-out first lets the queue sync run, so that a queued
    // clock-in can arrive before it.
    if (request.clockIn)
        return send(s, context);
    // If the context is destroyed while the sync runs, the event is neither sent nor reported.
    QPointer<QObject> guard(context);
    core->queueSync()->sync(request.organizationId, request.employeeId, [s, guard](int) {
        if (guard)
            send(s, guard);
    });
}

} // namespace lumora::attendance
