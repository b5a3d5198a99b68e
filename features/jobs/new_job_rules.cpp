/*
 * Decides who may record a job, filters the assignee answer into offered employees and branches,
 * and labels share-rate choices. It also parses and sums the percentage split. waitsForOwnRates
 * and readyToSave gate the save button. createRequest then validates the amount and the split and
 * builds the POST body, or an error with the offending field and no body to send.
 */
#include "features/jobs/new_job_rules.h"

#include "core/permissions.h"
#include "features/jobs/jobs_rules.h"

#include <QVariantMap>

namespace lumora::jobs {

namespace {

using permissions::hasPermission;

QString text(const QJsonObject& object, const char* field)
{
    return object.value(QLatin1String(field)).toString();
}

// An empty string fails, so blank percentage rows are skipped by validPercent and digitSum. Only
// ASCII 0–9 count as digits.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QVariantMap choice(const QString& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

QString percentLabel(const QJsonValue& percent)
{
    // A missing share percent reads as 0, giving a label like "Umum 0%".
    return QString::number(percent.toInt()) + u'%';
}

} // namespace

bool mayRecordOwn(const CurrentUser& user)
{
    return hasPermission(user, QStringLiteral("job.create_own"));
}

bool mayRecordForOthers(const CurrentUser& user)
{
    return hasPermission(user, QStringLiteral("job.create_for_others"));
}

bool mayRecord(const CurrentUser& user)
{
    return mayRecordOwn(user) || mayRecordForOthers(user);
}

bool offersQuickCreate(const CurrentUser& user)
{
    return permissions::hasModule(user, QStringLiteral("jobs")) && mayRecord(user);
}

QString noRecordAccessText()
{
    return QStringLiteral("Peran Anda tidak boleh mencatat pekerjaan.");
}

QString createFailedText()
{
    return QStringLiteral("Gagal mencatat pekerjaan.");
}

QString uploadFailedText()
{
    return QStringLiteral("Gagal mengunggah nota.");
}

QList<QJsonObject> offeredEmployees(const QJsonArray& employees)
{
    QList<QJsonObject> out;
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        const QJsonValue staff = employee.value(QLatin1String("countsAsStaff"));
        // countsAsStaff excludes an employee only when it is present and explicitly false; a
        // missing or non-boolean value keeps the employee.
        if (text(employee, "id").isEmpty() || text(employee, "status") != u"active"
            || (staff.isBool() && !staff.toBool()))
            continue;
        out.append(employee);
    }
    return out;
}

QList<QJsonObject> offeredBranches(const QJsonArray& branches)
{
    QList<QJsonObject> out;
    for (const QJsonValue& value : branches) {
        const QJsonObject branch = value.toObject();
        // A branch without isActive reads as inactive and is dropped.
        if (!text(branch, "id").isEmpty() && branch.value(QLatin1String("isActive")).toBool())
            out.append(branch);
    }
    return out;
}

QString defaultBranchId(const CurrentUser& user, const QList<QJsonObject>& branches)
{
    const QString own = text(user.employee(), "branchId");
    for (const QJsonObject& branch : branches) {
        // The user's own branch wins only if it is among the offered ones. For example, own "b2"
        // with offered [b1, b2] gives "b2", while own "b9" gives "b1".
        if (!own.isEmpty() && text(branch, "id") == own)
            return own;
    }
    return branches.isEmpty() ? QString() : text(branches.first(), "id");
}

QVariantList shareRateChoices(const QJsonObject& compensation, const QString& separator)
{
    // The general rate always comes first with an empty value, even when the compensation has no
    // job rates.
    QVariantList out{choice({}, QStringLiteral("Umum") + separator
                                    + percentLabel(compensation.value(QLatin1String("employeeSharePercent"))))};
    for (const QJsonValue& value : compensation.value(QLatin1String("jobRates")).toArray()) {
        const QJsonObject rate = value.toObject();
        if (text(rate, "id").isEmpty())
            continue;
        out << choice(text(rate, "id"), text(rate, "name") + separator
                                            + percentLabel(rate.value(QLatin1String("employeeSharePercent"))));
    }
    return out;
}

bool hasJobRates(const QJsonObject& compensation)
{
    return !compensation.value(QLatin1String("jobRates")).toArray().isEmpty();
}

std::optional<int> validPercent(const QString& text)
{
    // The length check comes before toInt, so "007" gives 7 but "0001" is rejected.
    if (!allDigits(text) || text.size() > 3)
        return std::nullopt;
    const int value = text.toInt();
    if (value < 1 || value > 100)
        return std::nullopt;
    return value;
}

QString newRowPercent(const QList<AssignmentRow>& rows)
{
    int sum = 0;
    // Invalid rows count as 0. For example, "60", "abc" and "30" sum to 90, so the new row gets
    // "10".
    for (const AssignmentRow& row : rows)
        sum += validPercent(row.percentText).value_or(0);
    return sum < 100 ? QString::number(100 - sum) : QString();
}

namespace {

int digitSum(const QList<AssignmentRow>& rows)
{
    int sum = 0;
    for (const AssignmentRow& row : rows) {
        // Long digit runs are typing mistakes, not percentages: they still
        // count, but cannot overflow the sum.
        if (allDigits(row.percentText))
            sum += row.percentText.size() > 4 ? 9999 : row.percentText.toInt();
    }
    return sum;
}

} // namespace

QString totalLine(const QList<AssignmentRow>& rows)
{
    return QStringLiteral("Total %1%").arg(digitSum(rows));
}

bool totalWarns(const QList<AssignmentRow>& rows)
{
    bool someone = false;
    for (const AssignmentRow& row : rows)
        someone = someone || !row.employeeId.isEmpty();
    return someone && digitSum(rows) != 100;
}

QString allocationMessage()
{
    return QStringLiteral("Jumlah alokasi harus tepat 100.");
}

bool mayAttachReceipt(const CurrentUser& user, const QList<AssignmentRow>& rows)
{
    // update_all allows the receipt whatever the rows are.
    if (hasPermission(user, QStringLiteral("job.update_all")))
        return true;
    const QString mine = ownEmployeeId(user);
    if (!hasPermission(user, QStringLiteral("job.update_own")) || mine.isEmpty())
        return false;
    if (rows.isEmpty())
        return true;
    for (const AssignmentRow& row : rows) {
        if (row.employeeId == mine)
            return true;
    }
    return false;
}

bool waitsForOwnRates(const CurrentUser& user, const NewJob& input, bool ownRatesLoaded)
{
    if (!input.rows.isEmpty() || !mayRecordOwn(user))
        return false;
    // A user who records own work without an employee record waits forever while the split is
    // empty, so the own case cannot be saved.
    return !user.hasEmployee() || !ownRatesLoaded;
}

bool readyToSave(const CurrentUser& user, const NewJob& input, bool ownRatesLoaded)
{
    return !input.description.trimmed().isEmpty() && !waitsForOwnRates(user, input, ownRatesLoaded);
}

CreateRequest createRequest(const CurrentUser& user, const NewJob& input,
                            const QJsonObject& ownCompensation)
{
    CreateRequest request;
    const std::optional<Amount> amount = parseLaborAmount(input.amountText);
    // The amount is checked first, so a bad amount is reported before any split problem.
    if (!amount) {
        request.error = ApiError::validation(amountMessage());
        request.field = QStringLiteral("amount");
        return request;
    }
    const bool forOthers = mayRecordForOthers(user);
    // A user who may record only for others must add at least one employee.
    if (forOthers && !mayRecordOwn(user) && input.rows.isEmpty()) {
        request.error = ApiError::validation(QStringLiteral("Pilih karyawan"));
        request.field = QStringLiteral("assignments");
        return request;
    }

    QJsonObject& body = request.body;
    body.insert(QStringLiteral("description"), input.description.trimmed());
    body.insert(QStringLiteral("grossLaborAmount"), QJsonValue(qint64(*amount)));
    const QString number = input.receiptNumber.trimmed();
    if (!number.isEmpty())
        body.insert(QStringLiteral("receiptNumber"), number);
    if (!input.receiptDate.isEmpty())
        body.insert(QStringLiteral("receiptDate"), input.receiptDate);
    if (forOthers && !input.branchId.isEmpty())
        body.insert(QStringLiteral("branchId"), input.branchId);

    QJsonArray assignments;
    if (forOthers && !input.rows.isEmpty()) {
        int sum = 0;
        for (const AssignmentRow& row : input.rows) {
            const std::optional<int> percent = validPercent(row.percentText);
            // Setting the sum to -1 guarantees the allocation error. For example, "60" and "40"
            // pass, but "60" and "30" or a row with "abc" fail.
            if (!percent || row.employeeId.isEmpty()) {
                sum = -1;
                break;
            }
            sum += *percent;
            QJsonObject assignment{{QStringLiteral("employeeId"), row.employeeId},
                                   {QStringLiteral("allocationPercent"), *percent}};
            if (!row.shareRateId.isEmpty())
                assignment.insert(QStringLiteral("shareRateId"), row.shareRateId);
            assignments.append(assignment);
        }
        if (sum != 100) {
            request.error = ApiError::validation(allocationMessage());
            request.field = QStringLiteral("assignments");
            // The body is cleared, so an error never carries a partially built request.
            request.body = {};
            return request;
        }
    } else if (hasJobRates(ownCompensation) && !ownEmployeeId(user).isEmpty()) {
        QJsonObject assignment{{QStringLiteral("employeeId"), ownEmployeeId(user)},
                               {QStringLiteral("allocationPercent"), 100}};
        if (!input.ownRateId.isEmpty())
            assignment.insert(QStringLiteral("shareRateId"), input.ownRateId);
        assignments.append(assignment);
    }
    if (!assignments.isEmpty())
        body.insert(QStringLiteral("assignments"), assignments);
    return request;
}

} // namespace lumora::jobs
