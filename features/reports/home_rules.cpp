/*
 * Decides what the home screen shows and derives its figures from service answers. homeWidgets
 * picks widgets by role kind, layout and permissions, and uses actionSources to tell whether
 * anything needs action. attendanceCounts and notYetList combine the employee list with today's
 * records, leaving out staff who need not clock in. The chart, pay and job helpers turn answers
 * into bars, tones and ordered rows.
 */
#include "features/reports/home_rules.h"

#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QDate>
#include <QSet>

#include <cmath>

namespace lumora::home {

namespace {

using permissions::RoleKind;

bool has(const CurrentUser& user, const char* permission)
{
    return permissions::hasPermission(user, QString::fromLatin1(permission));
}

bool module(const CurrentUser& user, const char* key)
{
    return permissions::hasModule(user, QString::fromLatin1(key));
}

// A flag the service may send as a boolean or as 0/1; missing is not false.
bool isFalse(const QJsonValue& value)
{
    // Only an explicit false or 0 counts. A missing, null or string value is not false, so an
    // employee without countsAsStaff still counts as staff.
    return (value.isBool() && !value.toBool()) || (value.isDouble() && value.toDouble() == 0);
}

qint64 countOf(const QJsonObject& counts, const char* key)
{
    const QJsonValue value = counts.value(QLatin1String(key));
    // A missing or non-numeric count reads as 0, and fractions are truncated.
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

bool isActiveStaff(const QJsonObject& employee)
{
    return employee.value(QStringLiteral("status")).toString() == QLatin1String("active") &&
           !isFalse(employee.value(QStringLiteral("countsAsStaff")));
}

bool isExempt(const QJsonObject& employee)
{
    // Exempt means attendanceRequired is explicitly false. Exempt employees are left out of the
    // staff and not-yet figures.
    return isFalse(employee.value(QStringLiteral("attendanceRequired")));
}

bool monthRowsApply(const CurrentUser& user)
{
    // The month summary needs either the jobs row (the reports and jobs modules plus report.view)
    // or the transactions module.
    const bool jobsRow = module(user, "reports") && module(user, "jobs") && has(user, "report.view");
    return jobsRow || module(user, "transactions");
}

bool payTilesApply(const CurrentUser& user)
{
    return (module(user, "payroll") && has(user, "payroll.view_own")) ||
           (module(user, "cash_advance") && has(user, "cash_advance.view_own"));
}

} // namespace

// ---- widgets -------------------------------------------------------------------

QString widgetKey(Widget widget)
{
    // These keys are what widgets() gives QML and what shows() compares against.
    switch (widget) {
    case Widget::AttendanceCard: return QStringLiteral("attendanceCard");
    case Widget::AttendanceTiles: return QStringLiteral("attendanceTiles");
    case Widget::TodayTakings: return QStringLiteral("todayTakings");
    case Widget::NeedAction: return QStringLiteral("needAction");
    case Widget::WeekRevenue: return QStringLiteral("weekRevenue");
    case Widget::MonthSummary: return QStringLiteral("monthSummary");
    case Widget::PayrollCard: return QStringLiteral("payrollCard");
    case Widget::NotYetList: return QStringLiteral("notYetList");
    case Widget::SupervisorTiles: return QStringLiteral("supervisorTiles");
    case Widget::NeedActionTiles: return QStringLiteral("needActionTiles");
    case Widget::StaffToday: return QStringLiteral("staffToday");
    case Widget::PayTiles: return QStringLiteral("payTiles");
    case Widget::AttendanceHistory: return QStringLiteral("attendanceHistory");
    case Widget::TodayJobs: return QStringLiteral("todayJobs");
    case Widget::SlipCard: return QStringLiteral("slipCard");
    case Widget::TillCard: return QStringLiteral("tillCard");
    case Widget::PendingJobs: return QStringLiteral("pendingJobs");
    case Widget::AttendanceBoard: return QStringLiteral("attendanceBoard");
    case Widget::TransactionsToday: return QStringLiteral("transactionsToday");
    }
    // Reached only for a value outside the enum, which yields an empty key.
    return {};
}

QList<Widget> homeWidgets(const CurrentUser& user, HomeLayout layout)
{
    const RoleKind kind = permissions::roleKind(user);
    const bool viewAll = has(user, "attendance.view_all");
    const bool transactions = module(user, "transactions");
    const bool payroll = module(user, "payroll") && permissions::isPayrollManager(user);
    const bool actions = !actionSources(user).isEmpty();
    // Admins never get the personal attendance card.
    const bool attendanceCard = module(user, "attendance") && kind != RoleKind::Admin;
    const bool jobs = module(user, "jobs");
    const bool pendingJobs = jobs && has(user, "job.accept");
    const bool sidebar = layout == HomeLayout::Sidebar;

    // Each list is in screen order. Entries whose flag is false are dropped below without changing
    // the order of the rest.
    QList<std::pair<Widget, bool>> wanted;
    switch (kind) {
    case RoleKind::Admin:
        if (sidebar)
            wanted = {{Widget::AttendanceTiles, viewAll}, {Widget::TodayTakings, transactions},
                      {Widget::NeedAction, actions},     {Widget::WeekRevenue, transactions},
                      {Widget::MonthSummary, monthRowsApply(user)}, {Widget::PayrollCard, payroll},
                      {Widget::NotYetList, viewAll}};
        else if (layout == HomeLayout::RailWide)
            wanted = {{Widget::AttendanceBoard, viewAll}, {Widget::NeedAction, actions},
                      {Widget::PayrollCard, payroll}, {Widget::MonthSummary, monthRowsApply(user)}};
        else
            wanted = {{Widget::AttendanceBoard, viewAll}, {Widget::NeedAction, actions},
                      {Widget::MonthSummary, monthRowsApply(user)}, {Widget::PayrollCard, payroll},
                      {Widget::TransactionsToday, transactions}};
        break;
    case RoleKind::Supervisor:
        if (sidebar)
            wanted = {{Widget::AttendanceCard, attendanceCard}, {Widget::SupervisorTiles, true},
                      {Widget::NeedActionTiles, actions}, {Widget::StaffToday, viewAll}};
        else
            wanted = {{Widget::AttendanceCard, attendanceCard}, {Widget::AttendanceBoard, viewAll},
                      {Widget::NeedAction, actions}};
        break;
    case RoleKind::Cashier:
        // Cashiers get the same widgets in every layout.
        wanted = {{Widget::AttendanceCard, attendanceCard}, {Widget::TillCard, transactions},
                  {Widget::PendingJobs, pendingJobs}};
        break;
    case RoleKind::Employee:
        if (sidebar)
            wanted = {{Widget::AttendanceCard, attendanceCard}, {Widget::PayTiles, payTilesApply(user)},
                      {Widget::AttendanceHistory, module(user, "attendance")}, {Widget::TodayJobs, jobs},
                      {Widget::SlipCard, module(user, "payroll") && has(user, "payroll.view_own")}};
        else
            wanted = {{Widget::AttendanceCard, attendanceCard}, {Widget::TodayJobs, jobs},
                      {Widget::PayTiles, payTilesApply(user)}};
        break;
    }
    QList<Widget> out;
    for (const auto& [widget, shown] : wanted) {
        if (shown)
            out << widget;
    }
    return out;
}

QString staffPath(const CurrentUser& user)
{
    // The employee list wins over attendance review when both modules are on. With neither module
    // the path is empty.
    if (module(user, "employees"))
        return QStringLiteral("/employees");
    if (module(user, "attendance_review"))
        return QStringLiteral("/attendance/review");
    return {};
}

QString countAddress(const CurrentUser& user, const QString& status)
{
    // Count tiles link only when the staff screen is the employee list. For example, status "late"
    // gives "/employees?status=late", while a review-only path gives no link.
    if (staffPath(user) != QLatin1String("/employees"))
        return {};
    return QStringLiteral("/employees?status=") + status;
}

// ---- attendance counts -----------------------------------------------------------

AttendanceCounts attendanceCounts(const QJsonArray& employees, const QJsonObject& recordsAnswer)
{
    // active includes exempt staff. exempt holds only active employees, deduplicated by id, so
    // subtracting its size below leaves the staff who must clock in.
    qint64 active = 0;
    QSet<QString> exempt;
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        if (!isActiveStaff(employee))
            continue;
        ++active;
        if (isExempt(employee))
            exempt.insert(employee.value(QStringLiteral("id")).toString());
    }

    qint64 exemptClockIns = 0;
    qint64 exemptPresent = 0;
    qint64 exemptLate = 0;
    QSet<QString> seen;
    for (const QJsonValue& value : recordsAnswer.value(QStringLiteral("records")).toArray()) {
        const QJsonObject record = value.toObject();
        const QString employeeId = record.value(QStringLiteral("employeeId")).toString();
        // Only the first record of each exempt employee counts, so one person with two records is
        // subtracted only once.
        if (!exempt.contains(employeeId) || seen.contains(employeeId))
            continue;
        seen.insert(employeeId);
        ++exemptClockIns;
        const QString status = record.value(QStringLiteral("status")).toString();
        if (status == QLatin1String("present") || status == QLatin1String("half_day"))
            ++exemptPresent;
        else if (status == QLatin1String("late"))
            ++exemptLate;
    }

    // Worked example: 10 active employees, 2 of them exempt, give staff 8. Counts are present 6,
    // halfDay 1, late 2, total 9, and one exempt employee is present. That gives present 6 + 1 − 1
    // = 6, late 2, and notYet 8 − (9 − 1) = 0.
    const QJsonObject counts = recordsAnswer.value(QStringLiteral("counts")).toObject();
    AttendanceCounts out;
    out.staff = active - exempt.size();
    out.present = std::max<qint64>(0, countOf(counts, "present") + countOf(counts, "halfDay") - exemptPresent);
    out.late = std::max<qint64>(0, countOf(counts, "late") - exemptLate);
    // Clamped at zero, so more clock-ins than staff never gives a negative count.
    out.notYet = std::max<qint64>(0, out.staff - (countOf(counts, "total") - exemptClockIns));
    return out;
}

QList<NotYetPerson> notYetList(const QJsonArray& employees, const QJsonArray& records)
{
    QSet<QString> clockedIn;
    // Any record marks its employee as clocked in, whatever its status.
    for (const QJsonValue& value : records)
        clockedIn.insert(value.toObject().value(QStringLiteral("employeeId")).toString());
    QList<NotYetPerson> out;
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        const QString id = employee.value(QStringLiteral("id")).toString();
        if (!isActiveStaff(employee) || isExempt(employee) || clockedIn.contains(id))
            continue;
        out << NotYetPerson{id, employee.value(QStringLiteral("displayName")).toString(),
                            employee.value(QStringLiteral("branch")).toObject().value(QStringLiteral("name")).toString()};
    }
    return out;
}

QString presentText(const AttendanceCounts& counts, bool withStaff)
{
    // For example, 6 present of 8 staff shows "6 / 8", and without staff just "6".
    return withStaff ? QString::number(counts.present) + QStringLiteral(" / ") + QString::number(counts.staff)
                     : QString::number(counts.present);
}

// ---- need action -------------------------------------------------------------------

QString sourceTitle(Source source)
{
    switch (source) {
    case Source::Kasbon: return QStringLiteral("Kasbon menunggu");
    case Source::Jobs: return QStringLiteral("Pekerjaan belum diterima");
    case Source::Review: return QStringLiteral("Absen perlu dicek");
    }
    return {};
}

QString sourceAddress(Source source)
{
    switch (source) {
    case Source::Kasbon: return QStringLiteral("/kasbon");
    case Source::Jobs: return QStringLiteral("/jobs");
    case Source::Review: return QStringLiteral("/attendance/review");
    }
    return {};
}

QString sourceIcon(Source source)
{
    switch (source) {
    case Source::Kasbon: return QStringLiteral("cash");
    case Source::Jobs: return QStringLiteral("briefcase");
    case Source::Review: return QStringLiteral("clock-history");
    }
    return {};
}

QString sourceTone(Source source)
{
    switch (source) {
    case Source::Kasbon: return QStringLiteral("warning");
    case Source::Jobs: return QStringLiteral("primary");
    case Source::Review: return QStringLiteral("danger");
    }
    return {};
}

QList<Source> actionSources(const CurrentUser& user)
{
    const bool kasbon = module(user, "cash_advance") &&
                        (has(user, "cash_advance.approve") || has(user, "cash_advance.disburse"));
    const bool review = has(user, "attendance.review") && module(user, "attendance_review");
    QList<Source> out;
    // The list's order sets the order of the need-action rows. Admins get kasbon, jobs, then
    // review. Supervisors get review before kasbon. Cashiers and employees get nothing, which also
    // keeps the need-action widgets off their home.
    switch (permissions::roleKind(user)) {
    case RoleKind::Admin:
        if (kasbon)
            out << Source::Kasbon;
        if (module(user, "jobs") && has(user, "job.accept"))
            out << Source::Jobs;
        if (review)
            out << Source::Review;
        break;
    case RoleKind::Supervisor:
        if (review)
            out << Source::Review;
        if (kasbon)
            out << Source::Kasbon;
        break;
    case RoleKind::Cashier:
    case RoleKind::Employee:
        break;
    }
    return out;
}

QString badgeText(qint64 count)
{
    // Keeps the badge to three characters: 100 gives "99+" and 99 stays "99".
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

QString badgeAccessibleText(qint64 count, Source source)
{
    // The accessible text keeps the full count, for example "150 Kasbon menunggu".
    return QString::number(count) + u' ' + sourceTitle(source);
}

QString allClearText()
{
    return QStringLiteral("Semua beres. Tidak ada yang menunggu.");
}

// ---- seven-day chart ----------------------------------------------------------------

QStringList sevenDays(const QString& homeDate)
{
    const std::optional<QDate> day = dates::parseDate(homeDate);
    if (!day)
        return {};
    QStringList out;
    // Seven ISO dates from six days back, oldest first, ending on the home date itself. An
    // unparsable home date gives no days.
    for (int back = 6; back >= 0; --back)
        out << day->addDays(-back).toString(Qt::ISODate);
    return out;
}

QString shortWeekday(const QString& date)
{
    static const char* const names[] = {"Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"};
    const std::optional<QDate> day = dates::parseDate(date);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the names start on Monday.
    return day ? QString::fromLatin1(names[day->dayOfWeek() - 1]) : QString();
}

DayBar dayBar(const QString& date, Amount value, Amount max, bool last)
{
    DayBar bar;
    bar.label = shortWeekday(date);
    bar.tooltip = bar.label + QStringLiteral(": ") + money::formatRupiah(value);
    // Height scales with value / max against kDayChartHeight. Any positive value gets at least 8.
    // A zero or negative value, or a max of 0, gets 4. For example, a quarter of max gives a
    // quarter of kDayChartHeight unless that is under 8.
    bar.height = value > 0 && max > 0
                     ? std::max(8, int(std::lround(double(value) / double(max) * kDayChartHeight)))
                     : 4;
    // Days without takings use the border tone. The last bar, the home date, is primary and the
    // others are faded.
    bar.tone = value <= 0 ? QStringLiteral("border") : last ? QStringLiteral("primary") : QStringLiteral("faded");
    bar.strongLabel = last;
    return bar;
}

QList<DayBar> dayChart(const QStringList& dates, const QList<Amount>& values)
{
    // max starts at 0, so empty or all-negative values leave it at 0 and every bar gets the
    // minimum height.
    Amount max = 0;
    for (Amount value : values)
        max = std::max(max, value);
    QList<DayBar> out;
    // dates sets the number of bars, and a missing value counts as 0.
    for (qsizetype i = 0; i < dates.size(); ++i)
        out << dayBar(dates.at(i), i < values.size() ? values.at(i) : 0, max, i == dates.size() - 1);
    return out;
}

// ---- pay -------------------------------------------------------------------------

std::optional<QJsonObject> firstLine(const QJsonObject& period)
{
    const QJsonArray lines = period.value(QStringLiteral("payrolls")).toArray();
    // Only the first payroll line is read. An empty list or a non-object first entry gives
    // nullopt.
    if (lines.isEmpty() || !lines.first().isObject())
        return std::nullopt;
    return lines.first().toObject();
}

QString payrollCardTone(const QString& status)
{
    // Statuses not listed here, an empty one included, give the neutral tone.
    if (status == QLatin1String("locked") || status == QLatin1String("paid"))
        return QStringLiteral("success");
    if (status == QLatin1String("calculated") || status == QLatin1String("approved"))
        return QStringLiteral("primary");
    return QStringLiteral("neutral");
}

QString payrollButtonText(bool sidebar)
{
    return sidebar ? QStringLiteral("Lihat gaji") : QStringLiteral("Buka gaji");
}

// ---- jobs ------------------------------------------------------------------------

QJsonArray todayJobsOrder(const QJsonArray& jobs, bool rail)
{
    QJsonArray open;
    QJsonArray rest;
    for (const QJsonValue& value : jobs) {
        const QString status = value.toObject().value(QStringLiteral("status")).toString();
        const bool isOpen = status == QLatin1String("draft") || status == QLatin1String("in_progress");
        (rail && isOpen ? open : rest).append(value);
    }
    // Without rail every job lands in rest, so the answer's order holds. With rail, open jobs keep
    // their own order ahead of the rest. Only the first five are then kept: seven jobs with two
    // open give the two open jobs plus the first three others.
    for (const QJsonValue& value : rest)
        open.append(value);
    while (open.size() > 5)
        open.removeLast();
    return open;
}

QString jobSubtitle(const QJsonObject& job, const QString& zone)
{
    QStringList parts;
    const QString clock = dates::formatClock(job.value(QStringLiteral("createdAt")).toString(), zone);
    // Each part is left out when it is empty, and the parts are joined with " · ". For example, a
    // receipt of 42 alone gives "#42".
    if (!clock.isEmpty())
        parts << clock;
    const QString receipt = job.value(QStringLiteral("receiptNumber")).toString();
    if (!receipt.isEmpty())
        parts << u'#' + receipt;
    return parts.join(QStringLiteral(" · "));
}

// ---- texts -----------------------------------------------------------------------

QString railTitle(const CurrentUser& user)
{
    const QString title = permissions::roleKind(user) == RoleKind::Admin ? user.organizationName()
                                                                       : user.displayName();
    // Admins see the organization name and everyone else their own name. A blank name falls back
    // to "Lumora".
    return title.trimmed().isEmpty() ? QStringLiteral("Lumora") : title;
}

QString viewFailedText()
{
    return QStringLiteral("Tampilan ini gagal dimuat. Coba buka ulang halaman.");
}

QString transactionsFailedText()
{
    return QStringLiteral("Gagal memuat transaksi. Coba lagi.");
}

QString jobsFailedText()
{
    return QStringLiteral("Gagal memuat pekerjaan. Coba lagi.");
}

} // namespace lumora::home
