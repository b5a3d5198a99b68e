#pragma once

#include "core/api_error.h"
#include "core/current_user.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a job means to the person looking at it: labels, tones, who may move
// it, the texts of its rows and detail, and what an edit sends. Jobs stay the
// service's JSON, read by field name; the service computes every share, so
// nothing here does arithmetic on money beyond comparing it.
namespace lumora::jobs {

// ---- statuses --------------------------------------------------------------

inline const QString kDraft = QStringLiteral("draft");
inline const QString kInProgress = QStringLiteral("in_progress");
inline const QString kAccepted = QStringLiteral("accepted");
inline const QString kCompleted = QStringLiteral("completed");
inline const QString kCancelled = QStringLiteral("cancelled");
inline const QString kRejected = QStringLiteral("rejected");

QString statusLabel(const QString& status); // unknown values come back as they are
QString statusTone(const QString& status);  // unknown values are neutral
// draft and in_progress: still waiting for a decision.
bool isOpen(const QString& status);

// ---- who looks, and who may act -------------------------------------------

enum class ViewKind { Staff, Own };
ViewKind viewKind(const CurrentUser& user);

// The viewer's employee id; empty without an employee record.
QString ownEmployeeId(const CurrentUser& user);
bool isAssignee(const QJsonObject& job, const CurrentUser& user);
// The viewer's own assignment; empty when he is none of the assignees.
QJsonObject ownAssignment(const QJsonObject& job, const CurrentUser& user);

struct AllowedActions
{
    bool edit = false;       // description, receipt number and date
    bool editAmount = false; // the amount inside that edit
    bool amountOnly = false; // "Ubah ongkos kerja" after approval
    bool receipt = false;    // take or retake the receipt photo
    bool reject = false;
    bool accept = false;
    bool complete = false;
    bool cancel = false;

    bool any() const { return edit || amountOnly || receipt || reject || accept || complete || cancel; }
    bool operator==(const AllowedActions&) const = default;
};

// locked: the job shown is a row of a cached list, or was picked for the
// wide layout rather than by the user; its status may be stale or the user
// has not chosen it, so nothing is allowed.
AllowedActions allowedActions(const QJsonObject& job, const CurrentUser& user, bool locked = false);
// The line under a locked job.
QString lockedText(); // "Pilih pekerjaan untuk menindak"

// The action bar of the job screen: the buttons in order, then the entries
// of "Pilihan lain". Keys: "reject", "accept", "complete", "edit",
// "amountOnly", "receipt", "cancel".
struct ActionBar
{
    QStringList buttons;
    QStringList more;
};
ActionBar actionBar(const AllowedActions& allowed, ViewKind kind);
// The text of an action key, in bars, menus and tables alike. The own bar's
// edit button says "Ubah"; the menu says "Ubah pekerjaan".
QString actionLabel(const QString& key, bool inMenu = false);

// ---- lists -----------------------------------------------------------------

enum class Filter { InProgress, Accepted, Completed, All };
QString filterKey(Filter filter); // "in_progress", "accepted", "completed", "all"
std::optional<Filter> filterFromKey(const QString& key);
QString filterLabel(Filter filter);
// Own view: all, in_progress; staff view: in_progress, accepted, completed, all.
QList<Filter> filters(ViewKind kind);
// The status sent for a chip; empty for "all".
QString filterStatus(Filter filter);

// Description or receipt number contains the text, case-insensitive.
bool searchMatches(const QJsonObject& job, const QString& search);
QString emptyListText(Filter filter, const QString& search = {});
QString noMatchText();    // "Tidak ada pekerjaan yang cocok."
QString loadFailedText(); // "Gagal memuat pekerjaan. Coba lagi."
QString notFoundText();   // "Pekerjaan tidak ditemukan."

// How a day group names a day that is neither today nor yesterday: the
// own view's short weekday form, the staff view's long one.
dates::DateLabel dayLabel(ViewKind kind);

// ---- row and detail texts --------------------------------------------------

// The distinct trimmed names: one whole, several by their first word each.
QString assigneeNames(const QJsonObject& job);
// "Nota 123" (or "#123" in tables); empty without a number.
QString receiptText(const QJsonObject& job, bool table = false);
// HH:MM of createdAt in zone, only when the job's day is today.
QString createdTime(const QJsonObject& job, const QString& today, const QString& zone);
// 100 − companySharePercent; none for a fixed scheme.
std::optional<int> sharePercent(const QJsonObject& assignment);
QString ownRowSubtitle(const QJsonObject& job, const CurrentUser& user, const QString& today,
                       const QString& zone);
QString staffRowSubtitle(const QJsonObject& job, const QString& today, const QString& zone);
QString assignmentLine(const QJsonObject& assignment);
// "Servis berat · 60%"; empty unless a named rate gives a share.
QString jobKind(const QJsonObject& assignment);
// The text of "Terima pekerjaan?": description · amount.
QString acceptQuestionText(const QJsonObject& job);

struct DetailLine
{
    QString label;
    QString value;
};
QList<DetailLine> detailLines(const QJsonObject& job, const CurrentUser& user, ViewKind kind);
// "Pembagian" shows for staff, for a shared job, and for a viewer who is
// none of the assignees.
bool showsShares(const QJsonObject& job, const CurrentUser& user, ViewKind kind);
// Under the amount of an approved job whose amount cannot be changed.
QString amountLockedText(const QJsonObject& job, const AllowedActions& allowed);

// ---- editing -----------------------------------------------------------------

QString amountMessage(); // "Upah jasa harus angka tanpa sen."
// Blank or not whole rupiah: none.
std::optional<Amount> parseLaborAmount(const QString& text);

struct JobEdit
{
    QString description;
    QString amountText;
    QString receiptNumber;
    QString receiptDate;
};
// The form filled from a job: the amount with its digits grouped.
JobEdit editStart(const QJsonObject& job);

struct EditRequest
{
    std::optional<ApiError> error; // a client check failed: nothing is sent
    QJsonObject body;
};
// amountOnly: "Ubah ongkos kerja", which sends the version and the amount.
EditRequest editRequest(const QJsonObject& job, const CurrentUser& user, const JobEdit& edit,
                        bool amountOnly);

// ---- own share this month ----------------------------------------------------

// From the answer of the own pay: the first period of `month` (YYYY-MM) that
// is not cancelled, its first line's jobEmployeeShare. None when there is
// no such period or line.
std::optional<Amount> monthJobShare(const QJsonObject& payrollMe, const QString& month);

} // namespace lumora::jobs
