/*
 * Builds the client around one QML window and keeps its parts in order. prepareApplication sets
 * process-wide Qt settings that must exist before the QGuiApplication. The AppHost constructor
 * applies the identity and preference paths, creates the core as a child of the host, publishes it
 * as the shared instance and registers the features. load() then starts the core with the start
 * address and sets fonts and style. It builds the engine and main window, collecting every QML
 * warning in m_errors, and sets up the native services. Root content is held in the config until
 * the window exists, then read and written through the window's contentSource property.
 */
#include "host/app_host.h"

#include "core/client_core.h"
#include "ui/shell/feature_registry.h"
#include "host/registered_features.h"
#include "host/services/network_updater.h"
#include "lumora_qml_plugins.h"
#include "resources/resources.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>

namespace lumora {

namespace {
// The main window's QML from the compiled-in resources; load() treats a root object that is not a
// QQuickWindow as a failure.
const QUrl kMainDocument(QStringLiteral("qrc:/Lumora/App/Main.qml"));
}

void prepareApplication()
{
    // Fractional scale factors are drawn as they are, so 125 % and 150 %
    // desktops get sharp text instead of rounded-up, blurred scaling.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Set here as well as in applyIdentity, so these names are already in place while the
    // QGuiApplication is being constructed.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kProductName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProductName));
}

// Passes no services; the other constructor then creates a default NativeServices.
AppHost::AppHost(AppConfig config, QObject* parent) : AppHost(std::move(config), nullptr, parent) {}

AppHost::AppHost(AppConfig config, std::unique_ptr<NativeServices> services, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_services(std::move(services))
{
    // Runs before the core and the features are created, so the names and settings paths are
    // already set for anything they do while being built.
    applyIdentity();
    if (!m_services)
        m_services = std::make_unique<NativeServices>();
    ClientCore::Config core;
    core.baseUrl = m_config.apiBaseUrl;
    core.tokenStore.folder = m_config.dataDir;
    // Parented to the host, so Qt deletes it after the destructor body has already reset the
    // engine.
    m_core = new ClientCore(core, this);
    ClientCore::setInstance(m_core);
    registerFeatures(shell::FeatureRegistry::instance());
}

AppHost::~AppHost()
{
    // The window and its QML go first: they hold on to the core's objects.
    m_engine.reset();
}

void AppHost::applyIdentity()
{
    // Every part of the client shares one preference store under these names.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kProductName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProductName));
    QCoreApplication::setApplicationVersion(m_config.version);
    QGuiApplication::setApplicationDisplayName(m_config.productName);
    QGuiApplication::setDesktopFileName(m_config.applicationId);
    // Both settings formats get the same folder, so every QSettings file stays inside settingsDir;
    // an empty value leaves the platform defaults.
    if (!m_config.settingsDir.isEmpty()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.settingsDir);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.settingsDir);
    }
}

bool AppHost::load()
{
    // Meant for a single call; the assertion stops a second one in debug builds.
    Q_ASSERT(!m_engine);
    // The core returns the address to open first, which is stored and handed to QML below as
    // initialAddress.
    m_initialAddress = m_core->start(m_config.startAddress);

    // Fonts first: the first frame is laid out in Inter.
    resources::registerFonts();
    QFont font = QGuiApplication::font();
    font.setFamily(QString::fromLatin1(resources::kFontFamily));
    QGuiApplication::setFont(font);
    QGuiApplication::setWindowIcon(resources::appIcon());
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Static QML modules are found in the resources under their URI path.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // Collects QML warnings from load onwards, so errors() explains a failed load and keeps later
    // warnings too.
    connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError>& warnings) {
        for (const QQmlError& w : warnings)
            m_errors << w.toString();
    });

    const WindowConfig& w = m_config.window;
    // Given before load(), so the window QML is created with its title, sizes and root content
    // already set.
    m_engine->setInitialProperties({
        {QStringLiteral("title"), w.title},
        {QStringLiteral("width"), w.size.width()},
        {QStringLiteral("height"), w.size.height()},
        {QStringLiteral("minimumWidth"), w.minimumSize.width()},
        {QStringLiteral("minimumHeight"), w.minimumSize.height()},
        {QStringLiteral("contentSource"), m_config.rootContent},
        {QStringLiteral("initialAddress"), m_initialAddress},
    });
    m_engine->load(kMainDocument);

    const QList<QObject*> roots = m_engine->rootObjects();
    // A missing or non-window root object fails the load; if QML gave no warning, a generic
    // message keeps errors() non-empty.
    m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!m_window) {
        if (m_errors.isEmpty())
            m_errors << QStringLiteral("%1 did not create a window").arg(kMainDocument.toString());
        return false;
    }
    m_window->setObjectName(m_config.window.label);
    m_window->requestActivate();
    watchFirstFrame();

    // The updater settings start from the platform defaults and take the site, signing key and
    // version from the configuration; services are set up only after a window exists.
    UpdaterSettings updates = defaultUpdaterSettings(Platform());
    updates.siteUrl = QUrl(m_config.siteUrl);
    updates.publicKey = m_config.updatePublicKey.toUtf8();
    updates.currentVersion = m_config.version;
    m_services->setUp(updates);
    return true;
}

void AppHost::watchFirstFrame()
{
    // frameSwapped comes from the render thread; the queued hop makes the
    // public signal arrive on the GUI thread.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        m_window, &QQuickWindow::frameSwapped, this,
        [this, connection] {
            // Disconnects on first delivery, while m_firstFrameDrawn drops calls that were queued
            // before the disconnect, so firstFrameSwapped is emitted only once.
            QObject::disconnect(*connection);
            if (m_firstFrameDrawn)
                return;
            m_firstFrameDrawn = true;
            emit firstFrameSwapped();
        },
        Qt::QueuedConnection);
}

void AppHost::setRootContent(const QUrl& source)
{
    // Kept in the config as well, so a call before load() becomes the window's initial
    // contentSource.
    m_config.rootContent = source;
    if (m_window)
        m_window->setProperty("contentSource", source);
}

QUrl AppHost::rootContentSource() const
{
    // After load() the window property is the source of truth, since QML can change it; before
    // load() the configured value is returned.
    return m_window ? m_window->property("contentSource").toUrl() : m_config.rootContent;
}

QQuickItem* AppHost::rootContent() const
{
    if (!m_window)
        return nullptr;
    // Finds the Loader by its objectName and returns its current item, which is null while the
    // Loader holds nothing.
    auto* loader = m_window->findChild<QQuickItem*>(QStringLiteral("rootContent"));
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

} // namespace lumora
