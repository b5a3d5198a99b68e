#pragma once

#include "host/app_config.h"
#include "host/services/native_services.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <memory>

class QQmlApplicationEngine;
class QQuickItem;

namespace lumora {

class ClientCore;

// Process-wide settings that Qt reads only while the QGuiApplication is being
// constructed: call before creating it.
void prepareApplication();

// The client assembled in one window: application identity and the shared
// preference store, the native services, the client core (API client, token
// store, cache, session) pointed at the configured service, fonts, icon and
// style, the QML engine and the main window (qrc:/Lumora/App/Main.qml). The
// program, the UI test driver and the screenshot tool all start the client
// through this class.
//
//   QGuiApplication app(argc, argv);       // after prepareApplication()
//   lumora::AppConfig config = lumora::defaultAppConfig();
//   config.apiBaseUrl = "http://127.0.0.1:8787";
//   config.settingsDir = tempDir.filePath("settings");
//   config.dataDir = tempDir.filePath("data");
//   lumora::AppHost host(config);
//   if (!host.load()) { qWarning() << host.errors(); return 1; }
//   host.window()->grabWindow();
//
// Create it before anything reads the preferences (the appearance is read
// once, from the store this class selects). Its client core becomes
// ClientCore::instance(), the one the QML elements use.
class AppHost : public QObject
{
    Q_OBJECT

  public:
    explicit AppHost(AppConfig config, QObject* parent = nullptr);
    // With native services created earlier (the program registers them
    // before it builds its configuration).
    AppHost(AppConfig config, std::unique_ptr<NativeServices> services, QObject* parent = nullptr);
    ~AppHost() override;

    // Hands the start address to the core (a start-up token is taken over
    // there), loads the stored token, creates the main window and shows it,
    // then sets up the updater and process services. False when the window
    // cannot be shown; errors() then says why. Call once.
    bool load();

    const AppConfig& config() const { return m_config; }
    ClientCore* core() const { return m_core; }
    NativeServices* services() const { return m_services.get(); }
    // The in-app address to open first: the start address without its
    // fragment, empty when none was given. Valid after load(); QML content
    // reads it as the main window's `initialAddress`.
    QUrl initialAddress() const { return m_initialAddress; }
    QQmlApplicationEngine* engine() const { return m_engine.get(); }
    // The main window (objectName "main"); null before load().
    QQuickWindow* window() const { return m_window; }
    // Load failures and every QML warning since.
    QStringList errors() const { return m_errors; }

    // The document shown inside the main window, replacing what is shown now
    // (the logo while it is empty). Also settable before load() through
    // AppConfig::rootContent.
    void setRootContent(const QUrl& source);
    QUrl rootContentSource() const;
    // The item made from that document; null while none is loaded.
    QQuickItem* rootContent() const;

    bool hasDrawnFirstFrame() const { return m_firstFrameDrawn; }

  signals:
    // The first frame of the main window is on screen (emitted once).
    void firstFrameSwapped();

  private:
    void applyIdentity();
    void watchFirstFrame();

    AppConfig m_config;
    std::unique_ptr<NativeServices> m_services;
    ClientCore* m_core = nullptr;
    QUrl m_initialAddress;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QStringList m_errors;
    bool m_firstFrameDrawn = false;
};

} // namespace lumora
