#pragma once

#include "core/platform.h"
#include "host/services/geolocation_service.h"

#include <QObject>

#include <functional>

namespace lumora {

struct PositionReading
{
    enum class Status { Ok, NotAvailable, Denied, Failed };
    Status status = Status::Failed;
    Position position;
};

// Position readings for clock-in on phone builds; desktop builds answer
// NotAvailable without touching the service.
class DevicePosition : public QObject
{
    Q_OBJECT

public:
    DevicePosition(const Platform& platform, GeolocationService* service, QObject* parent = nullptr);

    bool available() const;
    // Asks for permission when it is not yet granted.
    void ensurePermission(std::function<void(PositionReading::Status)> done);
    // Permission first, then one fresh reading (no cached position, 10 s).
    void currentPosition(bool highAccuracy, std::function<void(const PositionReading&)> done);

private:
    Platform m_platform;
    GeolocationService* m_service;
};

} // namespace lumora
