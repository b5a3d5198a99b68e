/*
 * Builds the host's native services and wires them together. The geolocation service feeds both
 * `DevicePosition` and `PositionReader`, and the notification service feeds `LocalAlerts`. The
 * constructor publishes the shared instances, and `setUp` later gives the update controller its
 * updater and process service. `defaultUpdaterSettings` fills updater settings from build-time
 * macros and the running executable.
 */
#include "host/services/native_services.h"

#include "host/services/device_position.h"
#include "host/services/geolocation_service.h"
#include "host/services/install_kind.h"
#include "host/services/local_alerts.h"
#include "host/services/native_file_saver.h"
#include "host/services/network_updater.h"
#include "host/services/position_reader.h"
#include "host/services/notification_service.h"
#include "host/services/process_service.h"
#include "host/services/update_installer.h"
#include "host/services/update_controller.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace lumora {

UpdaterSettings defaultUpdaterSettings(const Platform& platform)
{
    UpdaterSettings s;
    s.siteUrl = QUrl(QStringLiteral(LUMORA_NATIVE_SITE_URL));
    s.publicKey = QByteArrayLiteral(LUMORA_NATIVE_UPDATE_PUBLIC_KEY);
    s.currentVersion = QStringLiteral(LUMORA_NATIVE_VERSION);
    s.target = updateTarget(platform);
    // The install target is derived from the running executable's path by `installTargetFor`.
    s.installPath = installTargetFor(QCoreApplication::applicationFilePath());
    return s;
}

// Members initialise in declaration order. `m_geolocation` and `m_notification` are declared
// before the readers and alerts that receive their raw pointers, so those pointers are valid.
NativeServices::NativeServices(const Platform& platform, QObject* parent)
    : QObject(parent), m_platform(platform),
      m_geolocation(std::make_unique<DesktopGeolocationService>()),
      m_notification(std::make_unique<DesktopNotificationService>()),
      m_position(std::make_unique<DevicePosition>(platform, m_geolocation.get())),
      m_reader(std::make_unique<PositionReader>(platform, m_geolocation.get())),
      m_alerts(std::make_unique<LocalAlerts>(platform, m_notification.get())),
      m_files(std::make_unique<NativeFileSaver>(platform)),
      // Exists before the interface loads so that QML binds to this object;
      // the updater and process service join it in setUp().
      m_updates(std::make_unique<UpdateController>(platform, nullptr, nullptr, nullptr,
                                                   installKindOf(QCoreApplication::applicationDirPath())))
{
    FileSaver::setShared(m_files.get());
    UpdateController::setShared(m_updates.get());
    LocalAlerts::setShared(m_alerts.get());
    PositionReader::setShared(m_reader.get());
    // A phone put away may be somewhere else when it comes back.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Any state other than active drops the reader's cached position and bumps its generation.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            if (s != Qt::ApplicationActive)
                m_reader->applicationHidden();
        });
    }
}

NativeServices::~NativeServices()
{
    // Each shared pointer is cleared only if it still points at this object's instance, so a newer
    // owner's registration is left in place.
    if (FileSaver::shared() == m_files.get())
        FileSaver::setShared(nullptr);
    if (PositionReader::shared() == m_reader.get())
        PositionReader::setShared(nullptr);
}

void NativeServices::setUp(const UpdaterSettings& settings)
{
    m_updater = std::make_unique<NetworkUpdater>(settings);
    m_process = std::make_unique<DesktopProcessService>();
    // Until this call the controller holds null services. A second `setUp` first hands it the new
    // objects, then the old updater and process are destroyed.
    m_updates->setServices(m_updater.get(), m_process.get());
}

} // namespace lumora
