/*
 * Builds the command palette's list for the trimmed text in a fixed order: matching organizations,
 * then users from a search already run elsewhere, then the navigation pages, then four fixed
 * actions. Pages and actions are filtered by a case-insensitive substring. Organizations are
 * capped at kPaletteGroupLimit matches, and users at that many entries. paletteKindKey maps each
 * kind to the string the interface dispatches on.
 */
#include "features/console/palette_rules.h"

#include "features/console/console_navigation.h"

#include <QJsonObject>

namespace lumora::console {

namespace {

bool matches(const QString& label, const QString& text)
{
    // Empty text matches every label, so an empty palette lists all pages and actions.
    return text.isEmpty() || label.contains(text, Qt::CaseInsensitive);
}

QString userLabel(const QJsonObject& user)
{
    // The first non-blank field wins: displayName, then email.
    for (const char* field : {"displayName", "email"}) {
        const QString value = user.value(QLatin1String(field)).toString().trimmed();
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("Tanpa nama");
}

} // namespace

bool paletteSearchesUsers(const QString& text)
{
    // Counts characters after trimming. "a " has size 1, so it does not search.
    return text.trimmed().size() >= kPaletteUserMinimum;
}

QList<PaletteEntry> paletteEntries(const QString& rawText, const QJsonArray& organizations,
                                   const QJsonArray& users)
{
    const QString text = rawText.trimmed();
    QList<PaletteEntry> out;

    // Organizations are only listed for non-empty text, unlike pages and actions.
    if (!text.isEmpty()) {
        int shown = 0;
        for (const QJsonValue& value : organizations) {
            const QJsonObject org = value.toObject();
            const QString name = org.value(QLatin1String("name")).toString();
            if (!name.contains(text, Qt::CaseInsensitive))
                continue;
            // A missing isActive field reads as true, so the organization shows as "Aktif".
            const bool active = org.value(QLatin1String("isActive")).toBool(true);
            out.append({QStringLiteral("Usaha"), name,
                        active ? QStringLiteral("Aktif") : QStringLiteral("Ditangguhkan"),
                        PaletteEntry::Kind::Navigate,
                        organizationAddress(org.value(QLatin1String("id")).toString()),
                        QStringLiteral("building")});
            // The count rises only on a match, so this stops after six matching organizations, not
            // after six scanned.
            if (++shown == kPaletteGroupLimit)
                break;
        }
    }

    if (paletteSearchesUsers(text)) {
        // Users are not filtered here. The array is taken to be the search's answer already, and
        // only its first six entries are shown.
        for (qsizetype i = 0; i < users.size() && i < kPaletteGroupLimit; ++i) {
            const QJsonObject user = users.at(i).toObject();
            out.append({QStringLiteral("Pengguna"), userLabel(user),
                        user.value(QLatin1String("email")).toString(), PaletteEntry::Kind::Navigate,
                        userAddress(user.value(QLatin1String("userId")).toString()),
                        QStringLiteral("person")});
        }
    }

    // The hint shows the page's "G" shortcut with its letter in upper case, for example "G D".
    for (const NavEntry& entry : navEntries()) {
        if (matches(entry.label, text))
            out.append({QStringLiteral("Halaman"), entry.label,
                        QStringLiteral("G ") + entry.letter.toUpper(), PaletteEntry::Kind::Navigate,
                        entry.address, entry.icon});
    }

    // The theme and shortcut actions have no target. The interface acts on their kind instead.
    const QList<PaletteEntry> actions = {
        {QStringLiteral("Tindakan"), QStringLiteral("Tulis pengumuman"), {}, PaletteEntry::Kind::Navigate,
         kAnnouncementsAddress, QStringLiteral("megaphone")},
        {QStringLiteral("Tindakan"), QStringLiteral("Tambah pengelola layanan"), {},
         PaletteEntry::Kind::Navigate, kOwnersAddress, QStringLiteral("person-plus")},
        {QStringLiteral("Tindakan"), QStringLiteral("Ganti tema terang/gelap"), {},
         PaletteEntry::Kind::ToggleTheme, {}, QStringLiteral("circle-half")},
        {QStringLiteral("Tindakan"), QStringLiteral("Lihat pintasan keyboard"), QStringLiteral("?"),
         PaletteEntry::Kind::ShowShortcuts, {}, QStringLiteral("keyboard")},
    };
    for (const PaletteEntry& action : actions) {
        if (matches(action.label, text))
            out.append(action);
    }
    return out;
}

QString paletteKindKey(PaletteEntry::Kind kind)
{
    // There is no default case, so adding a new enumerator draws a compiler warning. Navigate, and
    // any out-of-range value, reach the return below.
    switch (kind) {
    case PaletteEntry::Kind::ToggleTheme: return QStringLiteral("theme");
    case PaletteEntry::Kind::ShowShortcuts: return QStringLiteral("shortcuts");
    case PaletteEntry::Kind::Navigate: break;
    }
    return QStringLiteral("navigate");
}

} // namespace lumora::console
