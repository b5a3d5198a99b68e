/*
 * Turns the host geolocation service's callback answers into PositionReading results.
 * currentPosition first runs ensurePermission, which checks permission and requests it when
 * needed, then asks the service for one reading and reports Ok with the position, or a status
 * saying why there is none. QPointer guards let a callback that arrives after this object is
 * destroyed still answer, with Failed, without reaching the service through a dead object.
 */
#include "host/services/device_position.h"

#include <QPointer>

namespace lumora {

namespace {

// Maps the state returned by requestPermissions: empty means the command itself failed, so it
// becomes Failed, and any other state that is not granted, such as "prompt", becomes Denied.
PositionReading::Status permissionStatus(const QString& state)
{
    if (state == QLatin1String("granted"))
        return PositionReading::Status::Ok;
    return state.isEmpty() ? PositionReading::Status::Failed : PositionReading::Status::Denied;
}

} // namespace

DevicePosition::DevicePosition(const Platform& platform, GeolocationService* service, QObject* parent)
    : QObject(parent), m_platform(platform), m_service(service)
{
}

bool DevicePosition::available() const
{
    return m_platform.supportsDeviceServices() && m_service && m_service->available();
}

void DevicePosition::ensurePermission(std::function<void(PositionReading::Status)> done)
{
    // Without device services or a working service, nothing is asked and the answer is
    // NotAvailable.
    if (!available())
        return done(PositionReading::Status::NotAvailable);
    QPointer<DevicePosition> self(this);
    // An answer of granted returns Ok without touching self, so it works even after this object is
    // gone. A request needs m_service through self, so a destroyed object yields Failed.
    m_service->checkPermissions([self, done](const QString& state) {
        if (state == QLatin1String("granted"))
            return done(PositionReading::Status::Ok);
        if (!self)
            return done(PositionReading::Status::Failed);
        self->m_service->requestPermissions(
            [done](const QString& asked) { done(permissionStatus(asked)); });
    });
}

void DevicePosition::currentPosition(bool highAccuracy,
                                     std::function<void(const PositionReading&)> done)
{
    QPointer<DevicePosition> self(this);
    ensurePermission([self, highAccuracy, done](PositionReading::Status status) {
        // Ok from a destroyed object becomes Failed because its service can no longer be reached.
        // Other statuses pass through unchanged, so Denied stays Denied and NotAvailable stays
        // NotAvailable. The position is left at its defaults.
        if (status != PositionReading::Status::Ok || !self)
            return done(PositionReading{status == PositionReading::Status::Ok
                                            ? PositionReading::Status::Failed
                                            : status,
                                        {}});
        // Only accuracy is set; the timeout and maximum age keep the PositionOptions defaults.
        PositionOptions options;
        options.enableHighAccuracy = highAccuracy;
        self->m_service->getCurrentPosition(options, [done](std::optional<Position> position) {
            if (!position)
                return done(PositionReading{PositionReading::Status::Failed, {}});
            done(PositionReading{PositionReading::Status::Ok, *position});
        });
    });
}

} // namespace lumora
