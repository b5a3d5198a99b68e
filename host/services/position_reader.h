#pragma once

#include "core/platform.h"
#include "host/services/device_position.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace lumora {

enum class GpsError { None, NotMobile, PermissionDenied, Unavailable, InvalidSample };

struct GpsSample
{
    double latitude = 0;
    double longitude = 0;
    double accuracyM = 0;
};

struct GpsReading
{
    GpsError error = GpsError::Unavailable;
    GpsSample sample;
    bool ok() const { return error == GpsError::None; }
};

// The clock-in position of a phone: one reading at a time, shared by every
// caller that asks meanwhile, and a sample younger than 30 s reused so that a
// position read in the background is warm when the user taps. A reading
// first asks for high accuracy; if that fails or takes 10 s, whichever of it
// and a low-accuracy request answers first within another 10 s wins. Hiding
// the application forgets the sample: a reading that finishes after that is
// taken again once, since the phone may have moved meanwhile.
class PositionReader : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReuseMs = 30'000;
    static constexpr int RequestLimitMs = 10'000;

    PositionReader(const Platform& platform, GeolocationService* service,
                   QObject* parent = nullptr);

    // The instance features use; set by the host (and by tests).
    static PositionReader* shared();
    static void setShared(PositionReader* reader);

    bool available() const { return m_device.available(); }
    void read(std::function<void(const GpsReading&)> done);
    // The next read takes a fresh position (a blocked attempt may have been
    // made with a poor one).
    void dropSample() { m_sample.reset(); }
    // The application went to the background.
    void applicationHidden();
    // Whether location permission is granted already, without asking.
    void ifPermitted(std::function<void()> then);

private:
    struct Attempt;
    void start();
    void measure(int generation, bool repeated);
    void finish(const GpsReading& reading);

    Platform m_platform;
    GeolocationService* m_service;
    DevicePosition m_device;
    std::optional<GpsSample> m_sample;
    qint64 m_sampleAtMs = 0;
    int m_generation = 0;
    bool m_running = false;
    QList<std::function<void(const GpsReading&)>> m_waiting;
};

} // namespace lumora
