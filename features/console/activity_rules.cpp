/*
 * Turns raw console log entries into what the activity screen and its CSV export show. Small
 * lookups map an action key to a label and tone, and a target type to a label, icon and address.
 * detailChips picks the metadata worth showing for each action. activityRow combines these with
 * local times into one display map, and groupActivity splits a list into consecutive runs of the
 * same local day. activityCsv writes the same labels and chip texts as rows. Unknown keys fall
 * back to the raw key, and missing fields read as empty strings.
 */
#include "features/console/activity_rules.h"

#include "features/console/console_navigation.h"
#include "features/console/console_rules.h"
#include "features/console/csv_export.h"
#include "features/console/organization_labels.h"
#include "ui/common/dates.h"

#include <QHash>
#include <cmath>

namespace lumora::console {

namespace {

// A missing or non-string value reads as an empty string, which callers treat as absent.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

} // namespace

const QStringList& activityGroups()
{
    // Each group is a prefix ending in a dot, listed in the same order as the activity model's
    // action options.
    static const QStringList groups = {QStringLiteral("organization."), QStringLiteral("user."),
                                       QStringLiteral("announcement."), QStringLiteral("owner.")};
    return groups;
}

QVariantMap activitySearch(const QVariantMap& search)
{
    QVariantMap out;
    const QString action = search.value(QStringLiteral("action")).toString();
    // Only an exact group prefix is kept, so a full action such as "user.delete" or any unknown
    // text drops the action filter entirely.
    if (activityGroups().contains(action))
        out.insert(QStringLiteral("action"), action);
    // The text is trimmed, cut to 80 characters, then trimmed again, so a cut that lands among
    // spaces leaves no trailing blank. A query of only spaces is dropped.
    const QString q = search.value(QStringLiteral("q")).toString().trimmed().left(80).trimmed();
    if (!q.isEmpty())
        out.insert(QStringLiteral("q"), q);
    return out;
}

QString actionLabel(const QString& action)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("owner.bootstrap"), QStringLiteral("menjadi pengelola layanan pertama")},
        {QStringLiteral("owner.add"), QStringLiteral("menambah pengelola layanan")},
        {QStringLiteral("owner.remove"), QStringLiteral("menghapus pengelola layanan")},
        {QStringLiteral("organization.suspend"), QStringLiteral("menangguhkan usaha")},
        {QStringLiteral("organization.activate"), QStringLiteral("mengaktifkan usaha")},
        {QStringLiteral("organization.update"), QStringLiteral("mengubah paket/batas")},
        {QStringLiteral("organization.delete"), QStringLiteral("menghapus usaha")},
        {QStringLiteral("organization.note.add"), QStringLiteral("menambah catatan")},
        {QStringLiteral("organization.note.delete"), QStringLiteral("menghapus catatan")},
        {QStringLiteral("organization.note.pin"), QStringLiteral("menyematkan catatan")},
        {QStringLiteral("organization.note.unpin"), QStringLiteral("melepas sematan catatan")},
        {QStringLiteral("user.sessions.revoke"), QStringLiteral("mencabut semua sesi")},
        {QStringLiteral("user.session.revoke"), QStringLiteral("mencabut satu sesi")},
        {QStringLiteral("user.disable"), QStringLiteral("menonaktifkan masuk")},
        {QStringLiteral("user.enable"), QStringLiteral("mengaktifkan masuk")},
        {QStringLiteral("user.delete"), QStringLiteral("menghapus akun")},
        {QStringLiteral("user.password_reset"), QStringLiteral("mengirim reset kata sandi")},
        {QStringLiteral("announcement.send"), QStringLiteral("mengirim pengumuman")},
        {QStringLiteral("announcement.delete"), QStringLiteral("menarik pengumuman")},
    };
    // An unknown action shows its raw key, e.g. "user.merge" stays "user.merge".
    return labels.value(action, action);
}

QString targetTypeLabel(const QString& type)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("organization"), QStringLiteral("Usaha")},
        {QStringLiteral("user"), QStringLiteral("Pengguna")},
        {QStringLiteral("owner"), QStringLiteral("Pengelola layanan")},
        {QStringLiteral("announcement"), QStringLiteral("Pengumuman")},
    };
    return labels.value(type, type);
}

QString actionTone(const QString& action)
{
    // Danger suffixes are checked first. For example, "user.sessions.revoke" ends in ".revoke" and
    // is danger, "organization.note.add" is success, and "organization.note.pin" matches neither
    // list and is primary.
    for (const char* end : {".delete", ".suspend", ".disable", ".remove", ".revoke"}) {
        if (action.endsWith(QLatin1String(end)))
            return QStringLiteral("danger");
    }
    for (const char* end : {".activate", ".enable", ".add", ".bootstrap", ".send"}) {
        if (action.endsWith(QLatin1String(end)))
            return QStringLiteral("success");
    }
    return QStringLiteral("primary");
}

QString targetIcon(const QString& type)
{
    if (type == u"organization")
        return QStringLiteral("building");
    if (type == u"user")
        return QStringLiteral("person");
    if (type == u"owner")
        return QStringLiteral("shield-lock");
    if (type == u"announcement")
        return QStringLiteral("megaphone");
    return QStringLiteral("activity");
}

QString actorName(const QJsonObject& entry)
{
    const QJsonObject actor = entry.value(QLatin1String("actor")).toObject();
    // Prefers the actor's display name, then the email, each trimmed. An entry with neither, or
    // with no actor object, gets the fixed fallback name.
    for (const char* name : {"displayName", "email"}) {
        const QString value = field(actor, name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("Seseorang");
}

QString targetText(const QJsonObject& entry)
{
    const QString label = field(entry, "targetLabel").trimmed();
    // A blank label falls back to the raw targetId, which may itself be empty.
    return label.isEmpty() ? field(entry, "targetId") : label;
}

bool targetGone(const QJsonObject& entry)
{
    const QString action = field(entry, "action");
    // Only organization and account deletions mark a target gone. A withdrawn announcement is not
    // gone, but targetAddress still gives it no link.
    return action == u"organization.delete" || action == u"user.delete";
}

QString targetAddress(const QJsonObject& entry)
{
    if (targetGone(entry))
        return {};
    const QString type = field(entry, "targetType");
    const QString id = field(entry, "targetId");
    // Announcements link to the announcements page, not to a per-item address, so they need no id;
    // a withdrawn one has no link.
    if (type == u"announcement")
        return field(entry, "action") == u"announcement.delete" ? QString() : kAnnouncementsAddress;
    // Organizations, users and owners need an id, and users and owners share the user address.
    if (id.isEmpty())
        return {};
    if (type == u"organization")
        return organizationAddress(id);
    if (type == u"user" || type == u"owner")
        return userAddress(id);
    return {};
}

namespace {

// A change's side as shown: text as it is, a finite number in plain digits.
std::optional<QString> changeSide(const QJsonValue& value)
{
    // A numeric side is printed with up to 15 significant digits, so 25.0 shows as "25". Booleans,
    // null, objects, a missing value, NaN and infinity all give nullopt, which hides the chip.
    if (value.isString())
        return value.toString();
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return QString::number(value.toDouble(), 'g', 15);
    return std::nullopt;
}

// Only plan, subscription status and segment values go through their label lookups; the limits
// stay as digits.
QString changeValueLabel(const QString& key, const QString& value)
{
    if (key == u"plan")
        return planLabel(value);
    if (key == u"subscriptionStatus")
        return subscriptionLabel(value);
    if (key == u"segment")
        return segmentLabel(value);
    return value;
}

} // namespace

QList<DetailChip> detailChips(const QJsonObject& entry)
{
    const QString action = field(entry, "action");
    const QJsonObject metadata = entry.value(QLatin1String("metadata")).toObject();
    QList<DetailChip> chips;
    // A plain chip carries only its text and leaves label, from and to empty.
    const auto plain = [&chips](const QString& text) { chips.append({{}, {}, {}, text}); };

    if (action == u"organization.update") {
        // Each field of an update becomes a chip only when both its from and to sides are usable.
        // For example, metadata {plan: {from, to}} with string sides gives one chip: the table's
        // label, both sides passed through planLabel, and text of the form "label: from → to". The
        // table order fixes the chip order.
        static const std::pair<const char*, const char*> changes[] = {
            {"plan", "Paket"},
            {"subscriptionStatus", "Langganan"},
            {"segment", "Tanda"},
            {"employeeLimit", "Batas karyawan"},
            {"branchLimit", "Batas cabang"},
        };
        for (const auto& [key, label] : changes) {
            const QJsonObject change = metadata.value(QLatin1String(key)).toObject();
            const auto from = changeSide(change.value(QLatin1String("from")));
            const auto to = changeSide(change.value(QLatin1String("to")));
            if (!from || !to)
                continue;
            DetailChip chip;
            chip.label = QString::fromUtf8(label);
            chip.from = changeValueLabel(QLatin1String(key), *from);
            chip.to = changeValueLabel(QLatin1String(key), *to);
            chip.text = chip.label + QStringLiteral(": ") + chip.from + QStringLiteral(" → ") + chip.to;
            chips.append(chip);
        }
    } else if (action == u"organization.suspend") {
        // A blank or missing reason adds no chip. A present one gives a labelled chip with no from
        // or to.
        const QString reason = field(metadata, "reason").trimmed();
        if (!reason.isEmpty())
            chips.append({QStringLiteral("Alasan"), {}, {}, QStringLiteral("Alasan: ") + reason});
    } else if (action == u"organization.delete") {
        const QJsonValue users = metadata.value(QLatin1String("deletedUsers"));
        // Only a numeric count of deleted logins adds a chip.
        if (users.isDouble())
            plain(QString::number(users.toInteger()) + QStringLiteral(" login ikut terhapus"));
    } else if (action == u"announcement.send") {
        // Both "owners" and "owner" read as owners only, any other non-empty audience reads as all
        // members, and an empty one adds no chip.
        const QString audience = field(metadata, "audience");
        if (!audience.isEmpty())
            plain(audience == u"owners" || audience == u"owner" ? QStringLiteral("Owner saja")
                                                                : QStringLiteral("Semua anggota"));
        const QJsonValue recipients = metadata.value(QLatin1String("recipients"));
        if (recipients.isDouble())
            plain(QString::number(recipients.toInteger()) + QStringLiteral(" penerima"));
    }
    return chips;
}

// Today and the day before get relative headings, and any other day gets its weekday and long
// date. Both dates must come from the same zone; groupActivity ensures this by converting now with
// the entries' zone.
QString dayHeading(const QDate& day, const QDate& today)
{
    if (day == today)
        return QStringLiteral("Hari ini");
    if (day == today.addDays(-1))
        return QStringLiteral("Kemarin");
    return dates::weekdayName(day.dayOfWeek()) + QStringLiteral(", ")
           + dates::formatLongDate(day.toString(Qt::ISODate));
}

QVariantMap activityRow(const QJsonObject& entry, const QDateTime& now, const QTimeZone& zone)
{
    const QString createdAt = field(entry, "createdAt");
    const std::optional<QDateTime> at = dates::parseInstant(createdAt);
    // The relative part comes from the raw timestamp. When the timestamp parses, the local clock
    // time is appended and the tooltip gets the full local date and time to the second. An
    // unparsable timestamp leaves only the relative text and no tooltip.
    QString time = relativeTime(createdAt, now);
    QString tooltip;
    if (at) {
        const QDateTime local = at->toTimeZone(zone);
        time += QStringLiteral(" · ") + local.toString(QStringLiteral("HH:mm"));
        tooltip = dates::weekdayName(local.date().dayOfWeek()) + QStringLiteral(", ")
                  + dates::formatLongDate(local.date().toString(Qt::ISODate)) + QStringLiteral(" ")
                  + local.toString(QStringLiteral("HH:mm:ss"));
    }
    const QString actor = actorName(entry);
    // The trimmed email is compared with the shown name, so an actor known only by email does not
    // show it twice.
    const QString email = field(entry.value(QLatin1String("actor")).toObject(), "email").trimmed();
    QVariantList chips;
    for (const DetailChip& chip : detailChips(entry))
        chips.append(QVariantMap{{QStringLiteral("label"), chip.label},
                                 {QStringLiteral("from"), chip.from},
                                 {QStringLiteral("to"), chip.to},
                                 {QStringLiteral("text"), chip.text}});
    const QString action = field(entry, "action");
    const QString type = field(entry, "targetType");
    return {
        {QStringLiteral("id"), field(entry, "id")},
        {QStringLiteral("actor"), actor},
        {QStringLiteral("action"), actionLabel(action)},
        {QStringLiteral("target"), targetText(entry)},
        {QStringLiteral("targetAddress"), targetAddress(entry)},
        {QStringLiteral("gone"), targetGone(entry)},
        {QStringLiteral("tone"), actionTone(action)},
        {QStringLiteral("icon"), targetIcon(type)},
        {QStringLiteral("time"), time},
        {QStringLiteral("tooltip"), tooltip},
        {QStringLiteral("typeLabel"), targetTypeLabel(type)},
        {QStringLiteral("actorEmail"), email == actor ? QString() : email},
        {QStringLiteral("chips"), chips},
    };
}

QVariantList groupActivity(const QJsonArray& entries, const QDateTime& now, const QTimeZone& zone)
{
    // Today is computed in the same zone as each entry's day, so headings and grouping agree
    // around midnight.
    const QDate today = now.toTimeZone(zone).date();
    QVariantList groups;
    QDate current;
    QVariantList rows;
    // open tells the start, where no group exists yet, apart from an invalid current date. Entries
    // without a parsable time group under their own heading with an invalid QDate.
    bool open = false;
    const auto flush = [&] {
        if (open)
            groups.append(QVariantMap{{QStringLiteral("heading"), current.isValid() ? dayHeading(current, today)
                                                                                  : QStringLiteral("Tanpa tanggal")},
                                      {QStringLiteral("count"), rows.size()},
                                      {QStringLiteral("entries"), rows}});
        rows.clear();
    };
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const std::optional<QDateTime> at = dates::parseInstant(field(entry, "createdAt"));
        const QDate day = at ? at->toTimeZone(zone).date() : QDate();
        // Only consecutive entries of the same day share a group. If days alternate, e.g. today,
        // yesterday, today, three groups result, two of them headed as today.
        if (!open || day != current) {
            flush();
            current = day;
            open = true;
        }
        rows.append(activityRow(entry, now, zone));
    }
    // Closes the last group. With no entries, open stays false and no group is added.
    flush();
    return groups;
}

QStringList activityCsvHeader()
{
    return {QStringLiteral("Waktu"), QStringLiteral("Pelaku"), QStringLiteral("Email pelaku"),
            QStringLiteral("Tindakan"), QStringLiteral("Jenis target"), QStringLiteral("Target"),
            QStringLiteral("Detail")};
}

QByteArray activityCsv(const QJsonArray& entries)
{
    QList<QVariantList> rows;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        QStringList details;
        for (const DetailChip& chip : detailChips(entry))
            details << chip.text;
        // Unlike the screen rows, the CSV keeps the raw createdAt and the untrimmed email. Chip
        // texts are joined with "; " in one detail column, and the column order follows
        // activityCsvHeader.
        const QString email = field(entry.value(QLatin1String("actor")).toObject(), "email");
        rows.append({field(entry, "createdAt"), actorName(entry), email,
                     actionLabel(field(entry, "action")), targetTypeLabel(field(entry, "targetType")),
                     targetText(entry), details.join(QStringLiteral("; "))});
    }
    return csvDocument(activityCsvHeader(), rows);
}

QString activityFileName(const QDate& today)
{
    // The date is written in ISO form, yyyy-MM-dd.
    return QStringLiteral("aktivitas-konsol-") + today.toString(Qt::ISODate) + QStringLiteral(".csv");
}

} // namespace lumora::console
