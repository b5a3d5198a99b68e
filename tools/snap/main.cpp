// lumora-snap: pictures of any address as any demo account, for looking at
// screens without a display. See usageText() for the options.

#include "tests/ui/ui_driver.h"
#include "tools/snap/snap_options.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

// Flushes after each line so progress on stdout and problems on stderr appear in the order they
// happen, even when piped.
void printLine(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

// Returns whether the picture was written.
bool takeShot(lumora::uitest::UiDriver& ui, const lumora::snap::Shot& shot, int timeoutMs)
{
    // Prefixes the shot's output file and returns false, so each failing step can end with return
    // problem(...).
    auto problem = [&shot](const QString& what) {
        printLine(stderr, QStringLiteral("lumora-snap: %1: %2").arg(shot.output, what));
        return false;
    };
    // Each picture starts without the dialogs an earlier one opened.
    if (!ui.closePopups())
        return problem(ui.error());
    // Theme and size are applied for every shot, since the previous shot may have left different
    // ones.
    ui.setTheme(shot.theme);
    if (!ui.resize(shot.size))
        return problem(ui.error());
    ui.open(shot.route);
    for (const QString& key : shot.clicks) {
        // Before each click: everything settled, then the key shown, then the press; any failure
        // abandons this picture with the driver's error.
        if (!ui.waitUntilSettled(timeoutMs) ||
            !ui.waitUntil([&] { return ui.isShown(key); },
                          QStringLiteral("nothing to click: %1").arg(key), timeoutMs) ||
            !ui.click(key))
            return problem(ui.error());
    }
    // Open transitions and the last layout pass need a moment without news.
    if (!ui.waitUntilSettled(timeoutMs, 400))
        printLine(
            stderr,
            QStringLiteral("lumora-snap: %1: taken unsettled: %2").arg(shot.output, ui.error()));
    // An unsettled window is still pictured with only the warning above; a null grab or a failed
    // save counts as not written.
    const QImage image = ui.grab();
    if (image.isNull() || !image.save(shot.output, "PNG"))
        return problem(QStringLiteral("could not write the picture"));
    // Empty when the router stayed on the requested route; otherwise " -> " followed by the
    // address actually reached.
    const QString landed =
        ui.address() == shot.route ? QString() : QStringLiteral(" -> %1").arg(ui.address());
    // One pass of arg(): addresses carry "%2F" and the like.
    const QString size = QStringLiteral("%1x%2").arg(shot.size.width()).arg(shot.size.height());
    printLine(
        stdout,
        QStringLiteral("%1: %2%3 %4 %5").arg(shot.output, shot.route, landed, size, shot.theme));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    lumora::uitest::prepareUiProcess();
    QGuiApplication app(argc, argv);
    const lumora::snap::Options options = lumora::snap::parseOptions(app.arguments());
    if (options.help) {
        printLine(stdout, lumora::snap::usageText());
        return 0;
    }
    if (!options.error.isEmpty()) {
        printLine(
            stderr,
            QStringLiteral("lumora-snap: %1\n\n%2").arg(options.error, lumora::snap::usageText()));
        return 2;
    }

    lumora::uitest::UiDriver::Options driverOptions;
    driverOptions.serviceBinary = options.serviceBinary;
    // The driver starts with the first shot's size and theme; parseOptions has already rejected a
    // run without shots.
    driverOptions.windowSize = options.shots.first().size;
    driverOptions.theme = options.shots.first().theme;
    lumora::uitest::UiDriver ui(driverOptions);
    if (!ui.start()) {
        printLine(stderr, QStringLiteral("lumora-snap: %1").arg(ui.error()));
        return 1;
    }
    // Signed-out runs stay wherever start() landed; otherwise an empty --password falls back to
    // the demo password.
    if (!options.signedOut) {
        const QString password = options.password.isEmpty()
                                     ? lumora::uitest::UiDriver::demoPassword()
                                     : options.password;
        if (!ui.signIn(options.account, password)) {
            printLine(stderr, QStringLiteral("lumora-snap: %1").arg(ui.error()));
            return 1;
        }
    }
    bool allWritten = true;
    for (const lumora::snap::Shot& shot : options.shots)
        allWritten = takeShot(ui, shot, options.timeoutMs) && allWritten;
    return allWritten ? 0 : 1;
}
