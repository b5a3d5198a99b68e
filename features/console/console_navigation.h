#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// Where the console leads: its navigation entries with their "G" shortcuts,
// the kinds of things that need an operator's attention and where each is
// dealt with, and the keyboard's go-to sequences.
namespace lumora::console {

inline const QString kOverviewAddress = QStringLiteral("/platform");
inline const QString kActivityAddress = QStringLiteral("/platform/activity");
inline const QString kOrganizationsAddress = QStringLiteral("/platform/organizations");
inline const QString kUsersAddress = QStringLiteral("/platform/users");
inline const QString kAnnouncementsAddress = QStringLiteral("/platform/announcements");
inline const QString kSystemAddress = QStringLiteral("/platform/system");
inline const QString kOwnersAddress = QStringLiteral("/platform/owners");

QString organizationAddress(const QString& id);
QString userAddress(const QString& id);

struct NavEntry
{
    QString key;
    QString label;
    QString address;
    QChar letter;   // after "g"
    QString group;  // heading; empty for the first group
    QString icon;
};

const QList<NavEntry>& navEntries();
// The entry the path is in: equal to its address or below it ("/platform"
// itself only when equal). Empty when none.
QString currentEntryKey(const QString& path);
// The current entry's label, "Ringkasan" elsewhere.
QString pageTitle(const QString& path);

struct AttentionKind
{
    QString kind;
    QString label;
    QString hint;
    QString tone;   // "danger", "warning", "primary" (information)
    QString icon;
    QString target; // address with its filter
};

// In the order the overview lists them.
const QList<AttentionKind>& attentionKinds();
std::optional<AttentionKind> attentionKind(const QString& kind);

// kind -> count from the stats' attention list (unknown kinds ignored).
int attentionCount(const QJsonArray& attention, const QString& kind);
// The sample names joined by ", ", else the kind's hint.
QString attentionText(const QJsonObject& item, const AttentionKind& kind);
// Every known kind once ({kind, label, hint, tone, icon, target, count, text}),
// those with a count first, each part in the fixed order.
QVariantList orderedAttention(const QJsonArray& attention);
// Only those with a count, in the fixed order.
QVariantList openAttention(const QJsonArray& attention);
int attentionTotal(const QJsonArray& attention);
// "" for 0, "99+" above 99.
QString badgeText(int count);
// The organizations entry counts what blocks work (full, suspended,
// behind on payment); the users entry counts accounts without organization.
int organizationsBadge(const QJsonArray& attention);
int usersBadge(const QJsonArray& attention);

// One key press as the console's keyboard sees it.
struct KeyPress
{
    QString text;        // what the key types ("g", "?", "K" with shift)
    int key = 0;         // Qt::Key
    bool commandOrControl = false;
    bool alt = false;
    bool busy = false;   // typing in a field or a dialog is open
};

struct ShortcutOutcome
{
    enum class Kind { None, TogglePalette, ShowHelp, Navigate };
    Kind kind = Kind::None;
    QString address;
};

// "g" then an entry's letter within 1 200 ms opens the entry; "?" the help;
// Cmd/Ctrl + K toggles the palette even while typing.
class ShortcutTracker
{
public:
    static constexpr qint64 kSequenceMs = 1200;
    ShortcutOutcome press(const KeyPress& key, qint64 nowMs);

private:
    std::optional<qint64> m_goAt;
};

// The help dialog's rows: {label, keys}.
QVariantList shortcutHelp();

} // namespace lumora::console
