/*
 * Serves position readings to any number of callers from one measurement at a time. `read` answers
 * at once from a cached sample no older than `ReuseMs`. Otherwise it queues the callback and, if
 * idle, asks `DevicePosition` for permission and then measures. `measure` runs a high-accuracy
 * request and, on failure or timeout, a low-accuracy one. The first valid position is cached, and
 * `finish` passes one reading to every queued callback. `applicationHidden` clears the cache and
 * bumps `m_generation`, so a position begun before hiding is measured once more.
 */
#include "host/services/position_reader.h"

#include "core/clock.h"

#include <QPointer>
#include <QTimer>

#include <cmath>
#include <memory>

namespace lumora {

namespace {
// Process-wide pointer set by `setShared`; the reader does not own what it points to.
PositionReader* g_shared = nullptr;
}

// One measurement: the high-accuracy request and, once that has failed or
// run out of time, the low-accuracy one racing it.
struct PositionReader::Attempt
{
    // Once true, later answers and timers of this attempt are ignored, so `finish` runs once per
    // attempt.
    bool settled = false;
    // The failure flags let either request's failure end the attempt only when the other has also
    // failed.
    bool highFailed = false;
    // Set when the low-accuracy request is first sent. The high-accuracy failure and the timer
    // both call `startLow`, so this limits it to one request.
    bool lowStarted = false;
    bool lowFailed = false;
};

PositionReader::PositionReader(const Platform& platform, GeolocationService* service,
                               QObject* parent)
    : QObject(parent), m_platform(platform), m_service(service), m_device(platform, service)
{
}

PositionReader* PositionReader::shared()
{
    return g_shared;
}

void PositionReader::setShared(PositionReader* reader)
{
    g_shared = reader;
}

void PositionReader::applicationHidden()
{
    m_sample.reset();
    ++m_generation;
}

void PositionReader::ifPermitted(std::function<void()> then)
{
    // When positioning is unavailable, `then` is never called.
    if (!available())
        return;
    QPointer<PositionReader> self(this);
    m_service->checkPermissions([self, then](const QString& state) {
        if (self && state == QLatin1String("granted"))
            then();
    });
}

void PositionReader::read(std::function<void(const GpsReading&)> done)
{
    if (!available())
        return done(GpsReading{GpsError::NotMobile, {}});
    // A sample taken at time t is reused while now minus t is at most `ReuseMs`, without a new
    // request.
    if (m_sample && Clock::current()->nowMs() - m_sampleAtMs <= ReuseMs)
        return done(GpsReading{GpsError::None, *m_sample});
    // Callers arriving during a measurement join its queue and receive the same reading.
    m_waiting << std::move(done);
    if (!m_running)
        start();
}

void PositionReader::start()
{
    m_running = true;
    QPointer<PositionReader> self(this);
    m_device.ensurePermission([self](PositionReading::Status status) {
        if (!self)
            return;
        if (status == PositionReading::Status::Ok)
            return self->measure(self->m_generation, false);
        self->finish(GpsReading{status == PositionReading::Status::Denied
                                    ? GpsError::PermissionDenied
                                    : GpsError::Unavailable,
                                {}});
    });
}

void PositionReader::measure(int generation, bool repeated)
{
    auto attempt = std::make_shared<Attempt>();
    QPointer<PositionReader> self(this);

    auto fail = [self, attempt] {
        if (attempt->settled || !self)
            return;
        attempt->settled = true;
        self->finish(GpsReading{GpsError::Unavailable, {}});
    };
    auto succeed = [self, attempt, generation, repeated](const Position& position) {
        if (attempt->settled || !self)
            return;
        attempt->settled = true;
        // A changed generation means the app was hidden mid-measurement. The position is discarded
        // and measured once more, and a second change gives Unavailable.
        if (generation != self->m_generation) {
            if (repeated)
                return self->finish(GpsReading{GpsError::Unavailable, {}});
            return self->measure(self->m_generation, true);
        }
        const GpsSample sample{position.latitude, position.longitude, position.accuracy};
        // NaN or infinite coordinates and non-positive accuracy are rejected and never cached.
        if (!std::isfinite(sample.latitude) || !std::isfinite(sample.longitude) ||
            !std::isfinite(sample.accuracyM) || sample.accuracyM <= 0)
            return self->finish(GpsReading{GpsError::InvalidSample, {}});
        self->m_sample = sample;
        self->m_sampleAtMs = Clock::current()->nowMs();
        self->finish(GpsReading{GpsError::None, sample});
    };
    auto startLow = [self, attempt, succeed, fail] {
        if (attempt->settled || attempt->lowStarted || !self)
            return;
        attempt->lowStarted = true;
        PositionOptions low;
        low.enableHighAccuracy = false;
        low.timeoutMs = RequestLimitMs;
        // A low-accuracy failure ends the attempt only if the high-accuracy request also failed.
        // Otherwise a late high answer can still succeed.
        self->m_service->getCurrentPosition(low, [attempt, succeed, fail](std::optional<Position> p) {
            if (p)
                return succeed(*p);
            attempt->lowFailed = true;
            if (attempt->highFailed)
                fail();
        });
        // The low request gets its own `RequestLimitMs`, so an attempt can take about twice that
        // before failing.
        QTimer::singleShot(RequestLimitMs, self, fail);
    };

    PositionOptions high;
    high.enableHighAccuracy = true;
    high.timeoutMs = RequestLimitMs;
    m_service->getCurrentPosition(high, [attempt, succeed, fail, startLow](std::optional<Position> p) {
        if (p)
            return succeed(*p);
        attempt->highFailed = true;
        if (attempt->lowFailed)
            return fail();
        startLow();
    });
    // A platform that never answers must not hold the button for ever.
    QTimer::singleShot(RequestLimitMs, this, startLow);
}

void PositionReader::finish(const GpsReading& reading)
{
    m_running = false;
    // The queue is emptied and `m_running` cleared before the callbacks run, so a callback that
    // calls `read` starts a fresh measurement.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& done : waiting)
        done(reading);
}

} // namespace lumora
