/*
 * Holds the pay rules the screens share: how a period status is labelled and toned and which
 * actions it allows, who counts as a manager, how month labels and the current period are found,
 * and how a pay line becomes breakdown rows and texts. Screens check lines with lineReadable
 * first, because the helpers here read any amount they cannot get as 0. Form inputs for day wages,
 * month bonuses and the attendance-bonus rule are parsed into a request body or a validation
 * error. The rule form is loaded with bonusFormFrom and edited with toggleStatus before
 * ruleRequest builds its body.
 */
#include "features/payroll/payroll_rules.h"

#include "core/permissions.h"
#include "core/record_reader.h"
#include "features/attendance/attendance_rules.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QHash>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lumora::payroll {

namespace {

using permissions::hasPermission;

// Period status values as the service sends them; the label, tone and permission helpers below
// compare against these.
const QString kDraft = QStringLiteral("draft");
const QString kCalculated = QStringLiteral("calculated");
const QString kApproved = QStringLiteral("approved");
const QString kLocked = QStringLiteral("locked");
const QString kUnlocking = QStringLiteral("unlocking");
const QString kPaid = QStringLiteral("paid");
const QString kCancelled = QStringLiteral("cancelled");

bool may(const CurrentUser& user, const char* key)
{
    // Permission keys are ASCII literals, converted with fromLatin1 before the lookup.
    return hasPermission(user, QString::fromLatin1(key));
}

QString text(const QJsonObject& object, const char* field)
{
    // A missing or non-string field reads as an empty string, so any comparison with a status
    // value fails.
    return object.value(QLatin1String(field)).toString();
}

// Screens check a line with lineReadable() before showing it, so a faulty
// amount never reaches these; a missing optional one counts as 0.
Amount amount(const QJsonObject& object, const char* field)
{
    return RecordReader(object).optionalAmount(field).value_or(0);
}

double number(const QJsonObject& object, const char* field)
{
    // A missing or non-numeric field reads as 0.0, which callers treat as no days.
    return object.value(QLatin1String(field)).toDouble();
}

std::optional<int> count(const QJsonObject& object, const char* field)
{
    const QJsonValue value = object.value(QLatin1String(field));
    // Only a JSON number gives a count; a missing field, null or numeric text gives nullopt, so
    // callers can tell an absent count from 0.
    if (!value.isDouble())
        return std::nullopt;
    // Rounds to the nearest whole number, so 2.6 becomes 3 and 2.4 becomes 2.
    return int(std::llround(value.toDouble()));
}

// Day counts can be halves; shown with a decimal comma and no trailing zeros.
QString dayNumber(double value)
{
    // Worked through: 1.5 gives "1.50", then "1.5", then "1,5"; 2.0 gives "2.00", then "2.", then
    // "2"; -0.001 rounds to "-0.00", ends as "-0" and is turned into "0". Rounding to two places
    // first keeps float noise such as 0.49999 from showing as "0,49999".
    QString out = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (out.endsWith(u'0'))
        out.chop(1);
    if (out.endsWith(u'.'))
        out.chop(1);
    if (out == u"-0")
        out = QStringLiteral("0");
    return out.replace(u'.', u',');
}

BreakdownRow breakdownRow(const char* key, const char* label, Amount value)
{
    BreakdownRow row;
    row.key = QString::fromLatin1(key);
    // The caller fills in note, deduction and strong where a row needs them.
    row.label = QString::fromUtf8(label);
    row.amount = value;
    return row;
}

ApiError validation(const QString& message)
{
    return ApiError::validation(message);
}

const QStringList& bonusStatuses()
{
    // The statuses offered in the bonus form, in this order; bonusStatusOptions lists them the
    // same way.
    static const QStringList statuses = {
        QStringLiteral("present"), QStringLiteral("late"),       QStringLiteral("half_day"),
        QStringLiteral("absent"),  QStringLiteral("leave"),      QStringLiteral("sick"),
        QStringLiteral("permission"), QStringLiteral("holiday"),
    };
    return statuses;
}

QStringList stringList(const QJsonValue& value)
{
    // Non-string entries are dropped, and a value that is not an array gives an empty list.
    QStringList out;
    for (const QJsonValue& item : value.toArray()) {
        if (item.isString())
            out << item.toString();
    }
    return out;
}

QString formatWide(__int128 value)
{
    const bool negative = value < 0;
    // A negative value is negated as -(value + 1) + 1 in unsigned 128 bits, so the most negative
    // __int128 does not overflow.
    unsigned __int128 rest = negative ? static_cast<unsigned __int128>(-(value + 1)) + 1
                                      : static_cast<unsigned __int128>(value);
    QString digits;
    do {
        // Digits are built least significant first; the do-while still writes a single "0" for a
        // total of 0.
        digits.prepend(QChar(u'0' + int(rest % 10)));
        rest /= 10;
    } while (rest > 0);
    // Dots go in every three digits from the right: "1234567" gets one at index 4 and then one at
    // index 1, giving "1.234.567" and so "Rp1.234.567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u'.');
    return (negative ? QStringLiteral("-Rp") : QStringLiteral("Rp")) + digits;
}

} // namespace

// ---- period statuses ---------------------------------------------------------

QString statusLabel(const QString& status)
{
    // Draft, calculated and approved periods share one label; a status missing from the table is
    // shown as it came.
    static const QHash<QString, QString> labels = {
        {kDraft, QStringLiteral("Berjalan")},        {kCalculated, QStringLiteral("Berjalan")},
        {kApproved, QStringLiteral("Berjalan")},     {kLocked, QStringLiteral("Siap dibayar")},
        {kUnlocking, QStringLiteral("Sedang dibuka")}, {kPaid, QStringLiteral("Dibayar")},
        {kCancelled, QStringLiteral("Dibatalkan")},
    };
    return labels.value(status, status);
}

QString statusTone(const QString& status)
{
    if (status == kLocked || status == kUnlocking)
        return QStringLiteral("warning");
    if (status == kPaid)
        return QStringLiteral("success");
    if (status == kCancelled)
        return QStringLiteral("neutral");
    // Draft, calculated, approved and any unknown status all get the primary tone.
    return QStringLiteral("primary");
}

bool isFrozen(const QString& status)
{
    // Cancelled is not frozen here; acceptsChanges refuses it on its own.
    return status == kLocked || status == kUnlocking || status == kPaid;
}

bool slipAllowed(const QString& status)
{
    // Draft, unlocking, cancelled and unknown periods give no slip.
    return status == kCalculated || status == kApproved || status == kLocked || status == kPaid;
}

bool acceptsChanges(const QString& status)
{
    return !isFrozen(status) && status != kCancelled;
}

QString frozenNote()
{
    return QStringLiteral("Gaji bulan ini sudah dibayar. Tidak bisa diubah.");
}

// ---- who looks -----------------------------------------------------------------

bool isManager(const CurrentUser& user)
{
    // Either right alone makes the viewer a manager, which switches the payroll screen and its
    // prefetch to the organization's periods.
    return may(user, "payroll.view_all") || may(user, "payroll.calculate");
}

bool mayMarkPaid(const CurrentUser& user, const QString& status)
{
    // Without the pay right no status qualifies; draft, unlocking, paid and cancelled periods are
    // never payable here.
    if (!may(user, "payroll.mark_paid"))
        return false;
    // Paying an open period locks it on the way, so that takes the right to lock.
    return status == kLocked
           || ((status == kCalculated || status == kApproved) && may(user, "payroll.lock"));
}

bool mayCancel(const CurrentUser& user, const QString& status)
{
    // Only draft and calculated periods can be cancelled; approved and later statuses cannot.
    return may(user, "payroll.calculate") && (status == kDraft || status == kCalculated);
}

bool mayEditDays(const CurrentUser& user, const QString& status)
{
    // Either calculation right is enough, but the period must still accept changes, so it is not
    // locked, unlocking, paid or cancelled.
    return (may(user, "payroll.calculate") || may(user, "payroll.recalculate"))
           && acceptsChanges(status);
}

bool mayEditMonthBonus(const CurrentUser& user, const QString& status)
{
    // Month bonuses take the general settings right rather than a payroll one, under the same
    // status rule as day edits.
    return may(user, "settings.manage") && acceptsChanges(status);
}

// ---- months ----------------------------------------------------------------------

QString monthLabel(int year, int month)
{
    // The month name, a space and the year in plain digits.
    return dates::monthName(month) + u' ' + QString::number(year);
}

QString shortMonthLabel(int year, int month, int currentYear)
{
    // The year is left out only when it equals currentYear, so older months keep it.
    return year == currentYear ? dates::monthName(month) : monthLabel(year, month);
}

QString currentMonth(const QString& organizationZone)
{
    // An organization without a zone falls back to dates::kDefaultZone, the same fallback that
    // paidText uses.
    return dates::monthOfToday(organizationZone.isEmpty() ? dates::kDefaultZone : organizationZone);
}

int currentPeriodIndex(const QJsonArray& periods, const QString& yearMonth)
{
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const QJsonObject period = periods.at(i).toObject();
        // The year is zero-padded to four digits and the month to two, joined by a dash, to match
        // yearMonth; a missing field counts as 0. The first matching period wins.
        const QString month = QStringLiteral("%1-%2")
                                  .arg(count(period, "year").value_or(0), 4, 10, QChar(u'0'))
                                  .arg(count(period, "month").value_or(0), 2, 10, QChar(u'0'));
        // A cancelled month is history, even when it is this month.
        if (month == yearMonth && text(period, "status") != kCancelled)
            return int(i);
    }
    // -1 when the month has no period, or only cancelled ones.
    return -1;
}

// ---- lines -------------------------------------------------------------------------

QString effectiveDaysText(const QJsonObject& line)
{
    // Half days are already among the paid days and count as half: 10 paid days with 2 halves show
    // "9", and 10 with 1 half show "9,5".
    return dayNumber(number(line, "paidAttendanceDays") - number(line, "halfAttendanceDays") / 2.0);
}

Amount expectedDailyWage(const QJsonObject& line)
{
    // With a base of 100000, 10 paid days and 2 half days: 100000 × 8 plus 50000 × 2 gives 900000,
    // the figure that breakdownRows compares with fixedSalary.
    const Amount base = amount(line, "baseSalary");
    const double paid = number(line, "paidAttendanceDays");
    const double half = number(line, "halfAttendanceDays");
    // A half day earns half the rate, rounded down to whole rupiah.
    return Amount(std::llround(double(base) * (paid - half) + double(base / 2) * half));
}

bool hasDailyWage(const QJsonObject& line)
{
    // Every scheme but percentage has a daily wage row; a percentage line shows one only when it
    // carries a positive fixed salary.
    return text(line, "compensationType") != u"percentage" || amount(line, "fixedSalary") > 0;
}

bool hasCustomDays(const QJsonObject& line)
{
    // Either the line's customDays count or a custom flag on any of its days marks hand-set wages;
    // a line with neither field has none.
    if (count(line, "customDays").value_or(0) > 0)
        return true;
    const QJsonArray days = line.value(QLatin1String("days")).toArray();
    return std::any_of(days.begin(), days.end(), [](const QJsonValue& day) {
        return day.toObject().value(QLatin1String("custom")).toBool();
    });
}

QList<BreakdownRow> breakdownRows(const QJsonObject& line, Form form)
{
    QList<BreakdownRow> rows;
    // Full adds the job count to the label, the attendance-bonus row even without a bonus, and the
    // gross row; Short leaves them out.
    const bool full = form == Form::Full;
    // Fixed-pay lines leave out the rows that are empty for them; for the
    // other schemes a zero share or allowance is worth seeing.
    const bool fixedPay = text(line, "compensationType") == u"fixed";
    const auto shown = [fixedPay](Amount value) { return !fixedPay || value > 0; };

    const double paidDays = number(line, "paidAttendanceDays");
    if (hasDailyWage(line)) {
        BreakdownRow row = breakdownRow("dailyWage", "Gaji harian", amount(line, "fixedSalary"));
        // The day count joins the label only when there are paid days, as in "Gaji harian · 9
        // hari".
        if (paidDays > 0)
            row.label += QStringLiteral(" · ") + effectiveDaysText(line) + QStringLiteral(" hari");
        const Amount base = amount(line, "baseSalary");
        // A hand-set day wins over the rate note. The rate note appears only when the stored wage
        // equals the one worked out from the base, so an adjusted wage never shows a rate it does
        // not match.
        if (hasCustomDays(line))
            row.note = QStringLiteral("ada penyesuaian");
        else if (paidDays > 0 && base > 0 && expectedDailyWage(line) == row.amount)
            row.note = money::formatRupiah(base) + QStringLiteral("/hari");
        rows << row;
    }

    const Amount employeeShare = amount(line, "jobEmployeeShare");
    if (shown(employeeShare)) {
        BreakdownRow row = breakdownRow("jobShare", "Bagian pekerjaan", employeeShare);
        const int jobs = count(line, "jobCount").value_or(0);
        if (full && jobs > 0)
            row.label += QStringLiteral(" · ") + QString::number(jobs);
        const Amount companyShare = amount(line, "jobCompanyShare");
        const Amount revenue = employeeShare + companyShare;
        // The note shows the whole job revenue, plus the company's cut when there is one: a 60000
        // share with a 40000 cut notes 100000 and then "potongan" with 40000.
        if (revenue > 0)
            row.note = companyShare <= 0 ? money::formatRupiah(revenue)
                                         : money::formatRupiah(revenue) + QStringLiteral(" · potongan ")
                                               + money::formatRupiah(companyShare);
        rows << row;
    }

    const Amount transactionBonus = amount(line, "transactionBonus");
    // Shown only when positive, whatever the scheme or form.
    if (transactionBonus > 0)
        rows << breakdownRow("transactionBonus", "Bonus Transaksi", transactionBonus);

    const Amount bonus = amount(line, "bonus");
    const QString source = text(line, "bonusSource");
    const std::optional<int> presentDays = count(line, "bonusPresentDays");
    const std::optional<int> absentDays = count(line, "bonusAbsentDays");
    // In Full form the row also shows without a bonus when the source is anything but "none" or a
    // present-day count exists; a missing source reads as empty text and so also counts as not
    // "none".
    if (bonus > 0 || (full && (source != u"none" || presentDays))) {
        BreakdownRow row = breakdownRow("attendanceBonus", "Bonus Kehadiran", bonus);
        // The manual note wins over the day counts, and the day-count note needs both counts
        // present.
        if (source == u"override")
            row.note = QStringLiteral("Diatur manual");
        else if (presentDays && absentDays)
            row.note = QStringLiteral("Masuk %1 hari · Alpa %2 hari").arg(*presentDays).arg(*absentDays);
        rows << row;
    }

    const Amount meal = amount(line, "mealAllowance");
    if (shown(meal)) {
        BreakdownRow row = breakdownRow("meal", "Uang makan", meal);
        const int mealDays = count(line, "mealEligibleDays").value_or(0);
        const Amount rate = amount(line, "mealAllowanceRate");
        // The rate note appears only when rate × days matches the allowance exactly: 20 days at
        // 15000 must give 300000.
        if (mealDays > 0 && rate > 0 && rate * mealDays == meal)
            row.note = QStringLiteral("%1 hari × %2").arg(mealDays).arg(money::formatRupiah(rate));
        rows << row;
    }

    // A fixed-pay line shows gross only when it also has a job share.
    if (full && (!fixedPay || employeeShare > 0)) {
        BreakdownRow row = breakdownRow("gross", "Gaji kotor", amount(line, "gross"));
        row.strong = true;
        rows << row;
    }

    const Amount kasbon = amount(line, "kasbonDeduction");
    if (shown(kasbon)) {
        BreakdownRow row = breakdownRow("kasbon", "Potongan kasbon", kasbon);
        row.deduction = true;
        rows << row;
    }

    // Other and attendance deductions are merged into one row, shown for every scheme only when
    // their sum is positive.
    const Amount other = amount(line, "otherDeduction") + amount(line, "attendanceDeduction");
    if (other > 0) {
        BreakdownRow row = breakdownRow("other", "Potongan lain", other);
        row.deduction = true;
        rows << row;
    }
    return rows;
}

QString deductionText(Amount value)
{
    // A positive deduction gets a U+2212 minus sign before the formatted amount; zero or negative
    // values are formatted without it.
    return value > 0 ? QStringLiteral("\u2212") + money::formatRupiah(value) : money::formatRupiah(value);
}

QString periodTotalText(const QJsonArray& lines)
{
    // Safe integers summed in 128 bits cannot overflow for any number of
    // lines a period could hold.
    __int128 total = 0;
    for (const QJsonValue& line : lines)
        total += amount(line.toObject(), "net");
    return formatWide(total);
}

QString lineSubtitle(const QJsonObject& line)
{
    // Gives, for example, "9 hari · 3 pekerjaan"; each part drops out at zero, and a line with
    // neither part gives an empty string.
    QStringList parts;
    if (number(line, "paidAttendanceDays") > 0)
        parts << effectiveDaysText(line) + QStringLiteral(" hari");
    const int jobs = count(line, "jobCount").value_or(0);
    if (jobs > 0)
        parts << QString::number(jobs) + QStringLiteral(" pekerjaan");
    return parts.join(QStringLiteral(" · "));
}

bool lineReadable(const QJsonObject& line)
{
    // All the line's amounts are read through one RecordReader, net and gross as required and the
    // rest as optional; the line passes only if ok() holds afterward.
    RecordReader reader(line);
    reader.amount("net");
    reader.amount("gross");
    for (const char* field : {"baseSalary", "fixedSalary", "jobEmployeeShare", "jobCompanyShare",
                              "transactionBonus", "bonus", "mealAllowance", "mealAllowanceRate",
                              "kasbonDeduction", "otherDeduction", "attendanceDeduction"})
        reader.optionalAmount(field);
    if (!reader.ok())
        return false;
    // Each list entry gets its own reader over that list's optional amount fields; a missing or
    // empty list passes.
    const auto entriesReadable = [&line](const char* list, std::initializer_list<const char*> fields) {
        const QJsonArray entries = line.value(QLatin1String(list)).toArray();
        return std::all_of(entries.begin(), entries.end(), [&fields](const QJsonValue& value) {
            RecordReader entry(value.toObject());
            for (const char* field : fields)
                entry.optionalAmount(field);
            return entry.ok();
        });
    };
    // All four lists must pass, and && stops at the first one that fails.
    return entriesReadable("days", {"amount", "autoAmount"})
           && entriesReadable("jobs", {"employeeShareAmount"})
           && entriesReadable("attendance", {"mealAllowanceAmount"})
           && entriesReadable("kasbon", {"amount"});
}

QJsonObject lineFor(const QJsonArray& lines, const QString& employeeId)
{
    // An empty id takes the first line; an empty array then gives an empty object.
    if (employeeId.isEmpty())
        return lines.isEmpty() ? QJsonObject() : lines.first().toObject();
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        if (text(line, "employeeId") == employeeId)
            return line;
    }
    // When no line has that employeeId, the result is an empty object, which callers treat as no
    // line.
    return {};
}

// ---- texts shared by several files ---------------------------------------------------

QString loadFailedText()
{
    return QStringLiteral("Gagal memuat gaji. Coba lagi.");
}

QString notFoundText()
{
    return QStringLiteral("Gaji tidak ditemukan.");
}

QString noPayText()
{
    return QStringLiteral("Belum ada gaji");
}

QString cancelLabel(bool sidebar)
{
    return sidebar ? QStringLiteral("Batalkan") : QStringLiteral("Batalkan gaji bulan ini");
}

// ---- attendance statuses in pay ------------------------------------------------------

QVariantList bonusStatusOptions()
{
    QVariantList options;
    // Each option is a {value, label} map, in bonusStatuses order.
    for (const QString& status : bonusStatuses())
        options << QVariantMap{{QStringLiteral("value"), status},
                               {QStringLiteral("label"), attendanceStatusLabel(status)}};
    return options;
}

QString attendanceStatusLabel(const QString& status)
{
    // The attendance labels, but a status they do not know stays readable
    // rather than turning into a refusal.
    const QString label = attendance::statusLabel(status);
    // When the attendance lookup answers "Ditolak" for anything but "rejected", the raw status is
    // returned instead.
    return label == u"Ditolak" && status != u"rejected" ? status : label;
}

QString dayStatusTone(const QString& status)
{
    // Empty and unknown statuses get the neutral tone.
    if (status == u"present")
        return QStringLiteral("success");
    if (status == u"late" || status == u"half_day")
        return QStringLiteral("warning");
    if (status == u"absent")
        return QStringLiteral("danger");
    return QStringLiteral("neutral");
}

QString dayStatusText(const QString& status)
{
    // An empty status gets its own text instead of going through the attendance labels.
    return status.isEmpty() ? QStringLiteral("Tidak absen") : attendanceStatusLabel(status);
}

// ---- day wages -------------------------------------------------------------------------

QList<QJsonObject> shownDays(const QJsonArray& days, bool editable)
{
    QList<QJsonObject> shown;
    for (const QJsonValue& value : days) {
        const QJsonObject day = value.toObject();
        // Editable views list every day; read-only views keep only days that have an attendance
        // status, a hand-set wage or a positive amount.
        if (editable || !text(day, "attendanceStatus").isEmpty()
            || day.value(QLatin1String("custom")).toBool() || amount(day, "amount") > 0)
            shown << day;
    }
    return shown;
}

DayChange dayChange(DayMode mode, const QJsonObject& day, const QString& employeeId,
                    const QString& amountText, const QString& note)
{
    DayChange change;
    const QString localDate = text(day, "localDate");
    // Without an employee or a local date the change is returned as first built, with no body to
    // send.
    if (employeeId.isEmpty() || localDate.isEmpty())
        return change;
    QJsonObject body{{QStringLiteral("employeeId"), employeeId}, {QStringLiteral("localDate"), localDate}};
    if (mode == DayMode::Auto) {
        // Back to the automatic wage only undoes a hand-set day.
        if (day.value(QLatin1String("custom")).toBool()) {
            change.kind = DayChangeKind::Clear;
            change.body = body;
        }
        // In Auto mode, a day that was never hand-set returns the change as first built, so
        // nothing is sent.
        return change;
    }
    const std::optional<Amount> value = money::parseRupiahInput(amountText, {std::nullopt, 0});
    // Text that does not parse also returns the change as first built; a parsed amount joins the
    // body with the trimmed note for a Save.
    if (!value)
        return change;
    body.insert(QStringLiteral("amount"), double(*value));
    body.insert(QStringLiteral("note"), note.trimmed());
    change.kind = DayChangeKind::Save;
    change.body = body;
    return change;
}

// ---- month bonuses --------------------------------------------------------------------

QString invalidBonusText()
{
    return QStringLiteral("Besar bonus tidak valid.");
}

AmountRequest monthBonusRequest(const QString& amountText, const QString& note)
{
    AmountRequest request;
    const std::optional<Amount> value = money::parseRupiahInput(amountText, {Amount(0), 0});
    // Unparsable text gives the invalid-bonus validation error and no body.
    if (!value) {
        request.error = validation(invalidBonusText());
        return request;
    }
    const QString trimmed = note.trimmed();
    // A blank note is sent as JSON null rather than as an empty string.
    request.body = {{QStringLiteral("amount"), double(*value)},
                    {QStringLiteral("note"), trimmed.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                               : QJsonValue(trimmed)}};
    return request;
}

// ---- the attendance-bonus rule ---------------------------------------------------------

BonusForm bonusFormFrom(const QJsonObject& rule)
{
    BonusForm form;
    // An empty rule leaves the form as it was constructed.
    if (rule.isEmpty())
        return form;
    form.enabled = rule.value(QLatin1String("enabled")).toBool();
    const Amount value = amount(rule, "amount");
    // A zero amount leaves the field blank rather than showing 0; the day fields are filled only
    // when they are JSON numbers.
    form.amountText = value > 0 ? money::groupDigits(value) : QString();
    if (const std::optional<int> days = count(rule, "minPresentDays"))
        form.minPresentText = QString::number(*days);
    if (const std::optional<int> days = count(rule, "absentLimit"))
        form.absentLimitText = QString::number(*days);
    form.presentStatuses = stringList(rule.value(QLatin1String("presentStatuses")));
    form.absentStatuses = stringList(rule.value(QLatin1String("absentStatuses")));
    return form;
}

void toggleStatus(BonusForm& form, StatusGroup group, const QString& status)
{
    // Example: with "late" among the present statuses, toggling it in the absent group adds it
    // there and removes it from present; toggling it again in absent only removes it.
    QStringList& mine = group == StatusGroup::Present ? form.presentStatuses : form.absentStatuses;
    QStringList& other = group == StatusGroup::Present ? form.absentStatuses : form.presentStatuses;
    if (mine.contains(status)) {
        mine.removeAll(status);
        return;
    }
    // A day is either present or absent, never both.
    mine << status;
    other.removeAll(status);
}

std::optional<int> parseDayCount(const QString& text, int lowerBound)
{
    // Accepts one or two digits after trimming, so " 7 " gives 7 while "031", "-1" and "7.5" are
    // refused; the value must then fall between lowerBound and 31.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const int value = trimmed.toInt();
    if (value < lowerBound || value > 31)
        return std::nullopt;
    return value;
}

AmountRequest ruleRequest(const BonusForm& form)
{
    AmountRequest request;
    const std::optional<Amount> value = money::parseRupiahInput(form.amountText, {Amount(0), 0});
    const std::optional<int> minPresent = parseDayCount(form.minPresentText, 0);
    const std::optional<int> absentLimit = parseDayCount(form.absentLimitText, 1);
    // Checks run in order: an unreadable field first, then an enabled rule with a zero amount,
    // then an empty present list, and only the first failure is reported. The minimum of present
    // days may be 0, but the absent limit must be at least 1.
    if (!value || !minPresent || !absentLimit) {
        request.error = validation(invalidBonusText());
        return request;
    }
    if (form.enabled && *value == 0) {
        request.error = validation(QStringLiteral("Isi besar bonus dulu."));
        return request;
    }
    if (form.presentStatuses.isEmpty()) {
        request.error = validation(QStringLiteral("Pilih minimal satu status masuk."));
        return request;
    }
    // The status lists go out in the form's current order.
    request.body = {
        {QStringLiteral("enabled"), form.enabled},
        {QStringLiteral("amount"), double(*value)},
        {QStringLiteral("minPresentDays"), *minPresent},
        {QStringLiteral("absentLimit"), *absentLimit},
        {QStringLiteral("presentStatuses"), QJsonArray::fromStringList(form.presentStatuses)},
        {QStringLiteral("absentStatuses"), QJsonArray::fromStringList(form.absentStatuses)},
    };
    return request;
}

QString employeeBonusText(const QJsonValue& value)
{
    // Anything but a JSON number, null included, shows as blank; the value is wrapped in a
    // one-field object so the reader's amount checks apply to it.
    if (!value.isDouble())
        return {};
    const std::optional<Amount> stored = RecordReader(QJsonObject{{QStringLiteral("a"), value}})
                                             .optionalAmount("a");
    return stored ? money::groupDigits(*stored) : QString();
}

AmountRequest employeeBonusRequest(const QString& text)
{
    AmountRequest request;
    if (text.trimmed().isEmpty()) {
        // Blank follows the rule's amount again.
        request.body = {{QStringLiteral("amount"), QJsonValue(QJsonValue::Null)}};
        return request;
    }
    const std::optional<Amount> value = money::parseRupiahInput(text, {std::nullopt, 0});
    // Unparsable text gives the invalid-bonus error; a parsed amount is sent as a number.
    if (!value) {
        request.error = validation(invalidBonusText());
        return request;
    }
    request.body = {{QStringLiteral("amount"), double(*value)}};
    return request;
}

// ---- pay settings ------------------------------------------------------------------------

bool mayChangeJobsSetting(const CurrentUser& user)
{
    // The jobs switch, the bonus link and the jobs-settings prefetch all depend on this one right.
    return may(user, "settings.manage");
}

bool showsStaffSchemes(const CurrentUser& user)
{
    // Module checks, not permissions, decide the staff list and the branches link.
    return permissions::hasModule(user, QStringLiteral("employees"));
}

bool showsBranchesLink(const CurrentUser& user)
{
    return permissions::hasModule(user, QStringLiteral("branches"));
}

QList<QJsonObject> payrollStaff(const QJsonArray& employees)
{
    QList<QJsonObject> staff;
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        const QJsonValue countsAsStaff = employee.value(QLatin1String("countsAsStaff"));
        // Only active employees count; a countsAsStaff field drops one only when it is explicitly
        // false, so a missing or non-bool value keeps them.
        if (text(employee, "status") == u"active" && !(countsAsStaff.isBool() && !countsAsStaff.toBool()))
            staff << employee;
    }
    return staff;
}

QString compensationTypeLabel(const QString& type)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("fixed"), QStringLiteral("Gaji harian")},
        {QStringLiteral("percentage"), QStringLiteral("Persentase")},
        {QStringLiteral("hybrid"), QStringLiteral("Campuran")},
    };
    // An unknown type is shown as its raw value.
    return labels.value(type, type);
}

QString schemeSummary(const QJsonValue& compensation)
{
    const QJsonObject scheme = compensation.toObject();
    // No scheme gives an empty summary, which the settings screen shows as "Belum diatur".
    if (scheme.isEmpty())
        return {};
    const QString type = text(scheme, "type");
    if (type == u"percentage") {
        const QJsonValue jobRates = scheme.value(QLatin1String("jobRates"));
        // jobRates may arrive as an object or an array, and its size counts the rate kinds;
        // anything else counts 0. With no rates, the share percent goes through dayNumber, so 12.5
        // reads "12,5%".
        const qsizetype rates = jobRates.isObject() ? jobRates.toObject().size() : jobRates.toArray().size();
        const QString detail = rates > 0 ? QString::number(rates) + QStringLiteral(" jenis")
                                         : dayNumber(number(scheme, "employeeSharePercent")) + u'%';
        return compensationTypeLabel(type) + QStringLiteral(" · ") + detail;
    }
    // Every other type, hybrid and unknown ones included, is summarized by its daily base salary.
    return compensationTypeLabel(type) + QStringLiteral(" · ")
           + money::formatRupiah(amount(scheme, "baseSalary")) + QStringLiteral("/hari");
}

} // namespace lumora::payroll
