#pragma once

#include "core/amount.h"
#include "core/current_user.h"
#include "core/permissions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The home screen's own work: which widgets a viewer gets in each layout,
// today's attendance counted without the staff who need not clock in, what
// waits for a decision, the seven-day takings chart, and the pay figures of
// the current month. The data stays the service's JSON, read by field name;
// every function here is pure.
namespace lumora::home {

// ---- widgets -------------------------------------------------------------------

enum class Widget {
    AttendanceCard,    // today's attendance of the viewer (the attendance feature's card)
    AttendanceTiles,   // "Hadir", "Telat", "Belum" (owner, sidebar)
    TodayTakings,      // "Transaksi hari ini" tile (owner, sidebar)
    NeedAction,        // "Perlu tindakan"
    WeekRevenue,       // "Pendapatan 7 hari"
    MonthSummary,      // the month's jobs and till figures
    PayrollCard,       // "Gaji {month}"
    NotYetList,        // "Belum"
    SupervisorTiles,   // branch clock and the three counts (supervisor, sidebar)
    NeedActionTiles,   // one tile per waiting source (supervisor, sidebar)
    StaffToday,        // "Tim hari ini" table
    PayTiles,          // the employee's month figures
    AttendanceHistory, // "Riwayat absen"
    TodayJobs,         // "Pekerjaan hari ini"
    SlipCard,          // "Slip {month}"
    TillCard,          // "Pendapatan hari ini"
    PendingJobs,       // "Pekerjaan belum diterima" row
    AttendanceBoard,   // "Absen hari ini" / "Tim hari ini" (rail)
    TransactionsToday, // "Transaksi hari ini" card (owner, rail portrait)
};
QString widgetKey(Widget widget); // "attendanceCard", "attendanceTiles", …

enum class HomeLayout { Sidebar, RailWide, RailNarrow };

// The widgets the viewer may see, in the order of the layout, each already
// past its module and permission checks. Widgets that also wait for data
// (the payroll card, the month summary's rows) decide the rest themselves.
QList<Widget> homeWidgets(const CurrentUser& user, HomeLayout layout);

// "/employees" with the employees module, else "/attendance/review" with
// the review module, else "".
QString staffPath(const CurrentUser& user);
// The address a count tile opens ("present", "late", "not_yet"), or "".
QString countAddress(const CurrentUser& user, const QString& status);

// ---- attendance counts -----------------------------------------------------------

struct AttendanceCounts
{
    qint64 staff = 0;  // active staff who must clock in
    qint64 present = 0;
    qint64 late = 0;
    qint64 notYet = 0;
};
// employees: the employee list (empty without the employees module);
// recordsAnswer: today's records with their counts.
AttendanceCounts attendanceCounts(const QJsonArray& employees, const QJsonObject& recordsAnswer);

struct NotYetPerson
{
    QString id;
    QString name;
    QString branch;
};
// The active staff who must clock in and have no record today, in the
// order of the employee list.
QList<NotYetPerson> notYetList(const QJsonArray& employees, const QJsonArray& records);

// "Hadir": "{present} / {staff}" with the employees module, else the count.
QString presentText(const AttendanceCounts& counts, bool withStaff);

// ---- need action -------------------------------------------------------------------

enum class Source { Kasbon, Jobs, Review };
QString sourceTitle(Source source);   // "Kasbon menunggu", …
QString sourceAddress(Source source); // "/kasbon", "/jobs", "/attendance/review"
QString sourceIcon(Source source);
QString sourceTone(Source source);    // the supervisor's tiles: warning, primary, danger
// The sources that apply to the viewer, in the order of his list: the
// owner's kasbon, jobs, review; a supervisor's review, then kasbon.
QList<Source> actionSources(const CurrentUser& user);
// "99+" above 99.
QString badgeText(qint64 count);
QString badgeAccessibleText(qint64 count, Source source); // "120 Absen perlu dicek"
QString allClearText();                                   // "Semua beres. Tidak ada yang menunggu."

// ---- seven-day chart ----------------------------------------------------------------

inline constexpr int kDayChartHeight = 160;

// The home date and the six days before it, oldest first.
QStringList sevenDays(const QString& homeDate);
QString shortWeekday(const QString& date); // "Min" … "Sab"

struct DayBar
{
    QString label;   // "Sen"
    QString tooltip; // "Sen: Rp150.000"
    int height = 4;
    QString tone;    // "primary", "faded" or "border"
    bool strongLabel = false;
};
DayBar dayBar(const QString& date, Amount value, Amount max, bool last);
QList<DayBar> dayChart(const QStringList& dates, const QList<Amount>& values);

// ---- pay -------------------------------------------------------------------------

// The viewer's line of a period of the own-pay answer (its first line).
std::optional<QJsonObject> firstLine(const QJsonObject& period);
// The payroll card's pill: locked and paid success, calculated and approved
// primary, anything else neutral.
QString payrollCardTone(const QString& status);
QString payrollButtonText(bool sidebar); // "Lihat gaji" / "Buka gaji"

// ---- jobs ------------------------------------------------------------------------

// Today's jobs in the order received; the rail puts drafts and jobs in
// progress first, keeping the order within each group. At most five.
QJsonArray todayJobsOrder(const QJsonArray& jobs, bool rail);
// "09:15 · #J-001" (the receipt part only when there is one).
QString jobSubtitle(const QJsonObject& job, const QString& zone);

// ---- texts -----------------------------------------------------------------------

QString railTitle(const CurrentUser& user); // organization for admin, else the name, else "Lumora"
QString viewFailedText();                   // "Tampilan ini gagal dimuat. Coba buka ulang halaman."
QString transactionsFailedText();           // "Gagal memuat transaksi. Coba lagi."
QString jobsFailedText();                   // "Gagal memuat pekerjaan. Coba lagi."

} // namespace lumora::home
