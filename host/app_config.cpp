/*
 * Builds the application's start-up configuration. Defaults come from the build settings. The
 * command line then handles help and version, the service URL override, one optional in-app start
 * address and the hidden quit-after-first-frame flag. Invalid input throws ConfigError. usageText
 * renders help from the same option set.
 */
#include "host/app_config.h"

#include "lumora_build_settings.h"

#include <QCommandLineParser>

namespace lumora {

namespace {

// Bare paths are placed under this origin to form a full in-app address.
const QString kOrigin = QStringLiteral("lumora://app");

QCommandLineOption apiUrlOption()
{
    return QCommandLineOption(QStringLiteral("api-url"),
                              QStringLiteral("Service base URL (overrides LUMORA_API_URL)."),
                              QStringLiteral("url"));
}

struct Options
{
    QCommandLineOption apiUrl = apiUrlOption();
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Print the version and exit.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Print this help and exit.")};
    QCommandLineOption quitAfterFirstFrame{QStringLiteral("quit-after-first-frame"),
                                           QStringLiteral("Quit once the first frame is drawn "
                                                          "(start-up measurements).")};

    // The flag still parses, but it is left out of the help text.
    Options() { quitAfterFirstFrame.setFlags(QCommandLineOption::HiddenFromHelp); }

    void addTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            QStringLiteral("Lumora: workforce, jobs, cash advances and payroll."));
        parser.addOptions({apiUrl, version, help, quitAfterFirstFrame});
        parser.addPositionalArgument(
            QStringLiteral("address"),
            QStringLiteral("In-app address to open: /path or lumora://app/path."),
            QStringLiteral("[address]"));
    }
};

QString trimmedEnv(const QProcessEnvironment& env, const QString& name)
{
    return env.value(name).trimmed();
}

} // namespace

AppConfig defaultAppConfig()
{
    AppConfig config;
    config.version = QString::fromLatin1(build::kVersion);
    // A build may leave the addresses empty (not configured); the client then
    // shows that it has no service rather than failing to start.
    const auto buildUrl = [](const char* value, const char* name) {
        const QString text = QString::fromUtf8(value).trimmed();
        // An empty build value stays empty. Any other value is checked, and the build variable's
        // name appears in the error.
        return text.isEmpty() ? text : checkedServiceUrl(text, name);
    };
    config.apiBaseUrl = buildUrl(build::kApiBaseUrl, "LUMORA_API_BASE_URL");
    config.siteUrl = buildUrl(build::kSiteUrl, "LUMORA_SITE_URL");
    // The update key is only trimmed, not checked.
    config.updatePublicKey = QString::fromUtf8(build::kUpdatePublicKey).trimmed();
    return config;
}

AppConfig buildAppConfig(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    // Unknown options or missing option values throw with the parser's own message.
    if (!parser.parse(arguments))
        throw ConfigError(parser.errorText().toStdString());

    AppConfig config = defaultAppConfig();
    // Help wins over version. Both return before the URL and address checks, so a bad --api-url or
    // start address does not block them.
    if (parser.isSet(options.help)) {
        config.action = AppConfig::Action::PrintHelp;
        return config;
    }
    if (parser.isSet(options.version)) {
        config.action = AppConfig::Action::PrintVersion;
        return config;
    }

    // The order of precedence is --api-url, then a non-blank LUMORA_API_URL, then the build
    // default.
    if (parser.isSet(options.apiUrl))
        config.apiBaseUrl = checkedServiceUrl(parser.value(options.apiUrl), "--api-url");
    else if (const QString env = trimmedEnv(environment, QStringLiteral("LUMORA_API_URL"));
             !env.isEmpty())
        config.apiBaseUrl = checkedServiceUrl(env, "LUMORA_API_URL");

    const QStringList positional = parser.positionalArguments();
    // More than one positional argument is rejected, and none leaves startAddress unset.
    if (positional.size() > 1)
        throw ConfigError("only one start address can be given");
    if (!positional.isEmpty())
        config.startAddress = parseStartAddress(positional.first());

    config.quitAfterFirstFrame = parser.isSet(options.quitAfterFirstFrame);
    return config;
}

QUrl parseStartAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    QUrl url;
    if (trimmed.startsWith(QLatin1Char('/')) && !trimmed.startsWith(QLatin1String("//")))
        url = QUrl(kOrigin + trimmed, QUrl::StrictMode);
    else
        url = QUrl(trimmed, QUrl::StrictMode);
    // The address must be a valid lumora URL with a host, and without user info or a port.
    if (!url.isValid() || url.scheme() != QLatin1String("lumora") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.port() != -1)
        throw ConfigError("start address must be a path (/kasbon) or a lumora://app/ address");
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url;
}

QString checkedServiceUrl(const QString& text, const char* what)
{
    QString value = text.trimmed();
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // A path is allowed, but a query or fragment is not, and the scheme must be http or https with
    // a host.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        throw ConfigError(std::string(what) +
                          " must be an http:// or https:// address with a host");
    // Returns the trimmed, slash-stripped text rather than the URL re-encoded by QUrl.
    return value;
}

QString versionText(const AppConfig& config)
{
    return config.productName + QLatin1Char(' ') + config.version;
}

QString usageText()
{
    QCommandLineParser parser;
    // A fresh Options set keeps the help text identical to what the parser accepts.
    Options().addTo(parser);
    return parser.helpText();
}

} // namespace lumora
