#include "host/run.h"

#include "host/app_host.h"
#include "host/config_start.h"
#include "host/process_start.h"
#include "core/api_client.h"
#include "core/client_core.h"
#include "ui/shell/router.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>

namespace lumora {

namespace {

void printLine(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(stream, "%s\n", bytes.constData());
    std::fflush(stream);
}

// For start-up measurements: report the first frame the moment it is swapped
// (on the render thread, so the figure excludes the hop to the GUI thread),
// then leave the event loop.
void quitAfterFirstFrame(QQuickWindow* window)
{
    auto reported = std::make_shared<std::atomic_bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [reported] {
            if (reported->exchange(true))
                return;
            printLine(stdout, QStringLiteral("first-frame"));
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

} // namespace

int run(int argc, char** argv)
{
    prepareProcess();
    prepareApplication();
    QGuiApplication app(argc, argv);
    // Geolocation and notification exist before anything else of the host.
    auto services = std::make_unique<NativeServices>();

    const QStringList arguments = app.arguments();
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const ConfigStart start =
        createConfiguration([&] { return buildAppConfig(arguments, environment); });
    if (!start.ok) {
        printLine(stderr, start.failure);
        return 1;
    }
    AppConfig config = start.config;
    // The program draws the application shell; tests and tools pick their own root.
    if (config.rootContent.isEmpty())
        config.rootContent = QUrl(QStringLiteral("qrc:/Lumora/Shell/AppRoot.qml"));
    switch (config.action) {
    case AppConfig::Action::PrintVersion:
        printLine(stdout, versionText(config));
        return 0;
    case AppConfig::Action::PrintHelp:
        printLine(stdout, usageText());
        return 0;
    case AppConfig::Action::Run:
        break;
    }

    AppHost host(config, std::move(services));
    // A token must never travel in the clear to another machine: an http
    // service address that is not on this machine stops the start (the core
    // has already said why on the console).
    if (!host.core()->api()->baseUrlProblem().isEmpty())
        return 1;
    // An address given on the command line (lumora://app/kasbon) is where the
    // router starts once the guards have run.
    shell::Router::instance()->setStartAddress(host.initialAddress());
    if (!host.load()) {
        printLine(stderr, QString::fromLatin1(kRunFailureMessage) + QLatin1Char('\n') +
                              host.errors().join(QLatin1Char('\n')));
        return 1;
    }
    if (config.quitAfterFirstFrame)
        quitAfterFirstFrame(host.window());
    return app.exec();
}

} // namespace lumora
