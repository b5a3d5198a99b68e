#pragma once

#include "core/api_error.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// The branch page's drafts: a branch and its attendance rule as text,
// reading them back into the values the service takes, telling whether
// anything changed, the new-window rule, and what a save sends. The list's
// subtitles and counts are here too. Pure; no QML, no network.
namespace lumora::organization {

struct BranchDraft
{
    QString name;
    QString code;
    QString address;
    QString phone;
    QString timezone;
    QString latitude;
    QString longitude;
    QString geofence;
    QString accuracy;
    bool operator==(const BranchDraft&) const = default;
};

struct WindowDraft
{
    QString start;
    QString end;
    QString status = QStringLiteral("present");
    QString score;
    bool mealEligible = false;
    bool operator==(const WindowDraft&) const = default;
};

struct RuleDraft
{
    QList<int> workingDays; // 0 = Sunday … 6 = Saturday, ascending
    QList<WindowDraft> windows;
    QString mealAmount;
    bool selfieRequired = false;
    QString workEnd;
    bool operator==(const RuleDraft&) const = default;
};

BranchDraft branchDraftFrom(const QJsonObject& branch);
RuleDraft ruleDraftFrom(const QJsonObject& rule);

struct ReadResult
{
    std::optional<ApiError> error;
    QJsonObject value;
};
// The PATCH body of the branch fields.
ReadResult readBranch(const BranchDraft& draft);
// The PUT body of the rule.
ReadResult readRule(const RuleDraft& draft);

QString coordinatesMessage(); // "Koordinat tidak valid."
QString metresMessage();      // "Meter harus angka utuh."
QString noDayMessage();       // "Pilih minimal satu hari kerja."
QString mealMessage();        // "Uang makan harus angka tanpa sen."
QString windowMessage();      // "Jam atau skor jendela tidak valid."

// "HH:MM" from a text that starts with it (seconds dropped), or nothing.
std::optional<QString> readClock(const QString& text);

// Unchanged only when both read and their canonical forms (days ascending,
// windows by start then end) are equal.
bool branchChanged(const BranchDraft& draft, const BranchDraft& stored);
bool ruleChanged(const RuleDraft& draft, const RuleDraft& stored);

// The window "Tambah jendela" appends.
WindowDraft newWindow(const QList<WindowDraft>& windows);
// A day toggled on or off, the days staying ascending.
QList<int> toggleDay(const QList<int>& days, int day);

// What one press of "Simpan" sends: the branch body, then the rule body;
// or the reading error and nothing.
struct SavePlan
{
    std::optional<ApiError> error;
    std::optional<QJsonObject> branch;
    std::optional<QJsonObject> rule;
};
SavePlan savePlan(const BranchDraft& branch, const BranchDraft& storedBranch, bool mayEditBranch,
                  const std::optional<RuleDraft>& rule, const std::optional<RuleDraft>& storedRule,
                  bool mayEditRule);

// ---- texts and rows -----------------------------------------------------------

QString dayLabel(int day); // "Min" … "Sab"
QString windowStatusLabel(const QString& status);
QString windowStatusTone(const QString& status);
// [{value, label}]: present, late, half_day.
QVariantList windowStatusOptions();
// [{start, end, title, pill, tone}]
QVariantList windowRows(const QList<WindowDraft>& windows);

bool hasPin(const QJsonObject& branch);
// Active staff with a branch, by branch id.
QHash<QString, int> employeeCountsByBranch(const QJsonArray& employees);
QString pinMissingText();          // "Pin lokasi kosong"
QString pinWarningText();          // "Pin lokasi masih kosong. Absen GPS ditolak sampai diisi."
// "WIB · 3 karyawan · 100 m" (no count without it).
QString narrowSubtitle(const QJsonObject& branch, std::optional<int> employeeCount);
// "3 karyawan · Asia/Jakarta".
QString wideSubtitle(const QJsonObject& branch, std::optional<int> employeeCount);
QString activeLine(int active, int limit); // "Cabang aktif 2/3"
int activeCount(const QJsonArray& branches);
int branchLimit(const QJsonObject& listAnswer);
// The branch opened in place of the list on wide layouts.
QString firstBranchId(const QJsonArray& branches);

bool branchNameReady(const QString& name); // 2+ characters after trimming
bool organizationNameReady(const QString& typed, const QString& current);

QString branchLoadFailedText(); // "Gagal memuat cabang. Coba lagi."
QString branchNotFoundText();   // "Cabang tidak ditemukan."
QString previewFailedText();    // "Gagal memuat tinjauan absensi. Coba lagi."

} // namespace lumora::organization
