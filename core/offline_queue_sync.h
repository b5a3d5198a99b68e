#pragma once

#include "core/clock_event.h"

#include <QObject>

#include <deque>
#include <functional>

namespace lumora {

class ApiClient;
class OfflineQueue;

// Sends an owner's queued clock events, clock-ins first. Runs are chained: a
// run requested while another is going starts when that one has finished,
// whatever its outcome. Every step re-checks the session epoch noted when the
// run was requested, so entries of one signed-in person are never sent under
// another session; only the given owner's entries are read.
class OfflineQueueSync : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    using Done = std::function<void(int tried)>;

    OfflineQueueSync(ApiClient* api, OfflineQueue* queue, QObject* parent = nullptr);

    // `done` gets the number of entries tried (0 when the run stopped early).
    void sync(const QString& organizationId, const QString& employeeId, Done done = {});
    bool running() const { return m_current.has_value() || !m_waiting.empty(); }

signals:
    void runningChanged();
    // After every run, with the number of entries it tried.
    void finished(int tried);

private:
    struct Run
    {
        QString organizationId;
        QString employeeId;
        int epoch = 0;
        Done done;
        QList<QueuedClockEvent> entries;
        int next = 0;
        int tried = 0;
        bool clockInRetrying = false;
    };

    bool sessionHolds(const Run& run) const;
    void startNext();
    void step();
    void send(const QueuedClockEvent& entry);
    void settle(const QueuedClockEvent& entry, const ApiResult& result);
    void confirmConflict(const QueuedClockEvent& entry, const QString& message);
    void finish();

    ApiClient* m_api;
    OfflineQueue* m_queue;
    std::deque<Run> m_waiting;
    std::optional<Run> m_current;
};

} // namespace lumora
