#include "core/offline_queue_sync.h"

#include "core/api_client.h"
#include "core/offline_queue.h"
#include "core/token_store.h"

#include <QJsonObject>
#include <QTimer>

namespace lumora {

OfflineQueueSync::OfflineQueueSync(ApiClient* api, OfflineQueue* queue, QObject* parent)
    : QObject(parent), m_api(api), m_queue(queue)
{
}

void OfflineQueueSync::sync(const QString& organizationId, const QString& employeeId, Done done)
{
    Run run;
    run.organizationId = organizationId;
    run.employeeId = employeeId;
    run.epoch = m_api->sessionEpoch();
    run.done = std::move(done);
    const bool idle = !running();
    m_waiting.push_back(std::move(run));
    if (idle) {
        emit runningChanged();
        startNext();
    }
}

bool OfflineQueueSync::sessionHolds(const Run& run) const
{
    return m_api->sessionEpoch() == run.epoch && m_api->tokenStore() &&
           m_api->tokenStore()->hasToken();
}

void OfflineQueueSync::startNext()
{
    if (m_waiting.empty())
        return;
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    Run& run = *m_current;
    if (m_queue->open() || !sessionHolds(run) || run.organizationId.isEmpty() ||
        run.employeeId.isEmpty())
        return finish();
    run.entries = m_queue->list(run.organizationId, run.employeeId);
    step();
}

void OfflineQueueSync::step()
{
    Run& run = *m_current;
    while (run.next < run.entries.size()) {
        if (!sessionHolds(run))
            return finish();
        const QueuedClockEvent& entry = run.entries.at(run.next++);
        // A syncing entry was left by a run that never finished (the app was
        // killed mid-send): it is as pending as it was before.
        if (entry.status != QLatin1String("pending") && entry.status != QLatin1String("syncing"))
            continue;
        // The clock-out of a day whose clock-in is still on its way would
        // reach the service first and be refused.
        if (entry.eventType == kClockOut && run.clockInRetrying)
            continue;
        return send(entry);
    }
    finish();
}

void OfflineQueueSync::send(const QueuedClockEvent& listed)
{
    Run& run = *m_current;
    const auto entry = m_queue->entry(listed.id);
    if (!entry) // discarded from its card meanwhile
        return step();
    m_queue->setStatus(entry->id, QStringLiteral("syncing"));
    ++run.tried;
    RequestOptions options;
    options.method = "POST";
    options.body = RequestBody::multipart(clockEventForm(*entry, true));
    m_api->apiJson(clockEventPath(entry->eventType), options, this,
                   [this, e = *entry](const ApiResult& result) { settle(e, result); });
}

void OfflineQueueSync::settle(const QueuedClockEvent& entry, const ApiResult& result)
{
    Run& run = *m_current;
    if (result.ok()) {
        m_queue->remove(entry.id);
    } else if (result.isDiscarded()) {
        // The session ended mid-send: the entry waits, untouched, for its owner.
        m_queue->setStatus(entry.id, QStringLiteral("pending"));
        return finish();
    } else if (result.isApiError() && result.status == 409) {
        return confirmConflict(entry, result.error.message);
    } else if (isNetworkTypeError(result)) {
        QString message = result.isApiError() ? result.error.message : result.networkMessage;
        if (message.isEmpty())
            message = QStringLiteral("Jaringan gagal");
        m_queue->countNetworkFailure(entry.id, message);
        if (entry.eventType == kClockIn && entry.retryCount + 1 < OfflineQueue::MaxNetworkAttempts)
            run.clockInRetrying = true;
    } else if (result.isApiError() && result.status >= 400 && result.status < 500) {
        m_queue->setStatus(entry.id, QStringLiteral("failed"), result.error.message);
    } else {
        const QString message = result.isApiError() ? result.error.message : result.networkMessage;
        m_queue->setStatus(entry.id, QStringLiteral("failed"),
                           message.isEmpty() ? QStringLiteral("Gagal mengirim") : message);
    }
    step();
}

void OfflineQueueSync::confirmConflict(const QueuedClockEvent& entry, const QString& message)
{
    m_api->apiJson(QStringLiteral("/api/attendance/today"), {}, this,
                   [this, entry, message](const ApiResult& today) {
                       // A failed check counts as "not shown": the entry stays
                       // for the user to judge.
                       if (today.ok() && eventShownInToday(entry, today.json.toObject()))
                           m_queue->remove(entry.id);
                       else
                           m_queue->setStatus(entry.id, QStringLiteral("failed"), message);
                       step();
                   });
}

void OfflineQueueSync::finish()
{
    Run run = std::move(*m_current);
    m_current.reset();
    if (m_waiting.empty()) {
        emit runningChanged();
    } else {
        // The next run starts on a fresh turn of the event loop, so a caller's
        // `done` never sees the following run already under way.
        QTimer::singleShot(0, this, [this] {
            if (!m_current)
                startNext();
        });
    }
    if (run.done)
        run.done(run.tried);
    emit finished(run.tried);
}

} // namespace lumora
