#pragma once

#include "core/amount.h"
#include "core/api_error.h"
#include "core/current_user.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// What pay periods and pay lines mean to the person looking at them: status
// labels and tones, which periods still take changes, the short notes that
// explain each figure of a line, who may mark a period paid or cancel it,
// and what the bonus and day-wage forms send. Periods and lines stay the
// service's JSON, read by field name; the service computes every figure and
// nothing here recomputes gross or net.
namespace lumora::payroll {

// ---- period statuses ---------------------------------------------------------

QString statusLabel(const QString& status); // unknown values come back as they are
QString statusTone(const QString& status);  // unknown values: primary
// locked, unlocking, paid: no day wage or month bonus changes any more.
bool isFrozen(const QString& status);
// calculated, approved, locked, paid.
bool slipAllowed(const QString& status);
// Day wages and month bonuses may change: neither frozen nor cancelled.
bool acceptsChanges(const QString& status);
QString frozenNote(); // "Gaji bulan ini sudah dibayar. Tidak bisa diubah."

// ---- who looks -----------------------------------------------------------------

// payroll.view_all or payroll.calculate: sees every line of a period.
bool isManager(const CurrentUser& user);
// The "Bayar" and "Batalkan" of a period.
bool mayMarkPaid(const CurrentUser& user, const QString& status);
bool mayCancel(const CurrentUser& user, const QString& status);
// payroll.calculate or payroll.recalculate on a period that takes changes.
bool mayEditDays(const CurrentUser& user, const QString& status);
// settings.manage on a period that takes changes.
bool mayEditMonthBonus(const CurrentUser& user, const QString& status);

// ---- months ----------------------------------------------------------------------

QString monthLabel(int year, int month); // "Januari 2026"
// The month alone in the current year, else with its year.
QString shortMonthLabel(int year, int month, int currentYear);
// "YYYY-MM" of today in the organization's zone (Asia/Jakarta when it has none).
QString currentMonth(const QString& organizationZone);
// The index of the period of that month that is not cancelled, or -1.
int currentPeriodIndex(const QJsonArray& periods, const QString& yearMonth);

// ---- lines -------------------------------------------------------------------------

// paidAttendanceDays − halfAttendanceDays / 2 with a decimal comma: "3,5".
QString effectiveDaysText(const QJsonObject& line);
// baseSalary × full days + floor(baseSalary / 2) × half days.
Amount expectedDailyWage(const QJsonObject& line);
// Not a percentage scheme, or a daily-wage total above 0.
bool hasDailyWage(const QJsonObject& line);
// Any day of `days` set by hand, or customDays above 0.
bool hasCustomDays(const QJsonObject& line);

enum class Form { Short, Full };

struct BreakdownRow
{
    QString key;   // dailyWage, jobShare, transactionBonus, attendanceBonus, meal, gross, kasbon, other
    QString label;
    Amount amount = 0;
    QString note;  // empty: none
    bool deduction = false; // shown as "−" amount in the error colour when above 0
    bool strong = false;
    bool operator==(const BreakdownRow&) const = default;
};
QList<BreakdownRow> breakdownRows(const QJsonObject& line, Form form);
// "−Rp15.000" for a deduction above 0, else formatRupiah.
QString deductionText(Amount amount);

// Every line's net added without overflow, as formatRupiah would write it.
QString periodTotalText(const QJsonArray& lines);
// "3,5 hari · 2 pekerjaan", either part alone, or empty.
QString lineSubtitle(const QJsonObject& line);
// Each amount field of a line (and of its jobs, days and deductions) is a
// safe integer; false for a line the screens must not show.
bool lineReadable(const QJsonObject& line);

// ---- the line the period screen shows ------------------------------------------------

// The employee's line, or the first line when no employee is named; an
// empty object when there is none.
QJsonObject lineFor(const QJsonArray& lines, const QString& employeeId);

// ---- texts shared by several files ---------------------------------------------------

QString loadFailedText();     // "Gagal memuat gaji. Coba lagi."
QString notFoundText();       // "Gaji tidak ditemukan."
QString noPayText();          // "Belum ada gaji"
QString cancelLabel(bool sidebar); // "Batalkan" / "Batalkan gaji bulan ini"

// ---- attendance statuses in pay ------------------------------------------------------

// The eight statuses a bonus rule may count, in the order offered:
// [{value, label}].
QVariantList bonusStatusOptions();
QString attendanceStatusLabel(const QString& status); // unknown: as it stands
// A day of "Gaji per hari": present success; late and half day warning;
// absent danger; anything else neutral.
QString dayStatusTone(const QString& status);
// "Tidak absen" for a day without attendance, else the status label.
QString dayStatusText(const QString& status);

// ---- day wages -------------------------------------------------------------------------

// Which days "Gaji per hari" lists: all of them for someone who may edit,
// else days with an attendance status, a custom amount or an amount above 0.
QList<QJsonObject> shownDays(const QJsonArray& days, bool editable);

enum class DayMode { Auto, Custom };
enum class DayChangeKind { None, Clear, Save };
struct DayChange
{
    DayChangeKind kind = DayChangeKind::None;
    QJsonObject body; // employeeId, localDate (and amount, note for Save)
};
// What "Simpan" of the day sheet does; None keeps it disabled.
DayChange dayChange(DayMode mode, const QJsonObject& day, const QString& employeeId,
                    const QString& amountText, const QString& note);

// ---- month bonuses --------------------------------------------------------------------

struct AmountRequest
{
    std::optional<ApiError> error; // a client check failed: nothing is sent
    QJsonObject body;
};
// Blank is 0; the note trimmed, null when blank.
AmountRequest monthBonusRequest(const QString& amountText, const QString& note);
QString invalidBonusText(); // "Besar bonus tidak valid."

// ---- the attendance-bonus rule ---------------------------------------------------------

struct BonusForm
{
    bool enabled = false;
    QString amountText;
    QString minPresentText = QStringLiteral("20");
    QString absentLimitText = QStringLiteral("5");
    QStringList presentStatuses;
    QStringList absentStatuses;
    bool operator==(const BonusForm&) const = default;
};
// The form as the rule fills it.
BonusForm bonusFormFrom(const QJsonObject& rule);

enum class StatusGroup { Present, Absent };
// Removes the status from its group when there, else adds it there and
// takes it out of the other group.
void toggleStatus(BonusForm& form, StatusGroup group, const QString& status);

// One or two digits after trimming, between the bound and 31.
std::optional<int> parseDayCount(const QString& text, int lowerBound);

AmountRequest ruleRequest(const BonusForm& form);

// The text a per-employee bonus field starts with: empty for null.
QString employeeBonusText(const QJsonValue& amount);
// Blank sends null (follow the rule).
AmountRequest employeeBonusRequest(const QString& text);

// ---- pay settings ------------------------------------------------------------------------

// The blocks of "Aturan gaji": the own-jobs switch and the bonus link need
// settings.manage, the staff schemes the employees module, the branches
// link the branches module.
bool mayChangeJobsSetting(const CurrentUser& user);
bool showsStaffSchemes(const CurrentUser& user);
bool showsBranchesLink(const CurrentUser& user);

// Active employees who count as staff, in the order received.
QList<QJsonObject> payrollStaff(const QJsonArray& employees);
QString compensationTypeLabel(const QString& type); // unknown: as it stands
// "Gaji harian · Rp100.000/hari", "Persentase · 3 jenis", "Persentase · 40%";
// empty without a scheme.
QString schemeSummary(const QJsonValue& compensation);

} // namespace lumora::payroll
