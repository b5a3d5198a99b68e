#include "core/clock.h"

#include <QElapsedTimer>

namespace lumora {

namespace {

class SteadyClock : public Clock
{
public:
    SteadyClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

} // namespace

const Clock* Clock::system()
{
    static const SteadyClock clock;
    return &clock;
}

} // namespace lumora
