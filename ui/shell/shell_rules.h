#pragma once

#include "core/current_user.h"
#include "core/platform.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace lumora::shell {

enum class Layout { Sidebar, Rail, Phone };
enum class Presentation { None, Split, Screen, Nested };

QString layoutName(Layout layout);            // "sidebar", "rail", "phone"
QString presentationName(Presentation shown); // "", "split", "screen", "nested"

// The layout for a window of w × h on the build platform; recomputed on
// every resize.
Layout layoutFor(int width, int height, const Platform& platform);
bool isWideRail(int width, int height, const Platform& platform);

// How the rail shows path. railRoots: the targets of the main items and
// "/lainnya". Sidebar and phone layouts have no presentation.
Presentation presentationFor(int width, int height, const Platform& platform, const QString& path,
                             const QStringList& railRoots);

// The targets that show without a back link.
// main/settings: the targets of the desktop navigation items (settings ends
// with "/lainnya").
bool isNavigationRoot(Layout layout, const QString& path, const QStringList& mainTargets,
                      const QStringList& settingsTargets);

enum class WidthClass { Narrow, Wide };
WidthClass widthClassFor(Layout layout, const QString& path);
// The content column's maximum width in px.
int contentWidth(Layout layout, WidthClass widthClass);

// A path matches a navigation target when equal or below it; "/" matches
// only itself and "/attendance" never covers the review list.
bool pathMatchesTarget(const QString& path, const QString& target);

struct NavEntry
{
    QString key;
    QString path;
};

// The key of the navigation item shown active for path, or "" for none.
QString activeItem(Layout layout, const QString& path, const QList<NavEntry>& main,
                   const QList<NavEntry>& settings, const QString& teamTarget);
// Whether item key is drawn as active: "more" steps back while the profile
// is shown (the avatar carries it).
bool itemShownActive(const QString& key, const QString& activeKey, const QString& path);

// "" without unread notifications, the number, or "99+" above 99.
QString unreadBadgeText(int unread);
QString bellAccessibleName(int unread);

// The trailing text of "Tampilan" for the appearance choice.
QString appearanceLabel(const QString& choice);

// The line under the name in the "more" page's profile row: the role's name
// and, joined with " · ", the own branch's name for a non-admin with a branch
// (found in organizationCurrent's `branches`), else the organization's name.
QString profileLine(const CurrentUser& user, const QJsonObject& organizationCurrent);
bool profileLineNeedsBranch(const CurrentUser& user);

// A photo from the service as an address an Image can show ("data:" with
// the type its first bytes name); empty for no bytes.
QString imageDataUrl(const QByteArray& bytes);

// What a screen may put into the shell's header.
struct HeaderSlots
{
    bool title = false;
    bool subtitle = false;
    bool badge = false;
    bool actions = false;
    bool operator==(const HeaderSlots&) const = default;
};
HeaderSlots headerSlots(Layout layout, Presentation shown, bool navigationRoot);

} // namespace lumora::shell
