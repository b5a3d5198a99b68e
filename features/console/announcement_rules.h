#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Announcements to members: the draft's limits and counters, the target and
// its recipient count, the confirmation, reuse of an old one, and how the
// history reads.
namespace lumora::console {

inline constexpr int kAnnouncementTitleMax = 80;
inline constexpr int kAnnouncementBodyMax = 500;
inline constexpr int kAnnouncementMinLength = 3;
inline constexpr int kAnnouncementMaxPicked = 50;

QString audienceLabel(const QString& audience); // "Semua anggota", "Hanya Owner"
QString audienceHint(const QString& audience);

// A field's counter: {text: "12/80", tone: "" | "warning" | "danger",
// spoken: "Sisa 5 karakter" once it is in the warning zone}.
QVariantMap characterCounter(const QString& typed, int limit);
// "Minimal 3 karakter." for a visited field shorter than that after
// trimming.
QString draftFieldError(const QString& typed, bool visited);
bool draftTextValid(const QString& typed, int limit);

struct AnnouncementDraft
{
    QString title;
    QString body;
    QString audience = QStringLiteral("all");
    QString mode = QStringLiteral("all"); // or "pick"
    QStringList selected;

    bool operator==(const AnnouncementDraft&) const = default;
};

// All organizations, or at least one picked.
bool draftTargetValid(const AnnouncementDraft& draft);
// The count request as text (the key of its answer): audience and the
// sorted picked ids or null; empty while the target is not valid.
QString previewRequestText(const AnnouncementDraft& draft);
QJsonObject previewRequest(const AnnouncementDraft& draft);
QJsonObject sendRequest(const AnnouncementDraft& draft);

struct RecipientState
{
    bool counting = false;
    bool failed = false;
    bool settled = false;
    int members = 0;
    int organizations = 0;
};
// The line under the target: {text, tone}.
QVariantMap recipientLine(const AnnouncementDraft& draft, const RecipientState& state);
bool canSendDraft(const AnnouncementDraft& draft, const RecipientState& state);

QString sendConfirmText(int members, int organizations, const QString& audience);
// The first three lines of the body, for the confirmation's box.
QString bodyPreview(const QString& body);

// A draft from an old announcement: title and body cut to their limits,
// its audience, and its organizations still active (at most 50) or all
// organizations when it had none picked.
AnnouncementDraft reuseDraft(const QJsonObject& announcement, const QSet<QString>& activeIds);

// The three figures: {sent, recipients, readText ("42%" or "—"),
// readRatio (0–1)}.
QVariantMap announcementFigures(const QJsonArray& history);

// One history entry as shown: {id, title, time, tooltip, body, long,
// audienceLabel, organizationsLabel, organizationsTooltip, by, readRatio,
// readWidth (0–1, at least 0.03 once anything was read), readText,
// readPercentText, complete, readName, withdrawName}.
QVariantMap announcementRow(const QJsonObject& announcement, const QHash<QString, QString>& organizationNames,
                            const QDateTime& now);

// The active organizations for picking, by name, matching the search:
// [{id, name, members, picked, enabled}]; unpicked ones are disabled once
// 50 are picked.
QVariantList pickableOrganizations(const QJsonArray& organizations, const QString& search,
                                   const QStringList& selected);
// "12/50 dipilih", or at the limit "Batas 50 usaha tercapai.".
QString pickedCountText(int picked);

} // namespace lumora::console
