/*
 * Holds the branch screen's rules with no state of their own. It turns stored branch and rule JSON
 * into text drafts, reads drafts back into the JSON the service takes, compares drafts, plans a
 * save, and builds list and detail texts. Drafts keep numbers and clocks as typed text; readBranch
 * and readRule parse and validate them. branchChanged and ruleChanged compare the parsed JSON,
 * with the rule put in a canonical order first. savePlan combines these into at most one branch
 * body and one rule body, or a single error.
 */
#include "features/organization/branch_rules.h"

#include "features/organization/employee_rules.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lumora::organization {

namespace {

QString text(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

QString numberText(const QJsonValue& value)
{
    // Only JSON numbers give text, using up to 12 significant digits, so a stored -6.2 shows as
    // "-6.2". Null or a missing value gives "".
    return value.isDouble() ? QString::number(value.toDouble(), 'g', 12) : QString();
}

QJsonValue nullWhenEmpty(const QString& value)
{
    // The value is trimmed first, so a field of only spaces is sent as JSON null.
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed);
}

std::optional<int> readDigits(const QString& typed, int min, int max)
{
    // Accepts only 1 to 6 plain digits after trimming: no sign, decimal point or grouping, so
    // "1.5", "-3" and "1.000" all fail. For example, "150" in the range 10..10000 gives 150, and
    // "5" fails.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,6}$"));
    const QString value = typed.trimmed();
    if (!digits.match(value).hasMatch())
        return std::nullopt;
    const int number = value.toInt();
    if (number < min || number > max)
        return std::nullopt;
    return number;
}

// A coordinate: empty is none; anything else a finite number within the
// limit, or a failure (the outer optional).
std::optional<std::optional<double>> readCoordinate(const QString& typed, double limit)
{
    const QString value = typed.trimmed();
    if (value.isEmpty())
        return std::optional<double>();
    bool ok = false;
    // Refuses non-numbers, non-finite results and values beyond plus or minus the limit. For
    // example, latitude "91" fails against limit 90.
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < -limit || number > limit)
        return std::nullopt;
    return std::optional<double>(number);
}

int minutesOf(const QString& clock)
{
    // Reads fixed positions of "HH:MM", so "08:59" gives 8*60+59 = 539. It expects clocks from
    // readClock or its fallback.
    return clock.left(2).toInt() * 60 + clock.mid(3, 2).toInt();
}

QString clockOf(int minutes)
{
    // The inverse of minutesOf, zero-padded: 540 gives "09:00".
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The rule value with days ascending and windows by start, then end: two
// rules that differ only in order mean the same.
QJsonObject canonicalRule(QJsonObject rule)
{
    QList<int> days;
    for (const QJsonValue& day : rule.value(QLatin1String("workingDays")).toArray())
        days << day.toInt();
    std::sort(days.begin(), days.end());
    QJsonArray sortedDays;
    for (int day : days)
        sortedDays.append(day);
    rule.insert(QStringLiteral("workingDays"), sortedDays);

    QList<QJsonObject> windows;
    for (const QJsonValue& window : rule.value(QLatin1String("windows")).toArray())
        windows << window.toObject();
    // Plain string order is correct here because readClock always returns two-digit "HH:MM". The
    // stable sort keeps windows with the same start and end in their order.
    std::stable_sort(windows.begin(), windows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QString as = text(a, "start");
        const QString bs = text(b, "start");
        return as != bs ? as < bs : text(a, "end") < text(b, "end");
    });
    QJsonArray sortedWindows;
    for (const QJsonObject& window : windows)
        sortedWindows.append(window);
    rule.insert(QStringLiteral("windows"), sortedWindows);
    return rule;
}

} // namespace

BranchDraft branchDraftFrom(const QJsonObject& branch)
{
    BranchDraft draft;
    draft.name = text(branch, "name");
    draft.code = text(branch, "code");
    draft.address = text(branch, "address");
    draft.phone = text(branch, "phone");
    // The zone passes through the same normalizeZone as typed input and readBranch, so both sides
    // of a comparison get the same treatment.
    draft.timezone = dates::normalizeZone(text(branch, "timezone"));
    draft.latitude = numberText(branch.value(QLatin1String("latitude")));
    draft.longitude = numberText(branch.value(QLatin1String("longitude")));
    // Missing or non-number metres become "", which readBranch rejects, so such a stored branch
    // always counts as changed.
    draft.geofence = numberText(branch.value(QLatin1String("geofenceRadiusM")));
    draft.accuracy = numberText(branch.value(QLatin1String("maxGpsAccuracyM")));
    return draft;
}

RuleDraft ruleDraftFrom(const QJsonObject& rule)
{
    RuleDraft draft;
    for (const QJsonValue& day : rule.value(QLatin1String("workingDays")).toArray())
        draft.workingDays << day.toInt();
    // Days are sorted so the working-days property and toggleDay see them ascending.
    std::sort(draft.workingDays.begin(), draft.workingDays.end());
    for (const QJsonValue& value : rule.value(QLatin1String("windows")).toArray()) {
        const QJsonObject window = value.toObject();
        draft.windows.append({text(window, "start"), text(window, "end"), text(window, "status"),
                              numberText(window.value(QLatin1String("score"))),
                              window.value(QLatin1String("mealEligible")).toBool()});
    }
    const QJsonValue meal = rule.value(QLatin1String("mealAllowanceAmount"));
    // A meal amount that is not a number counts as zero, and zero shows as an empty field rather
    // than "0".
    const Amount amount = meal.isDouble() ? Amount(meal.toDouble()) : 0;
    draft.mealAmount = amount == 0 ? QString() : money::groupDigits(amount);
    draft.selfieRequired = rule.value(QLatin1String("selfieRequired")).toBool();
    draft.workEnd = text(rule, "workEndTime");
    return draft;
}

QString coordinatesMessage()
{
    return QStringLiteral("Koordinat tidak valid.");
}

QString metresMessage()
{
    return QStringLiteral("Meter harus angka utuh.");
}

QString noDayMessage()
{
    return QStringLiteral("Pilih minimal satu hari kerja.");
}

QString mealMessage()
{
    return QStringLiteral("Uang makan harus angka tanpa sen.");
}

QString windowMessage()
{
    return QStringLiteral("Jam atau skor jendela tidak valid.");
}

std::optional<QString> readClock(const QString& text)
{
    // Anchored only at the start, so "08:59:00" reads as "08:59". One-digit hours such as "8:59"
    // fail, as do hours over 23 and minutes over 59.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2}):(\\d{2})"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch() || match.captured(1).toInt() > 23 || match.captured(2).toInt() > 59)
        return std::nullopt;
    return match.captured(0);
}

ReadResult readBranch(const BranchDraft& draft)
{
    ReadResult result;
    const auto latitude = readCoordinate(draft.latitude, 90);
    const auto longitude = readCoordinate(draft.longitude, 180);
    // Each coordinate must read, and the two must be both filled or both blank. Latitude "-6.2"
    // with a blank longitude fails; two blanks are sent as nulls.
    if (!latitude || !longitude || latitude->has_value() != longitude->has_value()) {
        result.error = ApiError::validation(coordinatesMessage());
        return result;
    }
    // Radius must be 10..10000 and accuracy 5..500, whole numbers only. An empty field fails.
    const std::optional<int> radius = readDigits(draft.geofence, 10, 10000);
    const std::optional<int> accuracy = readDigits(draft.accuracy, 5, 500);
    if (!radius || !accuracy) {
        result.error = ApiError::validation(metresMessage());
        return result;
    }
    // The name is trimmed but not checked here. Code, address and phone are sent as null when
    // blank.
    result.value = QJsonObject{
        {QStringLiteral("name"), draft.name.trimmed()},
        {QStringLiteral("code"), nullWhenEmpty(draft.code)},
        {QStringLiteral("address"), nullWhenEmpty(draft.address)},
        {QStringLiteral("phone"), nullWhenEmpty(draft.phone)},
        {QStringLiteral("timezone"), dates::normalizeZone(draft.timezone)},
        {QStringLiteral("latitude"), latitude->has_value() ? QJsonValue(**latitude) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("longitude"), longitude->has_value() ? QJsonValue(**longitude) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("geofenceRadiusM"), *radius},
        {QStringLiteral("maxGpsAccuracyM"), *accuracy},
    };
    return result;
}

ReadResult readRule(const RuleDraft& draft)
{
    ReadResult result;
    // Checks run in a fixed order and stop at the first failure: days, meal amount, each window,
    // then whether windows exist and whether the end time is blank or a valid clock.
    if (draft.workingDays.isEmpty()) {
        result.error = ApiError::validation(noDayMessage());
        return result;
    }
    const std::optional<Amount> meal = money::parseRupiahInput(draft.mealAmount, {Amount(0), 0});
    if (!meal) {
        result.error = ApiError::validation(mealMessage());
        return result;
    }
    QJsonArray windows;
    for (const WindowDraft& window : draft.windows) {
        const std::optional<QString> start = readClock(window.start);
        const std::optional<QString> end = readClock(window.end);
        // Each window needs readable start and end clocks and a score from 0 to 100. Its status is
        // sent as it stands.
        const std::optional<int> score = readDigits(window.score, 0, 100);
        if (!start || !end || !score) {
            result.error = ApiError::validation(windowMessage());
            return result;
        }
        windows.append(QJsonObject{{QStringLiteral("start"), *start},
                                   {QStringLiteral("end"), *end},
                                   {QStringLiteral("status"), window.status},
                                   {QStringLiteral("score"), *score},
                                   {QStringLiteral("mealEligible"), window.mealEligible}});
    }
    const std::optional<QString> workEnd = readClock(draft.workEnd);
    // An empty window list fails with the window message. A typed but unreadable work end fails,
    // while a blank one is sent as null.
    if (windows.isEmpty() || (!draft.workEnd.trimmed().isEmpty() && !workEnd)) {
        result.error = ApiError::validation(windowMessage());
        return result;
    }
    QJsonArray days;
    for (int day : draft.workingDays)
        days.append(day);
    result.value = QJsonObject{
        {QStringLiteral("workingDays"), days},
        {QStringLiteral("selfieRequired"), draft.selfieRequired},
        {QStringLiteral("clockOutRequired"), true},
        {QStringLiteral("mealAllowanceAmount"), double(*meal)},
        {QStringLiteral("workEndTime"), workEnd ? QJsonValue(*workEnd) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("windows"), windows},
    };
    return result;
}

bool branchChanged(const BranchDraft& draft, const BranchDraft& stored)
{
    const ReadResult a = readBranch(draft);
    const ReadResult b = readBranch(stored);
    // A draft that fails to read counts as changed, so save stays enabled and savePlan can report
    // the error. A stored branch that fails to read counts as changed too.
    return a.error || b.error || a.value != b.value;
}

bool ruleChanged(const RuleDraft& draft, const RuleDraft& stored)
{
    const ReadResult a = readRule(draft);
    const ReadResult b = readRule(stored);
    // Because of the canonical order, reordering days or windows alone is not a change.
    return a.error || b.error || canonicalRule(a.value) != canonicalRule(b.value);
}

WindowDraft newWindow(const QList<WindowDraft>& windows)
{
    // The first window defaults to 06:00–08:59, present, score 100, with the meal allowance.
    if (windows.isEmpty())
        return {QStringLiteral("06:00"), QStringLiteral("08:59"), QStringLiteral("present"),
                QStringLiteral("100"), true};
    const std::optional<QString> lastEnd = readClock(windows.last().end);
    // Each later window starts one minute after the last end, or at 12:01 when that end is
    // unreadable, and lasts an hour, capped to stay within the day. After "08:59" comes
    // 09:00–09:59; after "23:30" comes 23:31–23:59; after "23:59" comes 23:58–23:59.
    const int start = std::min(minutesOf(lastEnd.value_or(QStringLiteral("12:00"))) + 1, 23 * 60 + 58);
    const int end = std::min(start + 59, 23 * 60 + 59);
    return {clockOf(start), clockOf(end), QStringLiteral("half_day"), QStringLiteral("50"), false};
}

QList<int> toggleDay(const QList<int>& days, int day)
{
    QList<int> next = days;
    // removeAll also drops duplicates. A day outside 0..6 that is not already present is ignored.
    // The result is always ascending.
    if (next.contains(day))
        next.removeAll(day);
    else if (day >= 0 && day <= 6)
        next.append(day);
    std::sort(next.begin(), next.end());
    return next;
}

SavePlan savePlan(const BranchDraft& branch, const BranchDraft& storedBranch, bool mayEditBranch,
                  const std::optional<RuleDraft>& rule, const std::optional<RuleDraft>& storedRule,
                  bool mayEditRule)
{
    SavePlan plan;
    // Each part is planned only when the user may edit it and it changed. An error in the branch
    // part returns before the rule is read.
    if (mayEditBranch && branchChanged(branch, storedBranch)) {
        ReadResult read = readBranch(branch);
        if (read.error) {
            plan.error = read.error;
            return plan;
        }
        plan.branch = read.value;
    }
    // The rule part also needs both rule drafts to be present.
    if (mayEditRule && rule && storedRule && ruleChanged(*rule, *storedRule)) {
        ReadResult read = readRule(*rule);
        if (read.error) {
            plan.error = read.error;
            // A rule error discards the branch body that was already read, so a failing plan sends
            // nothing.
            plan.branch.reset();
            return plan;
        }
        plan.rule = read.value;
    }
    return plan;
}

// ---- texts and rows -----------------------------------------------------------

QString dayLabel(int day)
{
    static const char* const labels[] = {"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};
    // Indexed by day 0..6, with 0 first; any other value gives an empty label.
    return day >= 0 && day <= 6 ? QString::fromLatin1(labels[day]) : QString();
}

QString windowStatusLabel(const QString& status)
{
    if (status == u"present")
        return QStringLiteral("Hadir");
    if (status == u"late")
        return QStringLiteral("Telat");
    // Any status other than "present" or "late", including unknown ones, shows as half day and
    // takes the neutral tone below.
    return QStringLiteral("Setengah hari");
}

QString windowStatusTone(const QString& status)
{
    if (status == u"present")
        return QStringLiteral("success");
    if (status == u"late")
        return QStringLiteral("warning");
    return QStringLiteral("neutral");
}

QVariantList windowStatusOptions()
{
    QVariantList options;
    // The three options come in this fixed order.
    for (const char* status : {"present", "late", "half_day"}) {
        const QString value = QString::fromLatin1(status);
        options << QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), windowStatusLabel(value)}};
    }
    return options;
}

QVariantList windowRows(const QList<WindowDraft>& windows)
{
    QVariantList rows;
    for (const WindowDraft& window : windows) {
        // A window 06:00–08:59 with status present and score "100" gives the title "06:00 – 08:59"
        // and the pill "Hadir · 100".
        rows << QVariantMap{{QStringLiteral("start"), window.start},
                            {QStringLiteral("end"), window.end},
                            {QStringLiteral("title"), window.start + QStringLiteral(" – ") + window.end},
                            {QStringLiteral("pill"), windowStatusLabel(window.status) + QStringLiteral(" · ") + window.score.trimmed()},
                            {QStringLiteral("tone"), windowStatusTone(window.status)}};
    }
    return rows;
}

bool hasPin(const QJsonObject& branch)
{
    // Both coordinates must be JSON numbers; if either is null, there is no pin.
    return branch.value(QLatin1String("latitude")).isDouble() && branch.value(QLatin1String("longitude")).isDouble();
}

QHash<QString, int> employeeCountsByBranch(const QJsonArray& employees)
{
    QHash<QString, int> counts;
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        const QString branchId = employee.value(QLatin1String("branch")).toObject().value(QLatin1String("id")).toString();
        // An employee is counted only when active, counted as staff, and carrying a nested branch
        // id; all others are skipped.
        if (isActive(employee) && countsAsStaff(employee) && !branchId.isEmpty())
            ++counts[branchId];
    }
    return counts;
}

QString pinMissingText()
{
    return QStringLiteral("Pin lokasi kosong");
}

QString pinWarningText()
{
    return QStringLiteral("Pin lokasi masih kosong. Absen GPS ditolak sampai diisi.");
}

QString narrowSubtitle(const QJsonObject& branch, std::optional<int> employeeCount)
{
    // An active branch without a pin shows only the pin text. An archived branch without a pin
    // gets the normal line.
    if (branch.value(QLatin1String("isActive")).toBool() && !hasPin(branch))
        return pinMissingText();
    // The parts are the zone abbreviation, the employee count when known, then the radius, joined
    // by " · ". With 12 employees and radius 150, the line ends "12 karyawan · 150 m"; a missing
    // radius shows "0 m".
    QStringList parts{dates::zoneAbbreviation(text(branch, "timezone"))};
    if (employeeCount)
        parts << QString::number(*employeeCount) + QStringLiteral(" karyawan");
    parts << QString::number(branch.value(QLatin1String("geofenceRadiusM")).toInt()) + QStringLiteral(" m");
    return parts.join(QStringLiteral(" · "));
}

QString wideSubtitle(const QJsonObject& branch, std::optional<int> employeeCount)
{
    if (branch.value(QLatin1String("isActive")).toBool() && !hasPin(branch))
        return pinMissingText();
    QStringList parts;
    if (employeeCount)
        parts << QString::number(*employeeCount) + QStringLiteral(" karyawan");
    // The wide form shows the full timezone text instead of its abbreviation, and no radius.
    parts << text(branch, "timezone");
    return parts.join(QStringLiteral(" · "));
}

QString activeLine(int active, int limit)
{
    // For example, 2 active branches with a limit of 3 give "Cabang aktif 2/3".
    return QStringLiteral("Cabang aktif %1/%2").arg(active).arg(limit);
}

int activeCount(const QJsonArray& branches)
{
    return int(std::count_if(branches.begin(), branches.end(), [](const QJsonValue& value) {
        return value.toObject().value(QLatin1String("isActive")).toBool();
    }));
}

int branchLimit(const QJsonObject& listAnswer)
{
    const QJsonValue limit = listAnswer.value(QLatin1String("branchLimit"));
    // A missing or non-number limit counts as 1.
    return limit.isDouble() ? limit.toInt() : 1;
}

QString firstBranchId(const QJsonArray& branches)
{
    // Prefers the first active branch, then the first listed branch; an empty list gives an empty
    // id.
    for (const QJsonValue& value : branches) {
        if (value.toObject().value(QLatin1String("isActive")).toBool())
            return text(value.toObject(), "id");
    }
    return branches.isEmpty() ? QString() : text(branches.first().toObject(), "id");
}

bool branchNameReady(const QString& name)
{
    // Needs at least two characters after trimming, so "  a " fails.
    return name.trimmed().size() >= 2;
}

bool organizationNameReady(const QString& typed, const QString& current)
{
    // The trimmed input must also differ from current, which is compared as given.
    return typed.trimmed().size() >= 2 && typed.trimmed() != current;
}

QString branchLoadFailedText()
{
    return QStringLiteral("Gagal memuat cabang. Coba lagi.");
}

QString branchNotFoundText()
{
    return QStringLiteral("Cabang tidak ditemukan.");
}

QString previewFailedText()
{
    return QStringLiteral("Gagal memuat tinjauan absensi. Coba lagi.");
}

} // namespace lumora::organization
