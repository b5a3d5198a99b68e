/*
 * Supplies the real clock, plus a global slot that holds a test clock. The slot is read and
 * written atomically.
 */
#include "core/clock.h"

#include <QElapsedTimer>

#include <atomic>

namespace lumora {

namespace {

class SystemClock : public Clock
{
public:
    SystemClock() { m_timer.start(); }
    // Counts milliseconds from when the clock was built, not from the epoch, so only differences
    // between readings carry meaning.
    qint64 nowMs() const override { return m_timer.elapsed(); }
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }

private:
    QElapsedTimer m_timer;
};

std::atomic<const Clock*> g_current{nullptr};

} // namespace

const Clock* Clock::system()
{
    // Built on the first call and shared by every later call.
    static const SystemClock clock;
    return &clock;
}

const Clock* Clock::current()
{
    const Clock* installed = g_current.load(std::memory_order_acquire);
    return installed ? installed : system();
}

void Clock::setCurrent(const Clock* clock)
{
    g_current.store(clock, std::memory_order_release);
}

ScopedClock::ScopedClock(const QDateTime& fixed)
    : m_clock(1'000'000, fixed), m_previous(g_current.load(std::memory_order_acquire))
{
    Clock::setCurrent(&m_clock);
}

ScopedClock::~ScopedClock()
{
    Clock::setCurrent(m_previous);
}

} // namespace lumora
