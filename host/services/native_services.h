#pragma once

#include "core/platform.h"

#include <QObject>

#include <memory>

namespace lumora {

class DevicePosition;
class FileSaver;
class GeolocationService;
class LocalAlerts;
class NotificationService;
class PositionReader;
class ProcessService;
class UpdateController;
class Updater;
struct UpdaterSettings;

// The build's updater settings: the site and public key chosen at configure
// time, this version, the platform target and the running executable.
UpdaterSettings defaultUpdaterSettings(const Platform& platform);

// The native services of the desktop host, created in the order the host
// registers them: geolocation and notification at once, updater and process
// in setUp() once the window exists. Also publishes the shared instances
// that QML and features reach (UpdateController::shared, FileSaver::shared,
// LocalAlerts::shared, PositionReader::shared).
class NativeServices : public QObject
{
    Q_OBJECT

public:
    explicit NativeServices(const Platform& platform = Platform(), QObject* parent = nullptr);
    ~NativeServices() override;

    void setUp(const UpdaterSettings& settings);

    DevicePosition* position() const { return m_position.get(); }
    PositionReader* positionReader() const { return m_reader.get(); }
    LocalAlerts* alerts() const { return m_alerts.get(); }
    FileSaver* files() const { return m_files.get(); }
    UpdateController* updates() const { return m_updates.get(); }

private:
    Platform m_platform;
    std::unique_ptr<GeolocationService> m_geolocation;
    std::unique_ptr<NotificationService> m_notification;
    std::unique_ptr<DevicePosition> m_position;
    std::unique_ptr<PositionReader> m_reader;
    std::unique_ptr<LocalAlerts> m_alerts;
    std::unique_ptr<FileSaver> m_files;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<ProcessService> m_process;
    std::unique_ptr<UpdateController> m_updates;
};

} // namespace lumora
