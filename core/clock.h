#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace lumora {

// The client's one source of time: a monotonic scale in milliseconds for
// freshness and timers (nowMs), and the UTC instant every "now" and "today"
// of the screens reads (now). Tests hand a ManualClock to what they build,
// or install one for a scope with ScopedClock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual QDateTime now() const = 0;

    static const Clock* system();
    // The clock that dates and times read: the system one unless a test
    // installed its own.
    static const Clock* current();
    // nullptr: back to the system clock.
    static void setCurrent(const Clock* clock);
};

class ManualClock : public Clock
{
public:
    explicit ManualClock(qint64 start = 1'000'000,
                         const QDateTime& wall = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
        : m_now(start), m_wall(wall.toUTC())
    {
    }
    qint64 nowMs() const override { return m_now; }
    QDateTime now() const override { return m_wall; }
    // Both scales move on.
    void advance(qint64 ms)
    {
        m_now += ms;
        m_wall = m_wall.addMSecs(ms);
    }
    void setNow(const QDateTime& wall) { m_wall = wall.toUTC(); }

private:
    qint64 m_now;
    QDateTime m_wall;
};

// Fixes "now" for one scope (tests): installs a ManualClock at fixed and
// puts the previous clock back on leaving.
class ScopedClock
{
public:
    explicit ScopedClock(const QDateTime& fixed);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ManualClock m_clock;
    const Clock* m_previous;
};

} // namespace lumora
