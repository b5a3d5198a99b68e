/*
 * Holds the attendance rules the screens share: labels and tones for statuses and flags, who may
 * correct a record, override its GPS or mark it reviewed, turning a correction form into a request
 * body, describing adjustments, the record screen's rows, and sorting load failures. Each function
 * reads the service's record JSON directly and returns text, maps or lists for QML. Nothing is
 * kept between calls apart from static lookup tables. Missing fields read as empty strings, zero
 * or false, and the rules treat those as absent.
 */
#include "features/attendance/attendance_rules.h"

#include "core/permissions.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"
#include "ui/common/texts.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace lumora::attendance {

namespace {

namespace perm = lumora::permissions;

QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// A missing or non-array field gives an empty list; non-string entries become empty strings, which
// distinctFlags later drops.
QStringList flagsOf(const QJsonObject& record, const char* name)
{
    QStringList flags;
    for (const QJsonValue& flag : record.value(QLatin1String(name)).toArray())
        flags << flag.toString();
    return flags;
}

bool isExactlyZero(const QJsonValue& value)
{
    // Only a number equal to zero counts; a missing, null or string value does not.
    return value.isDouble() && value.toDouble() == 0.0;
}

// A zone the rules can compute with: named and known to the zone database.
bool zoneKnown(const QString& zone)
{
    return !zone.isEmpty() && dates::zoneNamed(zone).isValid();
}

QVariantMap row(const QString& key, const QString& label, const QString& value,
                const QString& tone = {})
{
    // Every detail row carries the same seven keys, with note and noteTone empty and pill false
    // until a caller sets them.
    return {{QStringLiteral("key"), key},        {QStringLiteral("label"), label},
            {QStringLiteral("value"), value},    {QStringLiteral("tone"), tone},
            {QStringLiteral("note"), QString()}, {QStringLiteral("noteTone"), QString()},
            {QStringLiteral("pill"), false}};
}

} // namespace

QString metresText(double value)
{
    // Rounds half away from zero: 12.5 gives "13 m" and 12.4 gives "12 m".
    return QString::number(std::llround(value)) + QStringLiteral(" m");
}

// ---- statuses and flags ----------------------------------------------------

QString statusLabel(const QString& status)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("present"), QStringLiteral("Hadir")},
        {QStringLiteral("late"), QStringLiteral("Telat")},
        {QStringLiteral("half_day"), QStringLiteral("Setengah hari")},
        {QStringLiteral("absent"), QStringLiteral("Alpa")},
        {QStringLiteral("leave"), QStringLiteral("Cuti")},
        {QStringLiteral("sick"), QStringLiteral("Sakit")},
        {QStringLiteral("permission"), QStringLiteral("Izin")},
        {QStringLiteral("holiday"), QStringLiteral("Libur")},
        {QStringLiteral("incomplete"), QStringLiteral("Belum pulang")},
        {QStringLiteral("review_required"), QStringLiteral("Perlu dicek")},
    };
    return labels.value(status, QStringLiteral("Ditolak"));
}

QString statusTone(const QString& status)
{
    // Statuses not listed here, such as half_day, incomplete and review_required, take the neutral
    // tone.
    static const QHash<QString, QString> tones = {
        {QStringLiteral("present"), QStringLiteral("success")},
        {QStringLiteral("late"), QStringLiteral("warning")},
        {QStringLiteral("absent"), QStringLiteral("danger")},
        {QStringLiteral("leave"), QStringLiteral("primary")},
        {QStringLiteral("sick"), QStringLiteral("primary")},
        {QStringLiteral("permission"), QStringLiteral("primary")},
        {QStringLiteral("holiday"), QStringLiteral("primary")},
    };
    return tones.value(status, QStringLiteral("neutral"));
}

bool isAbsenceStatus(const QString& status)
{
    // These five count as absences, which hides GPS evidence and shows a dash for list times and
    // history subtitles.
    return status == u"absent" || status == u"leave" || status == u"sick" ||
           status == u"permission" || status == u"holiday";
}

QString flagLabel(const QString& flag)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("NORMAL"), QStringLiteral("Normal")},
        {QStringLiteral("LOW_GPS_ACCURACY"), QStringLiteral("Akurasi GPS rendah")},
        {QStringLiteral("OUTSIDE_GEOFENCE"), QStringLiteral("Di luar area cabang")},
        {QStringLiteral("OFFLINE_SUBMISSION"), QStringLiteral("Dikirim saat offline")},
        {QStringLiteral("SUSPICIOUS_TIMESTAMP"), QStringLiteral("Waktu perangkat mencurigakan")},
        {QStringLiteral("DUPLICATE_ATTEMPT"), QStringLiteral("Percobaan ganda")},
        {QStringLiteral("REVIEW_REQUIRED"), QStringLiteral("Perlu dicek")},
        {QStringLiteral("ABSENT_GENERATED"), QStringLiteral("Alpa")},
        {QStringLiteral("LATE_REVIEWED"), QStringLiteral("Sudah dicek")},
        {QStringLiteral("GPS_OVERRIDE"), QStringLiteral("GPS ditandai valid")},
        {QStringLiteral("BRANCH_COARSE"), QStringLiteral("GPS kasar")},
        {QStringLiteral("BRANCH_COORDS_MISSING"), QStringLiteral("Pin cabang kosong")},
    };
    // An unknown flag is shown as its raw code.
    return labels.value(flag, flag);
}

QStringList distinctFlags(const QJsonObject& record)
{
    // Clock-in flags come first, then clock-out flags. removeDuplicates keeps the first copy, so a
    // flag on both sides appears once, at its clock-in position; empty entries are removed.
    QStringList flags = flagsOf(record, "clockInFlags");
    flags << flagsOf(record, "clockOutFlags");
    flags.removeDuplicates();
    flags.removeAll(QString());
    return flags;
}

QString reviewLabel(const QJsonObject& record)
{
    // The order says which doubt weighs most when a record carries several.
    static const QStringList telling = {
        QStringLiteral("OUTSIDE_GEOFENCE"),      QStringLiteral("LOW_GPS_ACCURACY"),
        QStringLiteral("SUSPICIOUS_TIMESTAMP"),  QStringLiteral("DUPLICATE_ATTEMPT"),
        QStringLiteral("OFFLINE_SUBMISSION"),    QStringLiteral("BRANCH_COARSE"),
        QStringLiteral("BRANCH_COORDS_MISSING"),
    };
    // Example: with LOW_GPS_ACCURACY and OUTSIDE_GEOFENCE both present, the geofence label wins
    // because it comes first in the list. With none of these flags, a late record reads "Telat"
    // and any other reads "Perlu dicek".
    const QStringList flags = distinctFlags(record);
    for (const QString& flag : telling) {
        if (flags.contains(flag))
            return flagLabel(flag);
    }
    return field(record, "status") == u"late" ? QStringLiteral("Telat")
                                              : QStringLiteral("Perlu dicek");
}

bool isAbsenceRecord(const QJsonObject& record)
{
    // ABSENT_GENERATED is looked for only among the clock-in flags.
    return isAbsenceStatus(field(record, "status")) ||
           flagsOf(record, "clockInFlags").contains(QStringLiteral("ABSENT_GENERATED"));
}

bool evidenceHidden(const QJsonObject& record)
{
    if (isAbsenceRecord(record))
        return true;
    // Apart from absences, evidence is hidden only when the clock-in latitude, longitude and
    // accuracy are all present and exactly zero; a single missing field keeps it shown.
    return isExactlyZero(record.value(QLatin1String("clockInLatitude"))) &&
           isExactlyZero(record.value(QLatin1String("clockInLongitude"))) &&
           isExactlyZero(record.value(QLatin1String("clockInAccuracyM")));
}

QString hiddenEvidenceText()
{
    return QStringLiteral("GPS tidak ditampilkan untuk status ini.");
}

// ---- who may act -----------------------------------------------------------

QString ownEmployeeId(const CurrentUser& user)
{
    // Empty when the user has no employee, which makes isOwnRecord false for every record.
    return user.employee().value(QLatin1String("id")).toString();
}

bool isOwnRecord(const QJsonObject& record, const CurrentUser& user)
{
    const QString own = ownEmployeeId(user);
    return !own.isEmpty() && field(record, "employeeId") == own;
}

bool ownRestricted(const QJsonObject& record, const CurrentUser& user)
{
    // A user's own record restricts them unless they hold role.manage, so managers may still act
    // on their own records.
    return isOwnRecord(record, user) && !perm::hasPermission(user, QStringLiteral("role.manage"));
}

bool mayCorrect(const QJsonObject& record, const CurrentUser& user)
{
    // An empty record, such as one not yet loaded, is never correctable.
    return !record.isEmpty() && perm::hasPermission(user, QStringLiteral("attendance.correct")) &&
           !ownRestricted(record, user);
}

bool mayOverrideGps(const QJsonObject& record, const CurrentUser& user)
{
    // Overriding GPS needs everything that correcting needs, plus attendance.override.
    return mayCorrect(record, user) &&
           perm::hasPermission(user, QStringLiteral("attendance.override"));
}

bool mayMarkReviewed(const QJsonObject& record, const CurrentUser& user)
{
    // Only late records qualify, and only once, since the LATE_REVIEWED clock-in flag marks one
    // already reviewed. An empty record fails here through the status check.
    return perm::hasPermission(user, QStringLiteral("attendance.review")) &&
           !ownRestricted(record, user) && field(record, "status") == u"late" &&
           !flagsOf(record, "clockInFlags").contains(QStringLiteral("LATE_REVIEWED"));
}

// ---- corrections -----------------------------------------------------------

QVariantList correctionStatusOptions(const QString& currentStatus, const QJsonArray& windows)
{
    QStringList statuses;
    // Window statuses appear in this fixed order, and only when some window offers them. Example:
    // windows for late and present give present, late, then absent, leave, sick.
    for (const char* windowStatus : {"present", "late", "half_day"}) {
        const QString status = QString::fromLatin1(windowStatus);
        const bool offered = std::any_of(windows.begin(), windows.end(), [&](const QJsonValue& w) {
            return field(w.toObject(), "status") == status;
        });
        if (offered)
            statuses << status;
    }
    statuses << QStringLiteral("absent") << QStringLiteral("leave") << QStringLiteral("sick");
    // The record's current status is appended when it is not already offered, so the form can
    // still show it; for example, "holiday" is added last.
    if (!currentStatus.isEmpty() && !statuses.contains(currentStatus))
        statuses << currentStatus;

    QVariantList options;
    for (const QString& status : statuses)
        options << QVariantMap{{QStringLiteral("value"), status},
                               {QStringLiteral("label"), statusLabel(status)}};
    return options;
}

std::optional<Preset> presetFor(const QString& status, const QJsonArray& windows)
{
    // These three take a fixed preset without looking at the windows: score 0 and no meal
    // allowance.
    if (status == u"absent" || status == u"leave" || status == u"sick")
        return Preset{0, false};
    // The first window with the status gives its score and meal eligibility. A status with neither
    // a window nor a fixed preset, such as holiday, yields no preset.
    for (const QJsonValue& value : windows) {
        const QJsonObject window = value.toObject();
        if (field(window, "status") == status)
            return Preset{window.value(QLatin1String("score")).toInt(),
                          window.value(QLatin1String("mealEligible")).toBool()};
    }
    return std::nullopt;
}

CorrectionForm initialCorrectionForm(const QJsonObject& record, const QString& zone)
{
    CorrectionForm form;
    form.status = field(record, "status");
    // A missing score shows as "0".
    form.scoreText = QString::number(record.value(QLatin1String("score")).toInt());
    form.mealEligible = record.value(QLatin1String("mealEligible")).toBool();
    // Times become wall-clock text in the zone, and correctionRequest later compares against
    // exactly these strings to tell whether they were edited.
    form.clockIn = dates::wallClockOf(field(record, "clockInAt"), zone);
    form.clockOut = dates::wallClockOf(field(record, "clockOutAt"), zone);
    return form;
}

QString reasonTooShortMessage()
{
    return QStringLiteral("Minimal 3 huruf");
}

QString correctionFailedMessage()
{
    return QStringLiteral("Gagal menyimpan koreksi.");
}

QString nothingChangedMessage()
{
    return QStringLiteral("Tidak ada perubahan.");
}

CorrectionRequest correctionRequest(const QJsonObject& record, const CorrectionForm& initial,
                                    const CorrectionForm& form, const QString& zone)
{
    const auto refuse = [](const QString& message, const QString& field) {
        return CorrectionRequest{ApiError::validation(message), field, {}};
    };
    const QString reason = form.reason.trimmed();
    // The reason is checked first, so a short reason is reported even when other fields are wrong
    // too.
    if (!texts::isReasonValid(reason))
        return refuse(reasonTooShortMessage(), QStringLiteral("reason"));

    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString scoreText = form.scoreText.trimmed();
    const int score = scoreText.toInt();
    // The score must be one to three digits and at most 100. "100" and "007" pass, the second as
    // 7; "101", "-5", "7.5" and an empty field fail.
    if (!digits.match(scoreText).hasMatch() || score > 100)
        return refuse(correctionFailedMessage(), QStringLiteral("score"));

    QJsonObject body{{QStringLiteral("reason"), reason}};
    // Status, score and meal are compared with the record itself, while the times below are
    // compared with the initial form's text.
    if (form.status != field(record, "status"))
        body.insert(QStringLiteral("status"), form.status);
    if (score != record.value(QLatin1String("score")).toInt())
        body.insert(QStringLiteral("score"), score);
    if (form.mealEligible != record.value(QLatin1String("mealEligible")).toBool())
        body.insert(QStringLiteral("mealEligible"), form.mealEligible);

    // A clock-in cannot be removed: an emptied or unreadable field keeps it.
    const QString clockIn = form.clockIn.trimmed();
    if (clockIn != initial.clockIn) {
        if (const auto instant = dates::instantFromWallClock(clockIn, zone))
            body.insert(QStringLiteral("clockInAt"), *instant);
    }
    // An emptied clock-out removes it; anything else must be a real time.
    const QString clockOut = form.clockOut.trimmed();
    if (clockOut != initial.clockOut) {
        if (clockOut.isEmpty()) {
            // A null value asks the service to clear the clock-out.
            body.insert(QStringLiteral("clockOutAt"), QJsonValue(QJsonValue::Null));
        } else if (const auto instant = dates::instantFromWallClock(clockOut, zone)) {
            body.insert(QStringLiteral("clockOutAt"), *instant);
        } else {
            return refuse(correctionFailedMessage(), QStringLiteral("clockOut"));
        }
    }
    // markGpsValid is sent only when set, and it counts as a change by itself.
    if (form.markGpsValid)
        body.insert(QStringLiteral("markGpsValid"), true);

    // The body always holds the reason, so size 1 means nothing else changed. An edited clock-in
    // that cannot be read also leaves the body at 1 and returns the nothing-changed message.
    if (body.size() == 1)
        return refuse(nothingChangedMessage(), {});
    // On success there is no error and no field name, only the body.
    return CorrectionRequest{std::nullopt, {}, body};
}

// ---- adjustments -----------------------------------------------------------

namespace {

// Instants compare by the moment they name: the service may write the same
// one with or without milliseconds.
bool sameInstant(const QJsonValue& a, const QJsonValue& b)
{
    const QString left = a.toString();
    const QString right = b.toString();
    // Two empty values are equal; an empty one and a filled one never are.
    if (left.isEmpty() || right.isEmpty())
        return left.isEmpty() == right.isEmpty();
    const auto l = dates::parseInstant(left);
    const auto r = dates::parseInstant(right);
    if (l && r)
        return *l == *r;
    // If either side cannot be parsed, the raw strings are compared.
    return left == right;
}

QString clockOrDash(const QJsonValue& instant, const QString& zone)
{
    const QString text = instant.toString();
    // An absent time shows as a dash.
    return text.isEmpty() ? QStringLiteral("–") : dates::formatClock(text, zone);
}

QString scoreText(const QJsonValue& score)
{
    // A missing or non-numeric score shows as a dash.
    return score.isDouble() ? QString::number(score.toInt()) : QStringLiteral("–");
}

} // namespace

QString adjustmentDescription(const QJsonObject& adjustment, const QString& zone)
{
    const QJsonObject before = adjustment.value(QLatin1String("previous")).toObject();
    const QJsonObject after = adjustment.value(QLatin1String("next")).toObject();
    const auto was = [&](const char* name) { return before.value(QLatin1String(name)); };
    const auto is = [&](const char* name) { return after.value(QLatin1String(name)); };

    // Only the first difference found is described, checked in this order: status, clock-in,
    // clock-out, meal, score, then the GPS verdicts. When none differ, the text is "Koreksi".
    if (was("status").toString() != is("status").toString())
        return QStringLiteral("Status %1 → %2")
            .arg(statusLabel(was("status").toString()), statusLabel(is("status").toString()));
    if (!sameInstant(was("clockInAt"), is("clockInAt")))
        return QStringLiteral("Jam masuk %1 → %2")
            .arg(clockOrDash(was("clockInAt"), zone), clockOrDash(is("clockInAt"), zone));
    if (!sameInstant(was("clockOutAt"), is("clockOutAt")))
        return QStringLiteral("Jam pulang %1 → %2")
            .arg(clockOrDash(was("clockOutAt"), zone), clockOrDash(is("clockOutAt"), zone));
    // Values compare as JSON values, so a field missing on one side and false on the other counts
    // as a change.
    if (was("mealEligible") != is("mealEligible"))
        return is("mealEligible").toBool() ? QStringLiteral("Uang makan: berhak")
                                           : QStringLiteral("Uang makan: tidak berhak");
    if (was("score") != is("score"))
        return QStringLiteral("Skor %1 → %2").arg(scoreText(was("score")), scoreText(is("score")));
    for (const char* verdict :
         {"clockInGeofenceOk", "clockInAccuracyOk", "clockOutGeofenceOk", "clockOutAccuracyOk"}) {
        // A changed GPS verdict, at clock-in or clock-out, reads as the GPS being marked valid.
        if (was(verdict) != is(verdict))
            return QStringLiteral("GPS ditandai valid");
    }
    return QStringLiteral("Koreksi");
}

QString adjustmentDetails(const QJsonObject& adjustment, const QString& zone)
{
    QString actor = field(adjustment, "actorDisplayName").trimmed();
    // Falls back to the actor's user id when no display name is given.
    if (actor.isEmpty())
        actor = field(adjustment, "actorUserId");

    const QString createdAt = field(adjustment, "createdAt");
    QString when;
    // With an unknown zone or a time that gives no local date, the zone-free timestamp format is
    // used instead.
    const auto day = zoneKnown(zone) ? dates::localDateOf(createdAt, zone) : std::nullopt;
    if (day)
        when = dates::formatDayMonth(*day) + u' ' + dates::formatClock(createdAt, zone);
    else
        when = dates::formatTimestamp(createdAt);

    QStringList parts;
    // Empty parts are skipped, so a missing reason gives just "actor · time" with no trailing
    // separator.
    for (const QString& part : {actor, when, field(adjustment, "reason").trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" · "));
}

// ---- the record screen -----------------------------------------------------

Heading recordHeading(const QJsonObject& record, bool own)
{
    Heading heading;
    const QString day = field(record, "localDate");
    // On one's own record the day is the title. On someone else's, the employee's name is the
    // title and the day is the subtitle.
    if (own) {
        heading.title = dates::formatWeekdayMedium(day);
    } else {
        heading.title = field(record, "employeeDisplayName");
        heading.subtitle = dates::formatWeekdayShort(day);
    }
    // A record needing review always shows the review pill. Otherwise only another person's record
    // shows its status pill, and one's own shows none.
    if (record.value(QLatin1String("needsReview")).toBool()) {
        heading.pillLabel = QStringLiteral("Perlu dicek");
        heading.pillTone = QStringLiteral("warning");
    } else if (!own) {
        heading.pillLabel = statusLabel(field(record, "status"));
        heading.pillTone = statusTone(field(record, "status"));
    }
    return heading;
}

QVariantList detailRows(const QJsonObject& record, bool own, bool showStatus)
{
    // An empty record gives no rows at all.
    if (record.isEmpty())
        return {};
    const QString status = field(record, "status");
    QVariantMap statusRow = row(QStringLiteral("status"), QStringLiteral("Status"),
                                statusLabel(status), statusTone(status));
    statusRow.insert(QStringLiteral("pill"), true);
    const QVariantMap branch =
        row(QStringLiteral("branch"), QStringLiteral("Cabang"), field(record, "branchName"));

    const bool hidden = evidenceHidden(record);
    const QVariantMap hiddenRow =
        row(QStringLiteral("location"), QStringLiteral("Lokasi"), hiddenEvidenceText());
    // A missing geofence verdict reads as outside the area.
    const bool inside = record.value(QLatin1String("clockInGeofenceOk")).toBool();
    const QVariantMap geofence =
        inside ? row(QStringLiteral("location"), QStringLiteral("Lokasi"),
                     QStringLiteral("Di dalam area cabang"))
               : row(QStringLiteral("location"), QStringLiteral("Lokasi"),
                     QStringLiteral("Di luar area cabang"), QStringLiteral("warning"));

    QVariantList distance;
    const QJsonValue distanceM = record.value(QLatin1String("clockInDistanceM"));
    // Distance and accuracy rows appear only when the service sent a number; otherwise their lists
    // stay empty and add nothing to the rows below.
    if (distanceM.isDouble())
        distance << row(QStringLiteral("distance"),
                        own ? QStringLiteral("Jarak ke cabang") : QStringLiteral("Jarak"),
                        metresText(distanceM.toDouble()));

    QVariantList accuracy;
    const QJsonValue accuracyM = record.value(QLatin1String("clockInAccuracyM"));
    if (accuracyM.isDouble()) {
        QVariantMap r = row(QStringLiteral("accuracy"), QStringLiteral("Akurasi"),
                            metresText(accuracyM.toDouble()));
        const QJsonValue ok = record.value(QLatin1String("clockInAccuracyOk"));
        // The warning note needs an explicit false; a missing verdict adds none.
        if (ok.isBool() && !ok.toBool()) {
            r.insert(QStringLiteral("note"), QStringLiteral("Akurasi terlalu rendah"));
            r.insert(QStringLiteral("noteTone"), QStringLiteral("warning"));
        }
        accuracy << r;
    }

    const bool eligible = record.value(QLatin1String("mealEligible")).toBool();
    // The allowance is rounded to whole rupiah and shown only when the record is eligible.
    const Amount mealAmount =
        Amount(std::llround(record.value(QLatin1String("mealAllowanceAmount")).toDouble()));
    const QVariantMap meal =
        row(QStringLiteral("meal"), QStringLiteral("Uang makan"),
            eligible ? money::formatRupiah(mealAmount) : QStringLiteral("Tidak berhak"));
    const QVariantMap score = row(QStringLiteral("score"), QStringLiteral("Skor"),
                                  QString::number(record.value(QLatin1String("score")).toInt()));

    QVariantList flagsRow;
    QStringList labels;
    for (const QString& flag : distinctFlags(record))
        labels << flagLabel(flag);
    // Different flags can share a label, so the labels are de-duplicated again after mapping.
    labels.removeDuplicates();
    if (!labels.isEmpty())
        flagsRow << row(QStringLiteral("flags"), QStringLiteral("Tanda lokasi"),
                        labels.join(QStringLiteral(", ")));

    QVariantList rows;
    // Own records lead with status and branch and put distance before the location verdict. Other
    // people's records show status only when asked, then location details, meal and branch. Hidden
    // evidence replaces the location rows in both, and both end with score and flags.
    if (own) {
        rows << statusRow << branch;
        if (hidden)
            rows << hiddenRow << meal;
        else
            rows << distance << meal << geofence << accuracy;
    } else {
        if (showStatus)
            rows << statusRow;
        if (hidden)
            rows << hiddenRow;
        else
            rows << geofence << distance << accuracy;
        rows << meal << branch;
    }
    rows << score << flagsRow;
    return rows;
}

// ---- lists -----------------------------------------------------------------

QString listClockIn(const QJsonObject& record, const QString& zone)
{
    const QString clockIn = field(record, "clockInAt");
    // An absence or a missing clock-in shows a dash instead of a time.
    if (isAbsenceRecord(record) || clockIn.isEmpty())
        return QStringLiteral("–");
    return dates::formatClock(clockIn, zone);
}

bool searchMatches(const QJsonObject& record, const QString& search)
{
    const QString needle = search.trimmed();
    // A blank search matches every record; otherwise the search must appear in the employee's
    // name, ignoring case.
    return needle.isEmpty() ||
           field(record, "employeeDisplayName").contains(needle, Qt::CaseInsensitive);
}

QString reviewEmptyText(const QString& search, bool hadRecords)
{
    // The no-match text is used only when a search is typed and there were records to filter.
    if (!search.trimmed().isEmpty() && hadRecords)
        return QStringLiteral("Tidak ada yang cocok.");
    return QStringLiteral("Tidak ada catatan yang perlu ditinjau.");
}

QString showingLine(const QString& search, int shown, int total)
{
    // Example: 30 shown of 45 gives "Menampilkan 30 dari 45". With a search typed, or with every
    // record shown, the line is empty.
    if (!search.trimmed().isEmpty() || total <= shown)
        return {};
    return QStringLiteral("Menampilkan %1 dari %2").arg(shown).arg(total);
}

QString historySubtitle(const QJsonObject& record, const QString& zone)
{
    if (isAbsenceRecord(record))
        return QStringLiteral("–");
    const QString day = field(record, "localDate");
    // The clock-in and, if present, the clock-out are each formatted against the record's local
    // day.
    QString text = dates::formatTimeOnDay(field(record, "clockInAt"), day, zone);
    const QString clockOut = field(record, "clockOutAt");
    if (!clockOut.isEmpty())
        text += QStringLiteral(" – ") + dates::formatTimeOnDay(clockOut, day, zone);
    return text;
}

// ---- failures --------------------------------------------------------------

bool isNetworkTypeError(const QVariantMap& error)
{
    // An empty error is never network-type.
    if (error.isEmpty())
        return false;
    if (error.value(QStringLiteral("network")).toBool())
        return true;
    const int status = error.value(QStringLiteral("status")).toInt();
    // A missing status reads as 0, so any error without a status counts as network-type, and so
    // does any 5xx.
    if (status == 0 || status >= 500)
        return true;
    const QString message = error.value(QStringLiteral("message")).toString().toLower();
    // Failing that, the lower-cased message is searched for these pieces of network wording.
    for (const char* hint : {"failed to fetch", "networkerror", "load failed", "offline"}) {
        if (message.contains(QLatin1String(hint)))
            return true;
    }
    return false;
}

QString recordLoadErrorText(const QVariantMap& error)
{
    // Network-type errors are checked before the status, so a 503 shows the not-connected text
    // rather than the generic failure.
    if (isNetworkTypeError(error))
        return QStringLiteral("Belum terhubung");
    const int status = error.value(QStringLiteral("status")).toInt();
    if (status == 404)
        return QStringLiteral("Catatan tidak ditemukan.");
    if (status == 403)
        return QStringLiteral("Tidak punya izin.");
    return viewFailedText();
}

QString viewFailedText()
{
    return QStringLiteral("Tampilan ini gagal dimuat. Coba buka ulang halaman.");
}

QString reviewLoadFailedText()
{
    return QStringLiteral("Gagal memuat tinjauan absensi. Coba lagi.");
}

} // namespace lumora::attendance
