/*
 * Holds the rules of the announcement composer and its history list. Draft checks, the character
 * counter and the recipient line read an AnnouncementDraft and, where needed, a RecipientState.
 * previewRequest builds the body the recipient count is asked with, previewRequestText turns that
 * body into a stable key, and sendRequest extends it with the trimmed title and body. reuseDraft
 * copies a past announcement back into a draft. announcementFigures, announcementRow and
 * pickableOrganizations shape the history and the organization picker into display maps.
 */
#include "features/console/announcement_rules.h"

#include "features/console/console_rules.h"
#include "ui/common/dates.h"
#include "ui/common/texts.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace lumora::console {

namespace {

QString text(const QJsonObject& object, QLatin1StringView field)
{
    return object.value(field).toString();
}

int percentOf(double part, double whole)
{
    // Rounds to the nearest whole percent, so 2 of 3 gives 67. A zero or negative whole gives 0
    // instead of dividing.
    return whole > 0 ? int(std::lround(part / whole * 100)) : 0;
}

} // namespace

QString audienceLabel(const QString& audience)
{
    // Any value other than "owners" reads as all members.
    return audience == u"owners" ? QStringLiteral("Hanya Owner") : QStringLiteral("Semua anggota");
}

QString audienceHint(const QString& audience)
{
    return audience == u"owners" ? QStringLiteral("Hanya akun dengan peran Owner.")
                                 : QStringLiteral("Semua anggota aktif yang punya login.");
}

QVariantMap characterCounter(const QString& typed, int limit)
{
    // Counts raw typed QString units, untrimmed, unlike draftTextValid. The warning threshold is a
    // tenth of the limit but never below 10: limit 80 warns from 10 left, and limit 500 from 50
    // left. At 0 or fewer left the tone is danger, and the spoken text is set only when there is a
    // tone.
    const int remaining = limit - int(typed.size());
    const int warnAt = std::max(10, int(std::lround(limit / 10.0)));
    QString tone;
    if (remaining <= 0)
        tone = QStringLiteral("danger");
    else if (remaining <= warnAt)
        tone = QStringLiteral("warning");
    return {{QStringLiteral("text"), QString::number(typed.size()) + u'/' + QString::number(limit)},
            {QStringLiteral("tone"), tone},
            {QStringLiteral("spoken"), tone.isEmpty() ? QString()
                                                      : QStringLiteral("Sisa ") + QString::number(remaining)
                                                            + QStringLiteral(" karakter")}};
}

QString draftFieldError(const QString& typed, bool visited)
{
    // Reports nothing until the field has been visited; after that, trimmed text shorter than
    // kAnnouncementMinLength gets the error.
    if (!visited || typed.trimmed().size() >= kAnnouncementMinLength)
        return {};
    return QStringLiteral("Minimal 3 karakter.");
}

bool draftTextValid(const QString& typed, int limit)
{
    const qsizetype length = typed.trimmed().size();
    // Both bounds apply to the trimmed length, so surrounding spaces neither help reach the
    // minimum nor count toward the limit.
    return length >= kAnnouncementMinLength && length <= limit;
}

bool draftTargetValid(const AnnouncementDraft& draft)
{
    // Only pick mode needs a selection; any other mode is valid with none.
    return draft.mode != u"pick" || !draft.selected.isEmpty();
}

QJsonObject previewRequest(const AnnouncementDraft& draft)
{
    QJsonObject request{{QStringLiteral("audience"), draft.audience}};
    if (draft.mode == u"pick") {
        // Picked ids are sorted, so the same set in any order gives the same request and the same
        // preview key. Outside pick mode, organizationIds is an explicit null.
        QStringList ids = draft.selected;
        ids.sort();
        request.insert(QStringLiteral("organizationIds"), QJsonArray::fromStringList(ids));
    } else {
        request.insert(QStringLiteral("organizationIds"), QJsonValue::Null);
    }
    return request;
}

QString previewRequestText(const AnnouncementDraft& draft)
{
    // An invalid target gives an empty text instead of a request. QJsonObject keeps its keys
    // sorted, so the compact JSON is stable for equal drafts.
    if (!draftTargetValid(draft))
        return {};
    return QString::fromUtf8(QJsonDocument(previewRequest(draft)).toJson(QJsonDocument::Compact));
}

QJsonObject sendRequest(const AnnouncementDraft& draft)
{
    QJsonObject request = previewRequest(draft);
    request.insert(QStringLiteral("title"), draft.title.trimmed());
    request.insert(QStringLiteral("body"), draft.body.trimmed());
    return request;
}

QVariantMap recipientLine(const AnnouncementDraft& draft, const RecipientState& state)
{
    const auto line = [](const QString& text, const QString& tone) {
        return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("tone"), tone}};
    };
    // Checks run in a fixed order: missing pick, failed count, pending count, no active members,
    // then the count itself. For example, 12 members in 3 organizations gives the success line.
    if (!draftTargetValid(draft))
        return line(QStringLiteral("Pilih minimal satu usaha."), QStringLiteral("warning"));
    if (state.failed)
        return line(QStringLiteral("Gagal menghitung penerima."), QStringLiteral("danger"));
    if (!state.settled)
        return line(QStringLiteral("Menghitung penerima…"), QString());
    if (state.members <= 0)
        return line(QStringLiteral("Belum ada penerima aktif. Ubah penerima atau usaha."), QStringLiteral("warning"));
    return line(QStringLiteral("Akan diterima ") + QString::number(state.members) + QStringLiteral(" orang di ")
                    + QString::number(state.organizations) + QStringLiteral(" usaha"),
                QStringLiteral("success"));
}

bool canSendDraft(const AnnouncementDraft& draft, const RecipientState& state)
{
    // Sending needs both texts valid, a valid target, and a settled, successful count with at
    // least one member, the same conditions under which the recipient line reads success.
    return draftTextValid(draft.title, kAnnouncementTitleMax) && draftTextValid(draft.body, kAnnouncementBodyMax)
           && draftTargetValid(draft) && state.settled && !state.failed && state.members > 0;
}

QString sendConfirmText(int members, int organizations, const QString& audience)
{
    return QStringLiteral("Masuk ke Notifikasi ") + QString::number(members) + QStringLiteral(" orang di ")
           + QString::number(organizations) + QStringLiteral(" usaha (") + audienceLabel(audience)
           + QStringLiteral("). Bisa ditarik lagi dari Riwayat.");
}

QString bodyPreview(const QString& body)
{
    // Keeps the first three lines of the trimmed body; the lines themselves are not trimmed.
    return body.trimmed().split(u'\n').mid(0, 3).join(u'\n');
}

AnnouncementDraft reuseDraft(const QJsonObject& announcement, const QSet<QString>& activeIds)
{
    AnnouncementDraft draft;
    // Title and body are cut to the current limits, and any audience but owners becomes all.
    draft.title = text(announcement, QLatin1StringView("title")).left(kAnnouncementTitleMax);
    draft.body = text(announcement, QLatin1StringView("body")).left(kAnnouncementBodyMax);
    draft.audience = text(announcement, QLatin1StringView("audience")) == u"owners" ? QStringLiteral("owners")
                                                                                  : QStringLiteral("all");
    const QJsonValue ids = announcement.value(QLatin1String("organizationIds"));
    // A missing or non-array organizationIds leaves the draft in its default mode with no
    // selection.
    if (!ids.isArray())
        return draft;
    draft.mode = QStringLiteral("pick");
    for (const QJsonValue& id : ids.toArray()) {
        // Keeps only ids that are still active, skips duplicates, and takes at most
        // kAnnouncementMaxPicked, in their past order.
        if (activeIds.contains(id.toString()) && !draft.selected.contains(id.toString())
            && draft.selected.size() < kAnnouncementMaxPicked)
            draft.selected << id.toString();
    }
    return draft;
}

QVariantMap announcementFigures(const QJsonArray& history)
{
    qint64 recipients = 0;
    qint64 read = 0;
    for (const QJsonValue& value : history) {
        // Totals are summed as qint64. readText is the rounded percent of all reads over all
        // recipients, or a dash when there were no recipients. This readRatio is not clamped,
        // unlike the per-row ratio.
        recipients += value.toObject().value(QLatin1String("recipients")).toInteger();
        read += value.toObject().value(QLatin1String("read")).toInteger();
    }
    return {{QStringLiteral("sent"), int(history.size())},
            {QStringLiteral("recipients"), recipients},
            {QStringLiteral("readText"),
             recipients > 0 ? QString::number(percentOf(read, recipients)) + u'%' : QStringLiteral("—")},
            {QStringLiteral("readRatio"), recipients > 0 ? double(read) / double(recipients) : 0.0}};
}

QVariantMap announcementRow(const QJsonObject& announcement, const QHash<QString, QString>& organizationNames,
                            const QDateTime& now)
{
    const QString title = text(announcement, QLatin1StringView("title"));
    const QString body = text(announcement, QLatin1StringView("body"));
    const QString createdAt = text(announcement, QLatin1StringView("createdAt"));
    const int recipients = announcement.value(QLatin1String("recipients")).toInt();
    const int read = announcement.value(QLatin1String("read")).toInt();
    const int percent = percentOf(read, recipients);
    // The ratio is clamped to 0..1 even when reads exceed recipients, while the percent text is
    // not: 5 read of 4 gives ratio 1.0 but 125%.
    const double ratio = recipients > 0 ? std::clamp(double(read) / recipients, 0.0, 1.0) : 0.0;

    QString organizationsLabel = QStringLiteral("Semua usaha");
    QString organizationsTooltip;
    const QJsonValue ids = announcement.value(QLatin1String("organizationIds"));
    // With no id list the label stays all organizations. Otherwise each id is looked up by name,
    // and an unknown id shows as itself.
    if (ids.isArray()) {
        QStringList names;
        for (const QJsonValue& id : ids.toArray())
            names << organizationNames.value(id.toString(), id.toString());
        organizationsLabel = QString::number(names.size()) + QStringLiteral(" usaha");
        organizationsTooltip = names.join(QStringLiteral(", "));
    }
    // readWidth gives any non-zero read count at least 0.03 of the bar. long marks bodies over 120
    // characters or containing a line break.
    return {
        {QStringLiteral("id"), text(announcement, QLatin1StringView("id"))},
        {QStringLiteral("title"), title},
        {QStringLiteral("time"), relativeTime(createdAt, now)},
        {QStringLiteral("tooltip"), dates::formatTimestamp(createdAt, dates::kDefaultZone)},
        {QStringLiteral("body"), body},
        {QStringLiteral("long"), body.size() > 120 || body.contains(u'\n')},
        {QStringLiteral("audienceLabel"), audienceLabel(text(announcement, QLatin1StringView("audience")))},
        {QStringLiteral("organizationsLabel"), organizationsLabel},
        {QStringLiteral("organizationsTooltip"), organizationsTooltip},
        {QStringLiteral("by"),
         QStringLiteral("oleh ")
             + announcement.value(QLatin1String("createdBy")).toObject().value(QLatin1String("displayName")).toString()},
        {QStringLiteral("readRatio"), ratio},
        {QStringLiteral("readWidth"), read > 0 ? std::max(0.03, ratio) : 0.0},
        {QStringLiteral("readText"), QString::number(read) + u'/' + QString::number(recipients) + QStringLiteral(" dibaca")},
        {QStringLiteral("readPercentText"), QString::number(percent) + u'%'},
        {QStringLiteral("complete"), recipients > 0 && read >= recipients},
        {QStringLiteral("readName"), QStringLiteral("Dibaca, ") + title},
        {QStringLiteral("withdrawName"), QStringLiteral("Tarik pengumuman ") + title},
    };
}

QVariantList pickableOrganizations(const QJsonArray& organizations, const QString& search,
                                   const QStringList& selected)
{
    const QString needle = search.trimmed();
    QList<QJsonObject> active;
    for (const QJsonValue& value : organizations) {
        const QJsonObject org = value.toObject();
        // Offers only active organizations whose name contains the trimmed search, ignoring case;
        // an empty search keeps all active ones.
        if (!org.value(QLatin1String("isActive")).toBool())
            continue;
        if (!needle.isEmpty() && !text(org, QLatin1StringView("name")).contains(needle, Qt::CaseInsensitive))
            continue;
        active << org;
    }
    // The stable sort keeps input order for names that compare equal.
    std::stable_sort(active.begin(), active.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return texts::compareNames(text(a, QLatin1StringView("name")), text(b, QLatin1StringView("name"))) < 0;
    });
    // Once the selection is full, unpicked organizations are disabled while picked ones stay
    // enabled.
    const bool full = selected.size() >= kAnnouncementMaxPicked;
    QVariantList out;
    for (const QJsonObject& org : active) {
        const QString id = text(org, QLatin1StringView("id"));
        const bool picked = selected.contains(id);
        const int members = org.value(QLatin1String("usage")).toObject().value(QLatin1String("members")).toInt();
        out << QVariantMap{{QStringLiteral("id"), id},
                           {QStringLiteral("name"), text(org, QLatin1StringView("name"))},
                           {QStringLiteral("members"), QString::number(members) + QStringLiteral(" anggota")},
                           {QStringLiteral("picked"), picked},
                           {QStringLiteral("enabled"), picked || !full}};
    }
    return out;
}

QString pickedCountText(int picked)
{
    // At or past the limit, the counter is replaced by the limit-reached text.
    if (picked >= kAnnouncementMaxPicked)
        return QStringLiteral("Batas ") + QString::number(kAnnouncementMaxPicked) + QStringLiteral(" usaha tercapai.");
    return QString::number(picked) + u'/' + QString::number(kAnnouncementMaxPicked) + QStringLiteral(" dipilih");
}

} // namespace lumora::console
