/*
 * Turns the gallery's command line into Options, leaving a message in error instead of stopping
 * when a value cannot be used; QCommandLineParser itself handles --help and unknown options.
 */
#include "gallery_options.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace lumora::gallery {

Options parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every Lumora.Common component."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write a PNG of the window and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("light or dark."),
                                   QStringLiteral("theme"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size, WxH."),
                                  QStringLiteral("size"));
    const QCommandLineOption open(QStringLiteral("open"),
                                  QStringLiteral("Open the dialog or sheet with this title first."),
                                  QStringLiteral("title"));
    parser.addOptions({screenshot, theme, size, open});
    // process() prints the help or a parse error and ends the program itself, so only the value
    // checks below remain.
    parser.process(arguments);

    Options options;
    options.screenshot = parser.value(screenshot);
    options.theme = parser.value(theme);
    options.open = parser.value(open);
    // A bad theme only records its message; parsing goes on, and a bad --size below replaces that
    // message.
    if (!options.theme.isEmpty() && options.theme != QLatin1String("light") &&
        options.theme != QLatin1String("dark"))
        options.error = QStringLiteral("--theme takes light or dark");
    if (parser.isSet(size)) {
        // Each side takes two to five digits: "1600x1000" gives QSize(1600, 1000), while "1600" or
        // "1600 x 1000" fail and the default size stays.
        static const QRegularExpression shape(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const QRegularExpressionMatch m = shape.match(parser.value(size));
        if (m.hasMatch())
            options.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        else
            options.error = QStringLiteral("--size takes WxH, e.g. 1600x1000");
    }
    return options;
}

} // namespace lumora::gallery
