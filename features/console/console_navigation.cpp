/*
 * Holds the console's navigation table, reads the stats' attention list, and interprets shortcut
 * keys. The entry and attention-kind tables are static: built on the first call and returned by
 * reference, and the lookups scan them in table order. The attention helpers match each known kind
 * against the JSON array by its "kind" field, so an absent kind reads as a zero count.
 * ShortcutTracker keeps only the time of a pending "g" between presses.
 */
#include "features/console/console_navigation.h"

#include "core/api_url.h"

#include <QJsonObject>
#include <QStringList>

#include <utility>

namespace lumora::console {

QString organizationAddress(const QString& id)
{
    return kOrganizationsAddress + u'/' + pathSegment(id);
}

QString userAddress(const QString& id)
{
    return kUsersAddress + u'/' + pathSegment(id);
}

const QList<NavEntry>& navEntries()
{
    // Order matters here. currentEntryKey returns the first entry that matches, and a shortcut
    // letter opens the first entry that has it.
    static const QList<NavEntry> entries = {
        {QStringLiteral("overview"), QStringLiteral("Ringkasan"), kOverviewAddress, u'r', {},
         QStringLiteral("speedometer2")},
        {QStringLiteral("activity"), QStringLiteral("Aktivitas"), kActivityAddress, u'a', {},
         QStringLiteral("activity")},
        {QStringLiteral("organizations"), QStringLiteral("Usaha"), kOrganizationsAddress, u'u',
         QStringLiteral("Kelola"), QStringLiteral("building")},
        {QStringLiteral("users"), QStringLiteral("Pengguna"), kUsersAddress, u'p', QStringLiteral("Kelola"),
         QStringLiteral("people")},
        {QStringLiteral("announcements"), QStringLiteral("Pengumuman"), kAnnouncementsAddress, u'n',
         QStringLiteral("Kelola"), QStringLiteral("megaphone")},
        {QStringLiteral("system"), QStringLiteral("Status sistem"), kSystemAddress, u's',
         QStringLiteral("Sistem"), QStringLiteral("hdd-stack")},
        {QStringLiteral("owners"), QStringLiteral("Pengelola layanan"), kOwnersAddress, u'o',
         QStringLiteral("Sistem"), QStringLiteral("shield-lock")},
    };
    return entries;
}

QString currentEntryKey(const QString& path)
{
    for (const NavEntry& entry : navEntries()) {
        if (path == entry.address)
            return entry.key;
        // The overview address is a prefix of every other address, so it matches only when equal.
        // For example, "/platform/users/7" skips the overview and matches users through
        // "/platform/users/". The added slash keeps "/platform/usersx" from matching.
        if (entry.address != kOverviewAddress && path.startsWith(entry.address + u'/'))
            return entry.key;
    }
    return {};
}

QString pageTitle(const QString& path)
{
    const QString key = currentEntryKey(path);
    for (const NavEntry& entry : navEntries()) {
        if (entry.key == key)
            return entry.label;
    }
    // An empty key finds no entry, because every entry has a key, so the overview's label serves
    // as the fallback.
    return QStringLiteral("Ringkasan");
}

const QList<AttentionKind>& attentionKinds()
{
    // Computed on every call, but read only on the first, when the static table is initialised.
    const QString orgs = kOrganizationsAddress + QStringLiteral("?attention=");
    static const QList<AttentionKind> kinds = {
        {QStringLiteral("suspended"), QStringLiteral("Usaha ditangguhkan"),
         QStringLiteral("Anggotanya tidak bisa masuk."), QStringLiteral("danger"),
         QStringLiteral("pause-circle"), orgs + QStringLiteral("suspended")},
        {QStringLiteral("at_limit"), QStringLiteral("Kuota penuh"),
         QStringLiteral("Karyawan atau cabang sudah di batas paket."), QStringLiteral("danger"),
         QStringLiteral("exclamation-octagon"), orgs + QStringLiteral("at_limit")},
        {QStringLiteral("past_due"), QStringLiteral("Langganan menunggak"),
         QStringLiteral("Status langganan Tunggakan."), QStringLiteral("warning"),
         QStringLiteral("credit-card"), orgs + QStringLiteral("past_due")},
        {QStringLiteral("near_limit"), QStringLiteral("Hampir penuh (≥80%)"),
         QStringLiteral("Sebentar lagi kena batas paket."), QStringLiteral("warning"),
         QStringLiteral("exclamation-triangle"), orgs + QStringLiteral("near_limit")},
        {QStringLiteral("quiet"), QStringLiteral("Sepi 14 hari"),
         QStringLiteral("Tidak ada absen, pekerjaan, atau transaksi."), QStringLiteral("primary"),
         QStringLiteral("moon"), orgs + QStringLiteral("quiet")},
        {QStringLiteral("orphans"), QStringLiteral("Login tanpa usaha"),
         QStringLiteral("Akun terdaftar tapi belum punya usaha."), QStringLiteral("primary"),
         QStringLiteral("person-x"), kUsersAddress + QStringLiteral("?kind=orphan")},
    };
    return kinds;
}

std::optional<AttentionKind> attentionKind(const QString& kind)
{
    // A linear scan that returns a copy of the matching kind, or nullopt for an unknown kind.
    for (const AttentionKind& k : attentionKinds()) {
        if (k.kind == kind)
            return k;
    }
    return std::nullopt;
}

namespace {

QJsonObject attentionItem(const QJsonArray& attention, const QString& kind)
{
    for (const QJsonValue& value : attention) {
        const QJsonObject item = value.toObject();
        // The first item with the kind wins. A missing kind gives an empty object, and its count
        // then reads as 0.
        if (item.value(QLatin1String("kind")).toString() == kind)
            return item;
    }
    return {};
}

QVariantMap attentionRow(const AttentionKind& kind, const QJsonObject& item)
{
    // The count is clamped at 0, so a negative or missing count gives a row that orderedAttention
    // files as calm.
    return {
        {QStringLiteral("kind"), kind.kind},
        {QStringLiteral("label"), kind.label},
        {QStringLiteral("hint"), kind.hint},
        {QStringLiteral("tone"), kind.tone},
        {QStringLiteral("icon"), kind.icon},
        {QStringLiteral("target"), kind.target},
        {QStringLiteral("count"), qMax(0, item.value(QLatin1String("count")).toInt())},
        {QStringLiteral("text"), attentionText(item, kind)},
    };
}

} // namespace

int attentionCount(const QJsonArray& attention, const QString& kind)
{
    // For example, {"kind": "at_limit", "count": 3} gives 3; a count of -2, or none at all, gives
    // 0.
    return qMax(0, attentionItem(attention, kind).value(QLatin1String("count")).toInt());
}

QString attentionText(const QJsonObject& item, const AttentionKind& kind)
{
    QStringList names;
    // Blank and whitespace-only names are dropped. Samples " A ", "" and "B" give "A, B". With no
    // usable name, the kind's hint stands in.
    for (const QJsonValue& sample : item.value(QLatin1String("sample")).toArray()) {
        const QString name = sample.toObject().value(QLatin1String("name")).toString().trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names.isEmpty() ? kind.hint : names.join(QStringLiteral(", "));
}

QVariantList orderedAttention(const QJsonArray& attention)
{
    QVariantList open;
    QVariantList calm;
    for (const AttentionKind& kind : attentionKinds()) {
        // One pass over the fixed table sends each row to open or calm. Each part keeps the
        // table's order, so a count never reorders kinds within their part.
        const QVariantMap row = attentionRow(kind, attentionItem(attention, kind.kind));
        (row.value(QStringLiteral("count")).toInt() > 0 ? open : calm).append(row);
    }
    return open + calm;
}

QVariantList openAttention(const QJsonArray& attention)
{
    QVariantList open;
    for (const AttentionKind& kind : attentionKinds()) {
        const QVariantMap row = attentionRow(kind, attentionItem(attention, kind.kind));
        if (row.value(QStringLiteral("count")).toInt() > 0)
            open.append(row);
    }
    return open;
}

int attentionTotal(const QJsonArray& attention)
{
    int total = 0;
    // Sums known kinds only. An unknown kind in the array adds nothing, and a kind listed twice
    // counts only its first item.
    for (const AttentionKind& kind : attentionKinds())
        total += attentionCount(attention, kind.kind);
    return total;
}

QString badgeText(int count)
{
    // For example, 0 or -1 give "", 42 gives "42" and 150 gives "99+".
    if (count <= 0)
        return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

int organizationsBadge(const QJsonArray& attention)
{
    // Near-limit and quiet counts do not reach this badge; orphans go to the users badge.
    return attentionCount(attention, QStringLiteral("at_limit"))
           + attentionCount(attention, QStringLiteral("suspended"))
           + attentionCount(attention, QStringLiteral("past_due"));
}

int usersBadge(const QJsonArray& attention)
{
    return attentionCount(attention, QStringLiteral("orphans"));
}

ShortcutOutcome ShortcutTracker::press(const KeyPress& key, qint64 nowMs)
{
    // Checked before the busy test so it works while typing, and it cancels a pending "g".
    if (key.commandOrControl && !key.alt && key.key == Qt::Key_K) {
        m_goAt.reset();
        return {ShortcutOutcome::Kind::TogglePalette, {}};
    }
    // Every other modified press, and any press while busy, is ignored and leaves a pending "g"
    // untouched.
    if (key.busy || key.commandOrControl || key.alt)
        return {};
    const QString text = key.text.toLower();
    if (text.isEmpty())
        return {}; // a lone modifier leaves a started sequence alone
    // From here on, every press that types something consumes the pending "g". So "g", "x", "r"
    // does not navigate, and "?" also cancels the sequence.
    const std::optional<qint64> goAt = std::exchange(m_goAt, std::nullopt);
    if (text == u"?")
        return {ShortcutOutcome::Kind::ShowHelp, {}};
    // Text is lowercased, so a shifted letter works too. For example, "g" at 1000 ms then "u" at
    // 2200 ms is within 1200 ms and opens organizations; at 2201 ms it does nothing.
    if (goAt && nowMs - *goAt <= kSequenceMs && text.size() == 1) {
        for (const NavEntry& entry : navEntries()) {
            if (entry.letter == text.front())
                return {ShortcutOutcome::Kind::Navigate, entry.address};
        }
    }
    // A "g" that did not complete a sequence starts one. No entry uses "g", so "g", "g" simply
    // restarts the timer.
    if (text == u"g")
        m_goAt = nowMs;
    return {};
}

QVariantList shortcutHelp()
{
    const auto row = [](const char* label, const char* keys) {
        // Keys are split on spaces, so "⌘ K" becomes two separate key caps.
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("keys"), QString::fromUtf8(keys).split(u' ')}};
    };
    return {
        row("Buka pencarian", "⌘ K"),   row("Ke Ringkasan", "G R"),  row("Ke Usaha", "G U"),
        row("Ke Pengguna", "G P"),      row("Ke Aktivitas", "G A"),  row("Ke Pengumuman", "G N"),
        row("Ke Status sistem", "G S"), row("Pintasan ini", "?"),
    };
}

} // namespace lumora::console
