#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

// What the command palette lists for a text: organizations, users, pages
// and actions, in that order.
namespace lumora::console {

struct PaletteEntry
{
    enum class Kind { Navigate, ToggleTheme, ShowShortcuts };
    QString section; // "Usaha", "Pengguna", "Halaman", "Tindakan"
    QString label;
    QString hint;
    Kind kind = Kind::Navigate;
    QString target; // the address to open
    QString icon;
};

inline constexpr int kPaletteGroupLimit = 6;
inline constexpr int kPaletteUserMinimum = 2;
inline constexpr int kPaletteUserDebounceMs = 180;

// Users are searched only from two characters on (after trimming).
bool paletteSearchesUsers(const QString& text);

// organizations: the platform list; users: the answer of the user search for
// the debounced text (pass an empty array while it does not apply).
QList<PaletteEntry> paletteEntries(const QString& text, const QJsonArray& organizations,
                                   const QJsonArray& users);

QString paletteKindKey(PaletteEntry::Kind kind); // "navigate", "theme", "shortcuts"

} // namespace lumora::console
