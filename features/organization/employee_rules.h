#pragma once

#include "core/amount.h"
#include "core/api_error.h"
#include "core/current_user.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// What an employee record means on the staff screens: today's team status,
// the counts and filters of the team list, the pay scheme in words, the
// history phases, and reading the employee form into the bodies the service
// takes. Records stay the service's JSON, read by field name; everything
// here is pure.
namespace lumora::organization {

// ---- the team ---------------------------------------------------------------

// Only an explicit false frees someone from clocking in or takes him out
// of the staff lists; a missing field means the usual.
bool attendanceRequired(const QJsonObject& employee);
bool countsAsStaff(const QJsonObject& employee);
bool isActive(const QJsonObject& employee);

enum class TeamStatus { Present, Late, Other, NotYet, Exempt };
QString teamStatusKey(TeamStatus status); // "present", "late", "other", "not_yet", "exempt"

struct TeamEntry
{
    QJsonObject employee;
    QJsonObject record; // empty: no record today
    TeamStatus status = TeamStatus::NotYet;
};
TeamStatus teamStatusOf(const QJsonObject& employee, const QJsonObject& record);
// One entry per active staff member, with the first of his records of today
// (records in the order the service gives them).
QList<TeamEntry> teamEntries(const QJsonArray& employees, const QJsonArray& todayRecords);

struct TeamCounts
{
    int all = 0; // every employee of the list, disabled ones too
    int present = 0;
    int late = 0;
    int notYet = 0;
};
TeamCounts teamCounts(const QJsonArray& employees, const QList<TeamEntry>& entries);

// The chips of "Saring tim", [{value, label, count?}]: "all", "present",
// "late", "not_yet", "review". reviewCount < 0: not known yet (no number).
QVariantList teamFilterChips(bool supervisor, bool withAttendance, bool withReview,
                             const TeamCounts& counts, int reviewCount);

// The name or the employee code contains the trimmed text, ignoring case.
bool teamSearchMatches(const QJsonObject& employee, const QString& search);
QString teamEmptyText(const QString& search);

// The "Status" cell of an entry without today's record, or of someone with
// no entry at all: {label, tone}.
QVariantMap statusWithoutRecord(const QJsonObject& employee, const TeamEntry* entry);
QString statusLabelOf(const QJsonObject& employee); // "Aktif" / "Nonaktif"

// ---- the pay scheme ---------------------------------------------------------

QString compensationTypeLabel(const QString& type); // unknown types read "Campuran"
QString perDay(Amount amount);                      // "Rp100.000/hari"
// fixed: "Rp100.000/hari"; percentage: "40%"; hybrid: both joined by " + ".
QString schemeSummary(const QJsonObject& scheme);

enum class SchemePhase { Upcoming, Current, Closed };
// By the rows in the service's order and the organization's today.
QList<SchemePhase> schemePhases(const QJsonArray& history, const QString& today);
bool hasUpcomingScheme(const QJsonArray& history, const QString& today);
// [{id, type, base, period, pill, pillTone, summary, subtitle, phase}] for the
// history table and sheet.
QVariantList historyRows(const QJsonArray& history, const QString& today);
// [{name, share}]: "Umum" with the base share, then each named rate.
QVariantList jobRateRows(const QJsonObject& scheme);

// ---- the form ---------------------------------------------------------------

struct JobRateDraft
{
    QString key;
    QString name;
    QString percent; // the employee's share as typed
};

struct EmployeeDraft
{
    QString displayName;
    QString email;
    QString phone;
    QString employeeCode;
    QString branchId;
    QString roleId;
    QString hiredOn;
    QString notes;
    bool attendanceRequired = true;
    QString mealAllowance;
    QString compType = QStringLiteral("fixed");
    QString salary;
    QString share;
    QList<JobRateDraft> jobRates;
    QString effectiveFrom;
};

inline constexpr int kMaxJobRates = 5;

EmployeeDraft freshDraft(const QString& today);
EmployeeDraft draftFromEmployee(const QJsonObject& employee, const QString& today);

// The create dialog's role: the first assignable "mechanic", else the first
// assignable role. Its branch: the first active branch, else the first.
QString defaultRoleId(const QJsonArray& roles);
QString defaultBranchId(const QJsonArray& branches);
// [{value, label}]: assignable roles, plus the current one when editing.
QVariantList roleChoices(const QJsonArray& roles, const QString& currentRoleId);
QVariantList branchChoices(const QJsonArray& branches);
bool isAssignableRole(const QJsonArray& roles, const QString& roleId);

struct PayRead
{
    Amount baseSalary = 0;
    int companySharePercent = 0;
    QJsonArray jobRates; // {name, companySharePercent}, only for non-fixed types
};
// The pay fields, or the VALIDATION error whose message the form shows.
struct PayResult
{
    std::optional<ApiError> error;
    PayRead pay;
};
PayResult readPay(const EmployeeDraft& draft);

QString reservedRateMessage();   // Nama "Umum" sudah dipakai untuk persen dasar.
QString invalidRatesMessage();   // Jenis persenan tidak valid. …
QString invalidDateMessage();    // Tanggal berlaku tidak valid.
QString editFailedText();        // Gagal menyimpan karyawan.

// Whole rupiah ≥ 0, nothing for empty or unreadable text.
std::optional<Amount> readMealAllowance(const QString& text);

struct BodyResult
{
    std::optional<ApiError> error;
    QJsonObject body;
};
BodyResult createBody(const EmployeeDraft& draft);
// employee: the stored record (with `compensation`); roles and branches: the
// detail answer's lists.
BodyResult changeBody(const EmployeeDraft& draft, const QJsonObject& employee,
                      const QJsonArray& roles, const QJsonArray& branches);
bool createReady(const EmployeeDraft& draft, const QJsonArray& roles);
bool editReady(const EmployeeDraft& draft);

// ---- logins -----------------------------------------------------------------

bool emailLooksValid(const QString& email);
// The address sent: the stored one, else the typed one, trimmed.
QString loginEmail(const QJsonObject& employee, const QString& typed);
bool loginReady(const QJsonObject& employee, const QString& typedEmail, const QString& password,
                const QString& repeat);
QString passwordMismatchMessage(); // "Kata sandi tidak sama."
inline const QString kDeleteWord = QStringLiteral("HAPUS");
bool deleteConfirmed(const QString& typed);

// ---- who may do what ----------------------------------------------------------

QString ownEmployeeId(const CurrentUser& user);
bool isOwnEmployee(const QJsonObject& employee, const CurrentUser& user);
bool mayEdit(const CurrentUser& user);
bool mayCreateEmployee(const CurrentUser& user);
bool maySwitchStatus(const QJsonObject& employee, const CurrentUser& user);
bool mayCreateLogin(const QJsonObject& employee, const CurrentUser& user);
bool mayDeleteLogin(const QJsonObject& employee, const CurrentUser& user);
bool seesTodayAttendance(const CurrentUser& user);
bool mayReview(const CurrentUser& user);
bool isSupervisor(const CurrentUser& user);

// ---- texts --------------------------------------------------------------------

QString teamLoadFailedText();     // "Tampilan ini gagal dimuat. Coba buka ulang halaman."
QString employeeLoadFailedText(); // "Gagal memuat karyawan. Coba lagi."
QString employeeNotFoundText();   // "Karyawan tidak ditemukan."
QString noEmployeesText();        // "Belum ada karyawan."

} // namespace lumora::organization
