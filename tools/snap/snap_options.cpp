/*
 * Reads lumora-snap's command line into Options and supplies its help text. Arguments are consumed
 * left to right: --signed-out and --help stand alone, every other option takes the next argument
 * as its value, and per-picture settings collect in a pending Shot that each -o copies into the
 * list. Account, password, service and timeout apply to the whole run. The first problem found
 * stops parsing and comes back in error, beside whatever had been read so far.
 */
#include "tools/snap/snap_options.h"

#include <QRegularExpression>

namespace lumora::snap {

namespace {

// A bare name ("kasir") means that account of the demo organization.
const QString kDemoDomain = QStringLiteral("@bengkel-maju.test");

QSize parseSize(const QString& text)
{
    // Three to five digits per side: "1440x900" gives QSize(1440, 900); "99x99" gives an invalid
    // QSize, which the caller reports.
    static const QRegularExpression form(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$"));
    const auto match = form.match(text);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

} // namespace

QString usageText()
{
    return QStringLiteral(
        "Usage: lumora-snap (--as ACCOUNT | --signed-out) [--route PATH] [--size WxH]\n"
        "                   [--theme light|dark|system] [--click KEY]... -o FILE.png\n"
        "                   [[--route PATH] [--size WxH] [--theme T] [--click KEY]... -o "
        "FILE.png]...\n"
        "\n"
        "Starts lumora-service with the demo organization on a free loopback port (fresh\n"
        "database), signs in, opens each address, waits until its data and images have\n"
        "loaded, and writes a PNG of the window.\n"
        "\n"
        "  --as ACCOUNT      demo account: an e-mail, or a name (owner, kasir, ...) of\n"
        "                    the demo organization @bengkel-maju.test\n"
        "  --password TEXT   its password (default: the demo password)\n"
        "  --signed-out      nobody signed in, for the sign-in screens\n"
        "  --route PATH      in-app address, e.g. /lainnya (default /)\n"
        "  --size WxH        window size (default 1440x900)\n"
        "  --theme T         light (default), dark or system\n"
        "  --click KEY       click the item with this objectName or text before the picture\n"
        "  -o, --output FILE write the picture; route, size and theme carry over to the next\n"
        "  --service PATH    lumora-service binary (default: the one built with this tool)\n"
        "  --timeout MS      longest wait for one step (default 20000)\n");
}

Options parseOptions(const QStringList& arguments)
{
    Options options;
    Shot next;
    next.route = QStringLiteral("/");
    next.size = QSize(1440, 900);
    next.theme = QStringLiteral("light");

    // Stores the message and returns a copy of options as it stands, so each check can end parsing
    // with return failWith(...).
    auto failWith = [&options](const QString& error) {
        options.error = error;
        return options;
    };
    // Index 0 is the program name. Help wins only if it is reached before any error, and it
    // ignores every argument after it.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == u"-h" || arg == u"--help") {
            options.help = true;
            return options;
        }
        if (arg == u"--signed-out") {
            options.signedOut = true;
            continue;
        }
        // Both a value-taking option given last and an unknown final argument get this message.
        if (i + 1 >= arguments.size())
            return failWith(QStringLiteral("%1 needs a value or is unknown").arg(arg));
        const QString value = arguments.at(++i);
        if (arg == u"--as") {
            // A bare name gets kDemoDomain appended, making it that account of the demo
            // organization; anything containing @ is kept as given.
            options.account = value.contains(u'@') ? value : value + kDemoDomain;
        } else if (arg == u"--password") {
            options.password = value;
        } else if (arg == u"--route") {
            if (!value.startsWith(u'/'))
                return failWith(
                    QStringLiteral("--route takes an in-app address starting with /: %1")
                        .arg(value));
            next.route = value;
        } else if (arg == u"--click") {
            next.clicks << value;
        } else if (arg == u"--size") {
            next.size = parseSize(value);
            if (!next.size.isValid())
                return failWith(
                    QStringLiteral("--size takes WIDTHxHEIGHT, e.g. 1440x900: %1").arg(value));
        } else if (arg == u"--theme") {
            if (value != u"light" && value != u"dark" && value != u"system")
                return failWith(
                    QStringLiteral("--theme takes light, dark or system: %1").arg(value));
            next.theme = value;
        } else if (arg == u"-o" || arg == u"--output") {
            // The shot is copied with its clicks and only the clicks are cleared, so for "--route
            // /a -o a.png --theme dark -o b.png" both pictures show /a and the second is dark.
            next.output = value;
            options.shots << next;
            next.clicks.clear();
        } else if (arg == u"--service") {
            options.serviceBinary = value;
        } else if (arg == u"--timeout") {
            bool ok = false;
            // toInt leaves ok false on non-digits; zero and negative values are refused as well.
            options.timeoutMs = value.toInt(&ok);
            if (!ok || options.timeoutMs <= 0)
                return failWith(QStringLiteral("--timeout takes milliseconds: %1").arg(value));
        } else {
            return failWith(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    // Fails both when neither is given (false == false) and when both are (true == true).
    if (options.signedOut == !options.account.isEmpty())
        return failWith(QStringLiteral("give either --as ACCOUNT or --signed-out"));
    if (options.shots.isEmpty())
        return failWith(QStringLiteral("nothing to write: add -o FILE.png"));
    // Clicks given after the final -o would belong to no shot, so they are refused rather than
    // dropped.
    if (!next.clicks.isEmpty())
        return failWith(QStringLiteral("--click after the last -o has no picture"));
    return options;
}

} // namespace lumora::snap
