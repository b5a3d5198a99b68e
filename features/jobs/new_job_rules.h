#pragma once

#include "core/api_error.h"
#include "core/current_user.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// Recording a job: who may, which employees and branches are offered, how
// the labour is split by percentage, and what the create request sends.
namespace lumora::jobs {

bool mayRecordOwn(const CurrentUser& user);
bool mayRecordForOthers(const CurrentUser& user);
bool mayRecord(const CurrentUser& user);
// The "Pekerjaan" entry of the quick-create menu.
bool offersQuickCreate(const CurrentUser& user);
QString noRecordAccessText(); // "Peran Anda tidak boleh mencatat pekerjaan."
QString createFailedText();   // "Gagal mencatat pekerjaan."
QString uploadFailedText();   // "Gagal mengunggah nota."

// From the assignee answer: active employees that count as staff, and
// active branches.
QList<QJsonObject> offeredEmployees(const QJsonArray& employees);
QList<QJsonObject> offeredBranches(const QJsonArray& branches);
// The user's own branch when it is offered, else the first offered one;
// empty when none is.
QString defaultBranchId(const CurrentUser& user, const QList<QJsonObject>& branches);

// The general rate (value empty, "Umum") and then each job rate, labelled
// with the employee's share: "Umum · 40%" in the own job-kind choice
// (separator " · "), "Umum 40%" in assignment rows (separator " ").
// compensation: the employee's `compensation` object. [{value, label}]
QVariantList shareRateChoices(const QJsonObject& compensation, const QString& separator);
bool hasJobRates(const QJsonObject& compensation);

struct AssignmentRow
{
    QString key; // a local id, stable while the row lives
    QString employeeId;
    QString percentText;
    QString shareRateId; // empty: the general rate
};

// Digits only, 1…100; none otherwise ("0", "1.5", "", "abc", "101").
std::optional<int> validPercent(const QString& text);
// The percentage a newly added row starts with: what the valid percentages
// leave of 100, or empty when nothing is left.
QString newRowPercent(const QList<AssignmentRow>& rows);
// "Total 70%": the rows whose text is all digits, summed.
QString totalLine(const QList<AssignmentRow>& rows);
// The total shows in the warning colour while it is not 100 and someone is
// in the split.
bool totalWarns(const QList<AssignmentRow>& rows);
QString allocationMessage(); // "Jumlah alokasi harus tepat 100."

// Whether the receipt photo may be attached: update_all, or update_own with
// an employee record and either no rows or a row of his own.
bool mayAttachReceipt(const CurrentUser& user, const QList<AssignmentRow>& rows);

struct NewJob
{
    QString description;
    QString amountText;
    QString receiptNumber;
    QString receiptDate;
    QString branchId;
    QList<AssignmentRow> rows;
    QString ownRateId; // the own job-kind choice; empty: the general rate
};

// The own case (no rows, and the user records his own work) waits for his
// own job rates, which load only with an employee record.
bool waitsForOwnRates(const CurrentUser& user, const NewJob& input, bool ownRatesLoaded);
bool readyToSave(const CurrentUser& user, const NewJob& input, bool ownRatesLoaded);

struct CreateRequest
{
    std::optional<ApiError> error; // a client check failed: nothing is sent
    QString field;                 // "amount", "assignments" for the error
    QJsonObject body;
};
// ownCompensation: the user's own `compensation` (empty when unknown).
CreateRequest createRequest(const CurrentUser& user, const NewJob& input,
                            const QJsonObject& ownCompensation);

} // namespace lumora::jobs
