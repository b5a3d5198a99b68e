#pragma once

#include "host/app_config.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>

#include <memory>

class QQmlApplicationEngine;
class QQuickItem;


namespace lumora {

// Process-wide settings that Qt reads only while the QGuiApplication is being
// constructed: call before creating it.
void prepareApplication();

// The client's user interface in one window: application identity, the shared
// preference store, fonts, icon and style, the QML engine and the main window
// (qrc:/Lumora/App/Main.qml). The program, the UI test driver and the
// screenshot tool all start the client through this class.
//
//   QGuiApplication app(argc, argv);       // after prepareApplication()
//   lumora::AppConfig config = lumora::defaultAppConfig();
//   config.apiBaseUrl = "http://127.0.0.1:8787";
//   config.settingsDir = tempDir.path();
//   lumora::AppHost host(config);
//   if (!host.load()) { qWarning() << host.errors(); return 1; }
//   host.window()->grabWindow();
//
// Create it before anything reads the preferences (the appearance is read
// once, from the store this class selects).
class AppHost : public QObject
{
    Q_OBJECT

public:
    explicit AppHost(AppConfig config, QObject* parent = nullptr);
    ~AppHost() override;

    // Creates the main window and shows it. False when it cannot be shown;
    // errors() then says why. Call once.
    bool load();

    const AppConfig& config() const { return m_config; }
    QQmlApplicationEngine* engine() const { return m_engine.get(); }
    // The main window (objectName "main"); null before load().
    QQuickWindow* window() const { return m_window; }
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
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QStringList m_errors;
    bool m_firstFrameDrawn = false;
};

} // namespace lumora
