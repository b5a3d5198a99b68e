// Starts the client window the way the program does, in a process of its own
// (the appearance is read once per process), and reports on its first frame:
//   window_probe <settings folder> [frame.png]
// prints one JSON object on stdout (and keeps the first frame as a PNG when a
// file is named), then closes the window and exits with the event loop's status.
#include "core/appearance.h"
#include "host/app_host.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

// Pixels close to `colour` (antialiased edges excluded).
int countNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8 &&
                qAbs(c.blue() - colour.blue()) < 8)
                ++count;
        }
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    lumora::prepareApplication();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: window_probe <settings folder> [frame.png]\n");
        return 2;
    }

    lumora::AppConfig config = lumora::defaultAppConfig();
    config.settingsDir = args.at(1);
    lumora::AppHost host(config);

    QJsonObject report;
    report[QStringLiteral("loaded")] = host.load();
    report[QStringLiteral("errors")] = QJsonArray::fromStringList(host.errors());
    QQuickWindow* window = host.window();
    if (!window) {
        std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
        return 3;
    }
    report[QStringLiteral("colorAtLoad")] = window->color().name();
    report[QStringLiteral("systemDark")] = lumora::systemPrefersDarkScheme();
    report[QStringLiteral("appearanceDark")] = lumora::Appearance::instance()->dark();

    QObject::connect(&host, &lumora::AppHost::firstFrameSwapped, &app, [&] {
        report[QStringLiteral("colorAtFirstFrame")] = window->color().name();
        const QImage frame = window->grabWindow();
        if (args.size() == 3)
            frame.save(args.at(2));
        report[QStringLiteral("grabSize")] =
            QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height());
        report[QStringLiteral("cornerPixel")] =
            frame.isNull() ? QString() : frame.pixelColor(2, 2).name();
        report[QStringLiteral("lightLogoPixels")] = countNear(frame, QColor("#2563EB"));
        report[QStringLiteral("darkLogoPixels")] = countNear(frame, QColor("#3B82F6"));
        report[QStringLiteral("errorsAtFirstFrame")] = QJsonArray::fromStringList(host.errors());
        std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
        window->close(); // the last window: the event loop ends
    });
    // A window that never draws must not hang the test.
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(4); });
    return app.exec();
}
