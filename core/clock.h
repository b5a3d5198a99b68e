#pragma once

#include <QtGlobal>

namespace lumora {

// Milliseconds on a monotonic scale; tests substitute a clock they advance.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;

    static const Clock* system();
};

class ManualClock : public Clock
{
public:
    explicit ManualClock(qint64 start = 1'000'000) : m_now(start) {}
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now;
};

} // namespace lumora
