/*
 * Holds the stateless rules behind the team list, the employee detail and the employee form. They
 * read employee JSON, sort today's attendance into team statuses and filter chips, label pay
 * schemes and their history, and decide which actions a user may take. The form path starts with
 * readPay, which checks the typed pay and yields one PayRead. createBody and changeBody both put
 * that PayRead into compensationBody, and changeBody also compares it with the stored scheme
 * through schemeDiffers. Missing JSON values fall back to empty strings or zero.
 */
#include "features/organization/employee_rules.h"

#include "core/permissions.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QRegularExpression>
#include <QSet>

namespace lumora::organization {

namespace {

namespace perm = lumora::permissions;

QString text(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// Reads object[name].id; a missing or non-object entry gives an empty string.
QString nestedId(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toObject().value(QLatin1String("id")).toString();
}

// Trims the text and turns a blank value into JSON null, so a cleared field is sent as null rather
// than as an empty string.
QJsonValue nullWhenEmpty(const QString& value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed);
}

bool isIsoDate(const QString& value)
{
    // Checks only the YYYY-MM-DD shape, not whether the month or day exists.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return pattern.match(value).hasMatch();
}

// A share typed as a whole number 0..100: no sign, no percent, no decimals.
std::optional<int> readPercent(const QString& typed)
{
    // Accepts one to three digits only, so "+5", "5%", "5.5" and "" all fail. Values from 101 to
    // 999 match the pattern and are then rejected by the range check.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
    const QString value = typed.trimmed();
    if (!digits.match(value).hasMatch())
        return std::nullopt;
    const int percent = value.toInt();
    if (percent > 100)
        return std::nullopt;
    return percent;
}

Amount amountOf(const QJsonValue& value)
{
    // Missing or non-numeric values count as zero.
    return value.isDouble() ? Amount(value.toDouble()) : 0;
}

QString groupedOrEmpty(const QJsonValue& value)
{
    // Non-numbers give an empty string, so the form field starts blank instead of showing 0.
    if (!value.isDouble())
        return {};
    return money::groupDigits(amountOf(value));
}

// The pay a draft describes, as the service stores it, for comparing with
// the stored scheme.
bool schemeDiffers(const QJsonObject& stored, const QString& type, const PayRead& pay,
                   const QString& effectiveFrom)
{
    // Type, base, company share and start date are compared first; any difference means the scheme
    // has to be sent.
    if (text(stored, "type") != type || amountOf(stored.value(QLatin1String("baseSalary"))) != pay.baseSalary
        || stored.value(QLatin1String("companySharePercent")).toInt() != pay.companySharePercent
        || text(stored, "effectiveFrom") != effectiveFrom)
        return true;
    // Fixed schemes never put job rates in the body, so their rates are not compared.
    if (type == u"fixed")
        return false;
    const QJsonArray storedRates = stored.value(QLatin1String("jobRates")).toArray();
    if (storedRates.size() != pay.jobRates.size())
        return true;
    // Rates are compared pairwise by position, so the same rates in a new order count as a change.
    for (int i = 0; i < storedRates.size(); ++i) {
        const QJsonObject a = storedRates.at(i).toObject();
        const QJsonObject b = pay.jobRates.at(i).toObject();
        if (text(a, "name") != text(b, "name")
            || a.value(QLatin1String("companySharePercent")).toInt()
                   != b.value(QLatin1String("companySharePercent")).toInt())
            return true;
    }
    return false;
}

// withEmptyDate puts effectiveFrom in the body even when it is blank. createBody passes false,
// which leaves out a blank date, and changeBody passes true.
QJsonObject compensationBody(const EmployeeDraft& draft, const PayRead& pay, bool withEmptyDate)
{
    QJsonObject body{{QStringLiteral("type"), draft.compType},
                     {QStringLiteral("baseSalary"), double(pay.baseSalary)},
                     {QStringLiteral("companySharePercent"), pay.companySharePercent}};
    const QString from = draft.effectiveFrom.trimmed();
    if (!from.isEmpty() || withEmptyDate)
        body.insert(QStringLiteral("effectiveFrom"), from);
    // Job rates are added only for non-fixed schemes that have at least one rate.
    if (draft.compType != u"fixed" && !pay.jobRates.isEmpty())
        body.insert(QStringLiteral("jobRates"), pay.jobRates);
    return body;
}

} // namespace

// ---- the team ---------------------------------------------------------------

bool attendanceRequired(const QJsonObject& employee)
{
    const QJsonValue value = employee.value(QLatin1String("attendanceRequired"));
    // Only an explicit false turns attendance off; a missing or non-bool value means it is
    // required.
    return !(value.isBool() && !value.toBool());
}

bool countsAsStaff(const QJsonObject& employee)
{
    const QJsonValue value = employee.value(QLatin1String("countsAsStaff"));
    // Uses the same rule as attendanceRequired: only an explicit false excludes the employee from
    // staff.
    return !(value.isBool() && !value.toBool());
}

bool isActive(const QJsonObject& employee)
{
    return text(employee, "status") == u"active";
}

QString teamStatusKey(TeamStatus status)
{
    switch (status) {
    case TeamStatus::Present:
        return QStringLiteral("present");
    case TeamStatus::Late:
        return QStringLiteral("late");
    case TeamStatus::Other:
        return QStringLiteral("other");
    case TeamStatus::NotYet:
        return QStringLiteral("not_yet");
    case TeamStatus::Exempt:
        return QStringLiteral("exempt");
    }
    return {};
}

TeamStatus teamStatusOf(const QJsonObject& employee, const QJsonObject& record)
{
    // With no record, the status is NotYet when attendance is required and Exempt otherwise.
    if (record.isEmpty())
        return attendanceRequired(employee) ? TeamStatus::NotYet : TeamStatus::Exempt;
    const QString status = text(record, "status");
    // half_day counts as present; any status other than present, half_day or late becomes Other.
    if (status == u"present" || status == u"half_day")
        return TeamStatus::Present;
    if (status == u"late")
        return TeamStatus::Late;
    return TeamStatus::Other;
}

QList<TeamEntry> teamEntries(const QJsonArray& employees, const QJsonArray& todayRecords)
{
    // Keeps only the first record per employee, in the order of todayRecords; records without an
    // employeeId are dropped.
    QHash<QString, QJsonObject> firstRecord;
    for (const QJsonValue& value : todayRecords) {
        const QJsonObject record = value.toObject();
        const QString employeeId = text(record, "employeeId");
        if (!employeeId.isEmpty() && !firstRecord.contains(employeeId))
            firstRecord.insert(employeeId, record);
    }
    QList<TeamEntry> entries;
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        // Inactive employees, and those with countsAsStaff explicitly false, get no entry.
        if (!isActive(employee) || !countsAsStaff(employee))
            continue;
        const QJsonObject record = firstRecord.value(text(employee, "id"));
        entries.append({employee, record, teamStatusOf(employee, record)});
    }
    return entries;
}

TeamCounts teamCounts(const QJsonArray& employees, const QList<TeamEntry>& entries)
{
    TeamCounts counts;
    // all counts every employee in the answer, including the inactive and non-staff ones that
    // teamEntries leaves out. The other counts come from entries only.
    counts.all = int(employees.size());
    for (const TeamEntry& entry : entries) {
        // Each comparison adds 0 or 1.
        counts.present += entry.status == TeamStatus::Present;
        counts.late += entry.status == TeamStatus::Late;
        counts.notYet += entry.status == TeamStatus::NotYet;
    }
    return counts;
}

QVariantList teamFilterChips(bool supervisor, bool withAttendance, bool withReview,
                             const TeamCounts& counts, int reviewCount)
{
    // No chips at all when neither attendance nor review applies.
    if (!withAttendance && !withReview)
        return {};
    auto chip = [](const char* value, const char* label, int count) {
        QVariantMap map{{QStringLiteral("value"), QString::fromLatin1(value)},
                        {QStringLiteral("label"), QString::fromUtf8(label)}};
        // A negative count leaves the count key out of the chip.
        if (count >= 0)
            map.insert(QStringLiteral("count"), count);
        return QVariant(map);
    };
    QVariantList chips{chip("all", "Semua", counts.all)};
    // Supervisors get all, then review, then late. Everyone else gets all, present, late and
    // not_yet, followed by review, each only when its feature applies.
    if (supervisor) {
        if (withReview)
            chips << chip("review", "Perlu dicek", reviewCount);
        if (withAttendance)
            chips << chip("late", "Telat", counts.late);
        return chips;
    }
    if (withAttendance) {
        chips << chip("present", "Hadir", counts.present) << chip("late", "Telat", counts.late)
              << chip("not_yet", "Belum", counts.notYet);
    }
    if (withReview)
        chips << chip("review", "Perlu dicek", reviewCount);
    return chips;
}

bool teamSearchMatches(const QJsonObject& employee, const QString& search)
{
    const QString needle = search.trimmed();
    // A blank search matches everyone. Otherwise the match is a case-insensitive substring of the
    // display name or the employee code.
    if (needle.isEmpty())
        return true;
    return text(employee, "displayName").contains(needle, Qt::CaseInsensitive)
           || text(employee, "employeeCode").contains(needle, Qt::CaseInsensitive);
}

QString teamEmptyText(const QString& search)
{
    return search.trimmed().isEmpty() ? noEmployeesText() : QStringLiteral("Tidak ada yang cocok.");
}

QString statusLabelOf(const QJsonObject& employee)
{
    return isActive(employee) ? QStringLiteral("Aktif") : QStringLiteral("Nonaktif");
}

QVariantMap statusWithoutRecord(const QJsonObject& employee, const TeamEntry* entry)
{
    // Only Exempt and NotYet entries get attendance labels. A null entry, or any other status,
    // falls back to the active or inactive label and tone.
    if (entry && entry->status == TeamStatus::Exempt)
        return {{QStringLiteral("label"), QStringLiteral("Tidak wajib absen")},
                {QStringLiteral("tone"), QStringLiteral("neutral")}};
    if (entry && entry->status == TeamStatus::NotYet)
        return {{QStringLiteral("label"), QStringLiteral("Belum")},
                {QStringLiteral("tone"), QStringLiteral("neutral")}};
    return {{QStringLiteral("label"), statusLabelOf(employee)},
            {QStringLiteral("tone"), isActive(employee) ? QStringLiteral("success") : QStringLiteral("neutral")}};
}

// ---- the pay scheme ---------------------------------------------------------

QString compensationTypeLabel(const QString& type)
{
    // Any type other than fixed or percentage, including an empty one, is labelled "Campuran".
    if (type == u"fixed")
        return QStringLiteral("Gaji harian");
    if (type == u"percentage")
        return QStringLiteral("Persentase");
    return QStringLiteral("Campuran");
}

QString perDay(Amount amount)
{
    return money::formatRupiah(amount) + QStringLiteral("/hari");
}

QString schemeSummary(const QJsonObject& scheme)
{
    const QString type = text(scheme, "type");
    const QString base = perDay(amountOf(scheme.value(QLatin1String("baseSalary"))));
    const QString share =
        QString::number(scheme.value(QLatin1String("employeeSharePercent")).toInt()) + u'%';
    // For example, a hybrid scheme with an employee share of 40 gives the per-day base, then " +
    // ", then "40%".
    if (type == u"fixed")
        return base;
    if (type == u"percentage")
        return share;
    return base + QStringLiteral(" + ") + share;
}

QList<SchemePhase> schemePhases(const QJsonArray& history, const QString& today)
{
    QList<SchemePhase> phases;
    bool currentFound = false;
    // A row starting after today is Upcoming. The first remaining row whose end is empty or not
    // before today is Current, and every later match is Closed. Dates compare as strings, which
    // orders correctly for the YYYY-MM-DD form.
    for (const QJsonValue& value : history) {
        const QJsonObject row = value.toObject();
        const QString until = text(row, "effectiveUntil");
        if (text(row, "effectiveFrom") > today) {
            phases << SchemePhase::Upcoming;
        } else if (!currentFound && (until.isEmpty() || until >= today)) {
            currentFound = true;
            phases << SchemePhase::Current;
        } else {
            phases << SchemePhase::Closed;
        }
    }
    return phases;
}

bool hasUpcomingScheme(const QJsonArray& history, const QString& today)
{
    for (const QJsonValue& value : history) {
        const QJsonObject row = value.toObject();
        // Upcoming here means a row with no end date that starts after today.
        if (text(row, "effectiveUntil").isEmpty() && text(row, "effectiveFrom") > today)
            return true;
    }
    return false;
}

QVariantList historyRows(const QJsonArray& history, const QString& today)
{
    const QList<SchemePhase> phases = schemePhases(history, today);
    QVariantList rows;
    for (int i = 0; i < history.size(); ++i) {
        const QJsonObject row = history.at(i).toObject();
        const QString type = text(row, "type");
        const QString share =
            QString::number(row.value(QLatin1String("employeeSharePercent")).toInt()) + u'%';
        const QString from = text(row, "effectiveFrom");
        const QString until = text(row, "effectiveUntil");
        // An open-ended row reads "<from> – sekarang".
        const QString period = dates::formatDate(from) + QStringLiteral(" – ")
                               + (until.isEmpty() ? QStringLiteral("sekarang") : dates::formatDate(until));
        QString pill;
        QString tone;
        QString phase;
        // Closed rows get no pill and no tone, so sheetPill falls back to "Selesai" for them.
        switch (phases.at(i)) {
        case SchemePhase::Upcoming:
            pill = QStringLiteral("Akan datang");
            tone = QStringLiteral("primary");
            phase = QStringLiteral("upcoming");
            break;
        case SchemePhase::Current:
            pill = QStringLiteral("Berlaku");
            tone = QStringLiteral("success");
            phase = QStringLiteral("current");
            break;
        case SchemePhase::Closed:
            phase = QStringLiteral("closed");
            break;
        }
        const QString typeLabel = compensationTypeLabel(type);
        rows << QVariantMap{
            {QStringLiteral("id"), text(row, "id")},
            {QStringLiteral("type"), type == u"fixed" ? typeLabel : QString(typeLabel + QStringLiteral(" · ") + share)},
            {QStringLiteral("base"), type == u"percentage"
                                         ? QStringLiteral("—")
                                         : money::formatRupiah(amountOf(row.value(QLatin1String("baseSalary"))))},
            {QStringLiteral("period"), period},
            {QStringLiteral("pill"), pill},
            {QStringLiteral("pillTone"), tone},
            {QStringLiteral("sheetPill"), pill.isEmpty() ? QStringLiteral("Selesai") : pill},
            {QStringLiteral("summary"), schemeSummary(row)},
            {QStringLiteral("subtitle"), typeLabel + QStringLiteral(" · ")
                                             + (until.isEmpty() ? QStringLiteral("Sejak ") + dates::formatDate(from)
                                                                : period)},
            {QStringLiteral("phase"), phase}};
    }
    return rows;
}

QVariantList jobRateRows(const QJsonObject& scheme)
{
    const QJsonArray rates = scheme.value(QLatin1String("jobRates")).toArray();
    // A scheme without job rates gives no rows at all, not even the "Umum" row.
    if (rates.isEmpty())
        return {};
    auto row = [](const QString& name, int share) {
        return QVariant(QVariantMap{{QStringLiteral("name"), name},
                                    {QStringLiteral("share"), QString::number(share) + u'%'}});
    };
    // The scheme's own employee share leads as the "Umum" row, followed by each named rate with
    // its employee share.
    QVariantList rows{row(QStringLiteral("Umum"), scheme.value(QLatin1String("employeeSharePercent")).toInt())};
    for (const QJsonValue& value : rates) {
        const QJsonObject rate = value.toObject();
        rows << row(text(rate, "name"), rate.value(QLatin1String("employeeSharePercent")).toInt());
    }
    return rows;
}

// ---- the form ---------------------------------------------------------------

EmployeeDraft freshDraft(const QString& today)
{
    // Both the hire date and the effective date start at today.
    EmployeeDraft draft;
    draft.hiredOn = today;
    draft.effectiveFrom = today;
    return draft;
}

EmployeeDraft draftFromEmployee(const QJsonObject& employee, const QString& today)
{
    EmployeeDraft draft;
    draft.displayName = text(employee, "displayName");
    draft.email = text(employee, "email");
    draft.phone = text(employee, "phone");
    draft.employeeCode = text(employee, "employeeCode");
    draft.branchId = nestedId(employee, "branch");
    draft.roleId = nestedId(employee, "role");
    draft.hiredOn = text(employee, "hiredOn");
    draft.notes = text(employee, "notes");
    draft.attendanceRequired = attendanceRequired(employee);
    draft.mealAllowance = groupedOrEmpty(employee.value(QLatin1String("mealAllowanceAmount")));
    const QJsonObject scheme = employee.value(QLatin1String("compensation")).toObject();
    // Without a stored scheme the pay fields keep their draft defaults, and only effectiveFrom is
    // set, to today.
    if (scheme.isEmpty()) {
        draft.effectiveFrom = today;
        return draft;
    }
    draft.compType = text(scheme, "type");
    // Unknown or empty types are read as fixed.
    if (draft.compType != u"percentage" && draft.compType != u"hybrid")
        draft.compType = QStringLiteral("fixed");
    const Amount base = amountOf(scheme.value(QLatin1String("baseSalary")));
    // A zero base leaves the salary field blank rather than showing 0.
    draft.salary = base == 0 ? QString() : money::groupDigits(base);
    // The share is filled in only for non-fixed types.
    if (draft.compType != u"fixed")
        draft.share = QString::number(scheme.value(QLatin1String("employeeSharePercent")).toInt());
    for (const QJsonValue& value : scheme.value(QLatin1String("jobRates")).toArray()) {
        const QJsonObject rate = value.toObject();
        draft.jobRates.append({text(rate, "id"), text(rate, "name"),
                               QString::number(rate.value(QLatin1String("employeeSharePercent")).toInt())});
    }
    draft.effectiveFrom = text(scheme, "effectiveFrom");
    if (draft.effectiveFrom.isEmpty())
        draft.effectiveFrom = today;
    return draft;
}

QString defaultRoleId(const QJsonArray& roles)
{
    // Prefers the assignable role with slug mechanic, then the first assignable role; gives an
    // empty id when none is assignable.
    QString first;
    for (const QJsonValue& value : roles) {
        const QJsonObject role = value.toObject();
        if (!role.value(QLatin1String("assignable")).toBool())
            continue;
        if (text(role, "slug") == u"mechanic")
            return text(role, "id");
        if (first.isEmpty())
            first = text(role, "id");
    }
    return first;
}

QString defaultBranchId(const QJsonArray& branches)
{
    // Picks the first active branch, otherwise the first branch, otherwise an empty id.
    for (const QJsonValue& value : branches) {
        if (value.toObject().value(QLatin1String("isActive")).toBool())
            return text(value.toObject(), "id");
    }
    return branches.isEmpty() ? QString() : text(branches.first().toObject(), "id");
}

QVariantList roleChoices(const QJsonArray& roles, const QString& currentRoleId)
{
    QVariantList choices;
    for (const QJsonValue& value : roles) {
        const QJsonObject role = value.toObject();
        const QString id = text(role, "id");
        // A non-assignable role is still listed when it is the current one, so an edit still shows
        // the employee's present role.
        if (role.value(QLatin1String("assignable")).toBool() || (!id.isEmpty() && id == currentRoleId))
            choices << QVariantMap{{QStringLiteral("value"), id}, {QStringLiteral("label"), text(role, "name")}};
    }
    return choices;
}

QVariantList branchChoices(const QJsonArray& branches)
{
    QVariantList choices;
    for (const QJsonValue& value : branches) {
        const QJsonObject branch = value.toObject();
        choices << QVariantMap{{QStringLiteral("value"), text(branch, "id")},
                               {QStringLiteral("label"), text(branch, "name")}};
    }
    return choices;
}

bool isAssignableRole(const QJsonArray& roles, const QString& roleId)
{
    for (const QJsonValue& value : roles) {
        const QJsonObject role = value.toObject();
        if (text(role, "id") == roleId)
            return role.value(QLatin1String("assignable")).toBool();
    }
    // An id that is not found counts as not assignable.
    return false;
}

QString reservedRateMessage()
{
    return QStringLiteral("Nama \"Umum\" sudah dipakai untuk persen dasar.");
}

QString invalidRatesMessage()
{
    return QStringLiteral("Jenis persenan tidak valid. Nama unik, persen 0–100, maksimal 5.");
}

QString invalidDateMessage()
{
    return QStringLiteral("Tanggal berlaku tidak valid.");
}

QString editFailedText()
{
    return QStringLiteral("Gagal menyimpan karyawan.");
}

PayResult readPay(const EmployeeDraft& draft)
{
    PayResult result;
    const bool fixed = draft.compType == u"fixed";
    // Percentage schemes skip the salary and use 0. Fixed schemes skip the share and use 100,
    // which gives a company share of 0.
    std::optional<Amount> base = Amount(0);
    if (draft.compType != u"percentage")
        base = money::parseRupiahInput(draft.salary, {std::nullopt, 0});
    std::optional<int> share = 100;
    if (!fixed)
        share = readPercent(draft.share);
    if (!base || !share) {
        // When both the salary and the share fail on a non-fixed scheme, the share message is the
        // one shown.
        result.error = ApiError::validation(!fixed && !share ? QStringLiteral("Bagian karyawan 0–100.")
                                                             : QStringLiteral("Gaji harian harus angka tanpa sen."));
        return result;
    }
    result.pay.baseSalary = *base;
    // The draft holds the employee's share, while the body carries the company's share: a typed 40
    // becomes companySharePercent 60.
    result.pay.companySharePercent = fixed ? 0 : 100 - *share;
    if (fixed)
        return result;

    if (draft.jobRates.size() > kMaxJobRates) {
        result.error = ApiError::validation(invalidRatesMessage());
        return result;
    }
    QSet<QString> seen;
    for (const JobRateDraft& rate : draft.jobRates) {
        const QString name = rate.name.trimmed();
        const QString folded = name.toCaseFolded();
        // "Umum" is compared case-folded, so "UMUM" is rejected too. It is checked first so it
        // gets its own message.
        if (folded == u"umum") {
            result.error = ApiError::validation(reservedRateMessage());
            return result;
        }
        const std::optional<int> percent = readPercent(rate.percent);
        // Each name must be 1 to 40 characters after trimming and unique ignoring case, and each
        // percent must read as 0 to 100.
        if (name.isEmpty() || name.size() > 40 || seen.contains(folded) || !percent) {
            result.error = ApiError::validation(invalidRatesMessage());
            return result;
        }
        seen.insert(folded);
        result.pay.jobRates.append(QJsonObject{{QStringLiteral("name"), name},
                                               {QStringLiteral("companySharePercent"), 100 - *percent}});
    }
    return result;
}

std::optional<Amount> readMealAllowance(const QString& text)
{
    // Blank text means no allowance, so the body leaves it out (create) or clears it (change).
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return money::parseRupiahInput(text, {std::nullopt, 0});
}

BodyResult createBody(const EmployeeDraft& draft)
{
    BodyResult result;
    const PayResult pay = readPay(draft);
    if (pay.error) {
        result.error = pay.error;
        return result;
    }
    const QString from = draft.effectiveFrom.trimmed();
    // A blank start date passes here and is then left out of the body; a non-blank one must have
    // the YYYY-MM-DD shape.
    if (!from.isEmpty() && !isIsoDate(from)) {
        result.error = ApiError::validation(invalidDateMessage());
        return result;
    }
    QJsonObject& body = result.body;
    body.insert(QStringLiteral("displayName"), draft.displayName.trimmed());
    const std::pair<const char*, QString> leftOutWhenEmpty[] = {{"phone", draft.phone},
                                                        {"employeeCode", draft.employeeCode},
                                                        {"roleId", draft.roleId},
                                                        {"branchId", draft.branchId}};
    // These fields are trimmed and sent only when they are not blank.
    for (const auto& [name, value] : leftOutWhenEmpty) {
        if (!value.trimmed().isEmpty())
            body.insert(QLatin1String(name), value.trimmed());
    }
    // A hire date not shaped YYYY-MM-DD is left out instead of failing the save.
    if (isIsoDate(draft.hiredOn.trimmed()))
        body.insert(QStringLiteral("hiredOn"), draft.hiredOn.trimmed());
    // attendanceRequired is sent only when it is false.
    if (!draft.attendanceRequired)
        body.insert(QStringLiteral("attendanceRequired"), false);
    if (const std::optional<Amount> meal = readMealAllowance(draft.mealAllowance))
        body.insert(QStringLiteral("mealAllowanceAmount"), double(*meal));
    body.insert(QStringLiteral("compensation"), compensationBody(draft, pay.pay, false));
    return result;
}

BodyResult changeBody(const EmployeeDraft& draft, const QJsonObject& employee,
                      const QJsonArray& roles, const QJsonArray& branches)
{
    BodyResult result;
    // Without the stored employee there is nothing to compare the draft with, so the save stops
    // with the edit-failed text.
    if (employee.isEmpty()) {
        result.error = ApiError::validation(editFailedText());
        return result;
    }
    const PayResult pay = readPay(draft);
    if (pay.error) {
        result.error = pay.error;
        return result;
    }
    const QJsonObject stored = employee.value(QLatin1String("compensation")).toObject();
    // The scheme is sent only when none is stored or the draft differs from it. Only then must its
    // date be valid; unchanged pay skips the date check.
    const bool sendScheme = stored.isEmpty() || schemeDiffers(stored, draft.compType, pay.pay, draft.effectiveFrom.trimmed());
    if (sendScheme && !isIsoDate(draft.effectiveFrom.trimmed())) {
        result.error = ApiError::validation(invalidDateMessage());
        return result;
    }

    QJsonObject& body = result.body;
    body.insert(QStringLiteral("displayName"), draft.displayName.trimmed());
    // These text fields are always sent, as null when they are blank.
    body.insert(QStringLiteral("email"), nullWhenEmpty(draft.email));
    body.insert(QStringLiteral("phone"), nullWhenEmpty(draft.phone));
    body.insert(QStringLiteral("employeeCode"), nullWhenEmpty(draft.employeeCode));
    body.insert(QStringLiteral("notes"), nullWhenEmpty(draft.notes));
    // The role is sent only when roles were offered and the choice changed. The branch is sent
    // only when branches were offered and one is chosen.
    if (!roles.isEmpty() && draft.roleId != nestedId(employee, "role"))
        body.insert(QStringLiteral("roleId"), nullWhenEmpty(draft.roleId));
    if (!branches.isEmpty() && !draft.branchId.isEmpty())
        body.insert(QStringLiteral("branchId"), draft.branchId);
    // The hire date is always sent, without the shape check used when creating.
    body.insert(QStringLiteral("hiredOn"), nullWhenEmpty(draft.hiredOn));
    if (draft.attendanceRequired != attendanceRequired(employee))
        body.insert(QStringLiteral("attendanceRequired"), draft.attendanceRequired);
    const std::optional<Amount> meal = readMealAllowance(draft.mealAllowance);
    const QJsonValue storedMeal = employee.value(QLatin1String("mealAllowanceAmount"));
    const std::optional<Amount> storedAmount =
        storedMeal.isDouble() ? std::optional<Amount>(amountOf(storedMeal)) : std::nullopt;
    // The meal allowance is sent only when it differs from the stored number, with null clearing
    // it. For example, a stored 15000 with a blank field sends null.
    if (meal != storedAmount)
        body.insert(QStringLiteral("mealAllowanceAmount"),
                    meal ? QJsonValue(double(*meal)) : QJsonValue(QJsonValue::Null));
    if (sendScheme)
        body.insert(QStringLiteral("compensation"), compensationBody(draft, pay.pay, true));
    return result;
}

bool createReady(const EmployeeDraft& draft, const QJsonArray& roles)
{
    // The name needs at least two characters after trimming, and the pay must read without error.
    if (draft.displayName.trimmed().size() < 2 || readPay(draft).error)
        return false;
    // Without any role to give, the service decides; a chosen one must be
    // one that may be given.
    return draft.roleId.isEmpty() ? roleChoices(roles, {}).isEmpty() : isAssignableRole(roles, draft.roleId);
}

bool editReady(const EmployeeDraft& draft)
{
    // Only the name is checked here; pay and date errors come from changeBody when saving.
    return draft.displayName.trimmed().size() >= 2;
}

// ---- logins -----------------------------------------------------------------

bool emailLooksValid(const QString& email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return pattern.match(email).hasMatch();
}

QString loginEmail(const QJsonObject& employee, const QString& typed)
{
    const QString stored = text(employee, "email").trimmed();
    // A stored email wins over the typed one, which is used only when none is stored.
    return stored.isEmpty() ? typed.trimmed() : stored;
}

bool loginReady(const QJsonObject& employee, const QString& typedEmail, const QString& password,
                const QString& repeat)
{
    // The password needs at least 8 characters and must be repeated exactly.
    return password.size() >= 8 && password == repeat && emailLooksValid(loginEmail(employee, typedEmail));
}

QString passwordMismatchMessage()
{
    return QStringLiteral("Kata sandi tidak sama.");
}

bool deleteConfirmed(const QString& typed)
{
    // The comparison is exact and case-sensitive.
    return typed == kDeleteWord;
}

// ---- who may do what ----------------------------------------------------------

QString ownEmployeeId(const CurrentUser& user)
{
    return user.employee().value(QLatin1String("id")).toString();
}

bool isOwnEmployee(const QJsonObject& employee, const CurrentUser& user)
{
    const QString own = ownEmployeeId(user);
    // An empty own id never matches, so a user without an employee record owns no employee.
    return !own.isEmpty() && own == text(employee, "id");
}

bool mayEdit(const CurrentUser& user)
{
    return perm::hasPermission(user, QStringLiteral("employee.update"));
}

bool mayCreateEmployee(const CurrentUser& user)
{
    return perm::hasPermission(user, QStringLiteral("employee.create"));
}

bool maySwitchStatus(const QJsonObject& employee, const CurrentUser& user)
{
    // Besides the permission, users may not switch their own status.
    return perm::hasPermission(user, QStringLiteral("employee.disable")) && !isOwnEmployee(employee, user);
}

bool mayCreateLogin(const QJsonObject& employee, const CurrentUser& user)
{
    // A login can be created only for an employee without one, and requires either the create or
    // the update permission.
    return !employee.value(QLatin1String("hasLogin")).toBool()
           && (perm::hasPermission(user, QStringLiteral("employee.create"))
               || perm::hasPermission(user, QStringLiteral("employee.update")));
}

bool mayDeleteLogin(const QJsonObject& employee, const CurrentUser& user)
{
    // Deleting requires an existing login and the disable permission, and is never allowed on the
    // user's own employee record.
    return employee.value(QLatin1String("hasLogin")).toBool()
           && perm::hasPermission(user, QStringLiteral("employee.disable")) && !isOwnEmployee(employee, user);
}

bool seesTodayAttendance(const CurrentUser& user)
{
    return perm::hasPermission(user, QStringLiteral("attendance.view_all"));
}

bool mayReview(const CurrentUser& user)
{
    return perm::hasModule(user, QStringLiteral("employees"))
           && perm::hasModule(user, QStringLiteral("attendance_review"));
}

bool isSupervisor(const CurrentUser& user)
{
    return perm::roleKind(user) == perm::RoleKind::Supervisor;
}

// ---- texts --------------------------------------------------------------------

QString teamLoadFailedText()
{
    return QStringLiteral("Tampilan ini gagal dimuat. Coba buka ulang halaman.");
}

QString employeeLoadFailedText()
{
    return QStringLiteral("Gagal memuat karyawan. Coba lagi.");
}

QString employeeNotFoundText()
{
    return QStringLiteral("Karyawan tidak ditemukan.");
}

QString noEmployeesText()
{
    return QStringLiteral("Belum ada karyawan.");
}

} // namespace lumora::organization
