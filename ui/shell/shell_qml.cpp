/*
 * Thin QML adapters. ShellRules forwards to the shell rule functions and reads the signed-in user
 * from the client core where a rule needs one. AppearanceForeign hands QML the shared Appearance
 * instance.
 */
#include "ui/shell/shell_qml.h"

#include "core/client_core.h"
#include "core/session.h"
#include "ui/shell/shell_rules.h"

#include <QJSEngine>
#include <QJsonObject>

namespace lumora::shell {

QString ShellRules::unreadBadgeText(int unread) const
{
    return shell::unreadBadgeText(unread);
}

QString ShellRules::bellAccessibleName(int unread) const
{
    return shell::bellAccessibleName(unread);
}

QString ShellRules::appearanceLabel(const QString& choice) const
{
    return shell::appearanceLabel(choice);
}

QString ShellRules::productLine() const
{
    // The version comes from the LUMORA_SHELL_VERSION macro, joined to the literal at compile
    // time.
    return QStringLiteral("Lumora " LUMORA_SHELL_VERSION);
}

QString ShellRules::profileLine(const QVariant& organizationCurrent) const
{
    const ClientCore* core = ClientCore::instance();
    const CurrentUser user = core ? core->session()->currentUser() : CurrentUser();
    // A value that is not a map converts to an empty map, so with no answer the line falls back to
    // the organization's name.
    return shell::profileLine(user, QJsonObject::fromVariantMap(organizationCurrent.toMap()));
}

bool ShellRules::profileLineNeedsBranch() const
{
    const ClientCore* core = ClientCore::instance();
    return core && shell::profileLineNeedsBranch(core->session()->currentUser());
}

QString ShellRules::imageDataUrl(const QByteArray& bytes) const
{
    return shell::imageDataUrl(bytes);
}

lumora::Appearance* AppearanceForeign::create(QQmlEngine*, QJSEngine*)
{
    Appearance* appearance = Appearance::instance();
    // CppOwnership keeps the QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(appearance, QJSEngine::CppOwnership);
    return appearance;
}

} // namespace lumora::shell
