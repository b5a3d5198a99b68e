/*
 * Implements the server's task queue as a fixed pool of threads that also keeps a shared eventfd
 * readable while connections should drop idle keep-alives. WorkerPool counts the workers blocked
 * waiting for a job. Whenever queued jobs outnumber them, it sets workerWanted on
 * ConnectionSignals, whose descriptor then becomes readable, so idle connections polling it give
 * their worker back. stop and reset raise or lower the other flag the same way. shutdown lets
 * workers drain the queue before they exit.
 */
#include "service/http/worker_pool.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace lumora::service {

// Non-blocking, so the reads and writes in updateLocked never stall while the mutex is held. If
// the descriptor cannot be created, the constructor throws.
ConnectionSignals::ConnectionSignals() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_fd < 0)
        throw std::runtime_error("cannot create the connection signal");
}

ConnectionSignals::~ConnectionSignals()
{
    ::close(m_fd);
}

bool ConnectionSignals::stopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

bool ConnectionSignals::workerWanted() const
{
    std::lock_guard lock(m_mutex);
    return m_workerWanted;
}

void ConnectionSignals::setWorkerWanted(bool wanted)
{
    std::lock_guard lock(m_mutex);
    m_workerWanted = wanted;
    updateLocked();
}

void ConnectionSignals::stop()
{
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    updateLocked();
}

void ConnectionSignals::reset()
{
    std::lock_guard lock(m_mutex);
    m_stopping = false;
    m_workerWanted = false;
    updateLocked();
}

// The descriptor is readable exactly while a flag is set: waiting connections
// poll it level-triggered and never consume it themselves.
void ConnectionSignals::updateLocked()
{
    // The counter is written once per raise and drained once per lower, tracked by m_raised. For
    // example, setWorkerWanted(true) then stop() writes once, and the descriptor stays readable
    // until both flags are clear. A failed write or read leaves m_raised so that the next update
    // tries again.
    const bool raise = m_stopping || m_workerWanted;
    std::uint64_t value = 1;
    if (raise && !m_raised)
        m_raised = ::write(m_fd, &value, sizeof value) == sizeof value;
    else if (!raise && m_raised)
        m_raised = ::read(m_fd, &value, sizeof value) != sizeof value;
}

WorkerPool::WorkerPool(std::size_t workers, std::shared_ptr<ConnectionSignals> signals)
    : m_signals(std::move(signals))
{
    // The threads start in the constructor body, after every member is initialized, and each one
    // begins waiting at once.
    m_threads.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        m_threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> fn)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(fn));
    // This is called with m_mutex held, so the pool's lock is always taken before the signals'
    // lock.
    updateWantedLocked();
    m_wake.notify_one();
}

void WorkerPool::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        // A second call, such as the destructor's after an explicit shutdown, returns here once
        // the threads are joined.
        if (m_shutdown && m_threads.empty())
            return;
        m_shutdown = true;
    }
    m_wake.notify_all();
    for (auto& t : m_threads) {
        if (t.joinable())
            t.join();
    }
    m_threads.clear();
}

void WorkerPool::updateWantedLocked()
{
    // Wanted exactly when jobs outnumber waiting workers: 2 queued with 1 waiting gives true, 1
    // queued with 1 waiting gives false.
    m_signals->setWorkerWanted(m_jobs.size() > m_waitingWorkers);
}

void WorkerPool::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            // The worker counts as waiting before it blocks, so a job enqueued meanwhile is
            // weighed against it.
            ++m_waitingWorkers;
            updateWantedLocked();
            m_wake.wait(lock, [this] { return m_shutdown || !m_jobs.empty(); });
            --m_waitingWorkers;
            // Connections accepted before the stop still get their turn; they
            // see the stop and close at once.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Recomputed after taking a job, so the flag drops as soon as the waiting workers can
            // cover the queue.
            updateWantedLocked();
        }
        // Runs outside the lock, so enqueue and other workers carry on while this connection is
        // served.
        job();
    }
}

} // namespace lumora::service
