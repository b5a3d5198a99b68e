#pragma once

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <stdexcept>

namespace lumora {

inline constexpr char kProductName[] = "Lumora";
inline constexpr char kApplicationId[] = "id.lumora.desktop";

// The one window of the program.
struct WindowConfig
{
    QString label = QStringLiteral("main");
    QString title = QStringLiteral("Lumora");
    QSize size{1440, 900};
    QSize minimumSize{1024, 700};
};

struct AppConfig
{
    enum class Action { Run, PrintVersion, PrintHelp };

    QString productName = QString::fromLatin1(kProductName);
    QString version;
    QString applicationId = QString::fromLatin1(kApplicationId);
    // Base URL of the service, without a trailing "/".
    QString apiBaseUrl;
    QString siteUrl;
    // Key (minisign, base64) that update packages must be signed with.
    QString updatePublicKey;
    WindowConfig window;

    // In-app address the program was started with (lumora://app/kasbon,
    // possibly with a "#lmboot=" start-up token); empty when none was given.
    QUrl startAddress;
    // The client's root document, drawn by the Loader "rootContent" of the
    // main window: the one place where the shell is attached. Empty shows
    // the logo on the themed background.
    QUrl rootContent;
    // Where preferences and local data live; empty means the platform's own
    // folders. Tests and tools point these at temporary folders.
    QString settingsDir;
    QString dataDir;
    // Measurement aid for start-up benchmarks: print "first-frame" on stdout
    // once the first frame is on screen, then quit.
    bool quitAfterFirstFrame = false;

    Action action = Action::Run;
};

// A configuration that cannot be used; what() says why, for the console.
class ConfigError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// The values fixed when the program was built.
AppConfig defaultAppConfig();

// The build values with the development overrides applied: the service
// address from --api-url, else LUMORA_API_URL, else the build setting.
// `arguments` includes the program name first. Throws ConfigError.
AppConfig buildAppConfig(const QStringList& arguments, const QProcessEnvironment& environment);

// Resolves a start address given on the command line: "lumora://<host>/path"
// as it is, or a path ("/kasbon#lmboot=...") inside the program's own origin
// lumora://app. Throws ConfigError for anything else.
QUrl parseStartAddress(const QString& text);

// Checks a service base URL (absolute http or https with a host) and returns
// it without a trailing "/". Throws ConfigError.
QString checkedServiceUrl(const QString& text, const char* what);

QString versionText(const AppConfig& config);
QString usageText();

} // namespace lumora
