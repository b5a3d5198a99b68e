#pragma once

#include "core/api_error.h"
#include "core/current_user.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// What an attendance record means to the person looking at it: status and
// flag labels, the review label, whether position evidence may be shown, who
// may mark or correct it, and what a correction sends. Records stay the
// service's JSON, read by field name; every function here is pure.
namespace lumora::attendance {

// ---- statuses and flags ----------------------------------------------------

QString statusLabel(const QString& status); // unknown values read "Ditolak"
QString statusTone(const QString& status);  // success, warning, danger, primary, neutral
QString metresText(double value);          // rounded, "120 m"
// absent, leave, sick, permission, holiday: days without a clock-in of their own.
bool isAbsenceStatus(const QString& status);
QString flagLabel(const QString& flag); // unknown codes come back as they are

// Clock-in flags, then clock-out flags, each code once.
QStringList distinctFlags(const QJsonObject& record);
// Why the record waits for a supervisor: the most telling flag, else "Telat"
// for a late arrival, else "Perlu dicek".
QString reviewLabel(const QJsonObject& record);
// An absence record (absence status or a generated absence) has no clock
// times worth showing; lists show "–".
bool isAbsenceRecord(const QJsonObject& record);
// Position evidence means nothing for absences and for records without a
// position (latitude, longitude and accuracy all exactly 0).
bool evidenceHidden(const QJsonObject& record);
QString hiddenEvidenceText(); // "GPS tidak ditampilkan untuk status ini."

// ---- who may act -----------------------------------------------------------

QString ownEmployeeId(const CurrentUser& user); // empty without an employee record
bool isOwnRecord(const QJsonObject& record, const CurrentUser& user);
// Only "role.manage" lets someone correct, override or check his own record.
bool ownRestricted(const QJsonObject& record, const CurrentUser& user);
bool mayCorrect(const QJsonObject& record, const CurrentUser& user);
bool mayOverrideGps(const QJsonObject& record, const CurrentUser& user);
// "Tandai sudah dicek": a late arrival not yet marked, for reviewers.
bool mayMarkReviewed(const QJsonObject& record, const CurrentUser& user);

// ---- corrections -----------------------------------------------------------

// [{value, label}]: the statuses a rule window gives, then the absences a
// supervisor may record, then the record's own status if still missing.
// windows: the branch rule's `windows`.
QVariantList correctionStatusOptions(const QString& currentStatus, const QJsonArray& windows);

struct Preset
{
    int score = 0;
    bool mealEligible = false;
    bool operator==(const Preset&) const = default;
};
// What choosing a status fills in; nothing leaves score and meal as they are.
std::optional<Preset> presetFor(const QString& status, const QJsonArray& windows);

// The "Koreksi" form as typed. Times are wall-clock texts in the record's zone.
struct CorrectionForm
{
    QString status;
    QString scoreText;
    bool mealEligible = false;
    QString clockIn;
    QString clockOut;
    bool markGpsValid = false;
    QString reason;
    bool operator==(const CorrectionForm&) const = default;
};
CorrectionForm initialCorrectionForm(const QJsonObject& record, const QString& zone);

QString reasonTooShortMessage();   // "Minimal 3 huruf"
QString correctionFailedMessage(); // "Gagal menyimpan koreksi."
QString nothingChangedMessage();   // "Tidak ada perubahan."

struct CorrectionRequest
{
    std::optional<ApiError> error; // a client check failed: nothing is sent
    QString field;                 // "reason", "score", "clockOut" or empty for the error
    QJsonObject body;
};
// The body of POST .../corrections: the reason and only what changed.
// initial: the form as it was filled from the record.
CorrectionRequest correctionRequest(const QJsonObject& record, const CorrectionForm& initial,
                                    const CorrectionForm& form, const QString& zone);

// ---- adjustments -----------------------------------------------------------

// What one correction changed, by the first field that differs.
// zone: the record's, empty when unknown.
QString adjustmentDescription(const QJsonObject& adjustment, const QString& zone);
// Who, when and why, joined by " · ".
QString adjustmentDetails(const QJsonObject& adjustment, const QString& zone);

// ---- the record screen -----------------------------------------------------

struct Heading
{
    QString title;
    QString subtitle;
    QString pillLabel; // empty: no pill
    QString pillTone;
};
Heading recordHeading(const QJsonObject& record, bool own);

// [{key, label, value, tone, note, noteTone, pill}] in the order the viewer
// reads them: his own day leads with where he was, someone else's with the
// position evidence. showStatus: someone else's record shows its status only
// when it waits for review and the viewer cannot correct it.
QVariantList detailRows(const QJsonObject& record, bool own, bool showStatus);

// ---- lists -----------------------------------------------------------------

// The clock-in as HH:MM in the zone; "–" for absences and records without one.
QString listClockIn(const QJsonObject& record, const QString& zone);
// Employee name contains the trimmed text, case-insensitive; blank matches all.
bool searchMatches(const QJsonObject& record, const QString& search);
QString reviewEmptyText(const QString& search, bool hadRecords);
// "Menampilkan 200 dari 250" when the service holds more than it sent and no
// search narrows the list; empty otherwise.
QString showingLine(const QString& search, int shown, int total);

// The own history line: "07:52 – 17:03", "07:52" while open, "–" for absences.
QString historySubtitle(const QJsonObject& record, const QString& zone);

// ---- failures --------------------------------------------------------------

// A failure the offline rules treat as "no signal": no answer, a 5xx, or a
// platform message that says the network is gone. error: {code, message,
// status, network} as the query cache reports it.
bool isNetworkTypeError(const QVariantMap& error);
// "Tampilan ini gagal dimuat. Coba buka ulang halaman.": a part of a screen
// that cannot be shown (no zone for the correction, no today's answer).
QString viewFailedText();
// "Gagal memuat tinjauan absensi. Coba lagi.": the review lists.
QString reviewLoadFailedText();
// What the record screen says in place of a record that did not load.
QString recordLoadErrorText(const QVariantMap& error);

} // namespace lumora::attendance
