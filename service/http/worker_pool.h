#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace lumora::service {

// What the connections of one server watch while they wait for a client's
// next request: whether a new connection is waiting for a worker (then an
// idle one gives its worker up) and whether the server is stopping. Both are
// also a file descriptor that becomes readable, so a waiting connection
// polls it beside its socket and reacts at once.
class ConnectionSignals
{
public:
    ConnectionSignals();
    ~ConnectionSignals();
    ConnectionSignals(const ConnectionSignals&) = delete;
    ConnectionSignals& operator=(const ConnectionSignals&) = delete;

    int fd() const { return m_fd; }
    bool stopping() const;
    bool workerWanted() const;
    bool idleShouldClose() const { return stopping() || workerWanted(); }

    void setWorkerWanted(bool wanted);
    void stop();
    void reset();

private:
    void updateLocked();

    mutable std::mutex m_mutex;
    int m_fd = -1;
    bool m_raised = false;
    bool m_stopping = false;
    bool m_workerWanted = false;
};

// A fixed set of worker threads for the server's connections. It tells the
// connections when an accepted connection waits for a worker.
class WorkerPool final : public httplib::TaskQueue
{
public:
    WorkerPool(std::size_t workers, std::shared_ptr<ConnectionSignals> signals);
    ~WorkerPool() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

private:
    void work();
    void updateWantedLocked();

    std::shared_ptr<ConnectionSignals> m_signals;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_waitingWorkers = 0;
    bool m_shutdown = false;
};

} // namespace lumora::service
