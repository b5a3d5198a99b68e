/*
 * Runs the component gallery window, either interactively or, with --screenshot, only long enough
 * to save one PNG and quit. An argument error or a popup that cannot be opened exits with 2, and a
 * QML load that yields no window exits with 1. For a screenshot, a frame count and timers decide
 * when the window is grabbed, and the exit code says whether the file was written.
 */
#include "gallery_options.h"
#include "lumora_qml_plugins.h"
#include "resources/resources.h"
#include "ui/common/theme_mode.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("lumora-gallery"));
    const lumora::gallery::Options options = lumora::gallery::parseOptions(app.arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "lumora-gallery: %s\n", qPrintable(options.error));
        return 2;
    }

    lumora::resources::registerFonts();
    // A pinned theme leaves the stored "theme" preference alone.
    lumora::ThemeMode::setDefaultForced(options.theme);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    window->resize(options.size);
    window->show();
    if (!options.open.isEmpty()) {
        // Buttons may carry the same name as the popup they open.
        QObject* popup = nullptr;
        // Every object with that objectName is tried in order, and the first one offering an
        // open() method is used, so a same-named button is passed over.
        for (QObject* candidate : window->findChildren<QObject*>(options.open)) {
            if (candidate->metaObject()->indexOfMethod("open()") >= 0) {
                popup = candidate;
                break;
            }
        }
        if (!popup || !QMetaObject::invokeMethod(popup, "open")) {
            std::fprintf(stderr, "lumora-gallery: nothing to open named %s\n", qPrintable(options.open));
            return 2;
        }
    }

    if (options.screenshot.isEmpty())
        return app.exec();

    // Let layouts settle, images load and open transitions finish first.
    int frames = 0;
    // The lambdas capture main's locals by reference, which holds because app.exec() below runs
    // inside main. Only the fourth swapped frame starts the 600 ms delay; later frames pass by.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (++frames != 4)
            return;
        QTimer::singleShot(600, window, [&] {
            const QImage image = window->grabWindow();
            if (image.isNull() || !image.save(options.screenshot)) {
                std::fprintf(stderr, "lumora-gallery: could not write %s\n", qPrintable(options.screenshot));
                app.exit(1);
                return;
            }
            app.exit(0);
        });
    });
    // Frames keep coming from the animations; a fallback covers a still window.
    QTimer::singleShot(3000, window, [&] { if (frames < 4) { frames = 3; window->update(); } });
    // When fewer than four frames came within 3 s, the fallback above sets the count to three and
    // asks for a repaint, so the next swap still becomes the fourth; app.exit from the grab ends
    // this loop.
    return app.exec();
}
