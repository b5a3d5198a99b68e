// The home screen's rules as tables: which widgets each viewer gets in each
// layout, today's attendance counted without exempt staff, the waiting
// sources, the seven-day chart, the payroll card's tone and today's jobs.
#include "features/reports/home_queries.h"
#include "features/reports/home_rules.h"
#include "tests/shell/user_fixture.h"

#include <QJsonDocument>
#include <QtTest>

using namespace lumora;
using namespace lumora::home;
using lumora::shell::testing::UserSpec;
using lumora::shell::testing::allModules;
using lumora::shell::testing::makeUser;

// Registering these types lets QTest data columns hold JSON arrays, JSON objects and layouts,
// because addColumn and QFETCH need a declared metatype for every column type.
Q_DECLARE_METATYPE(QJsonArray)
Q_DECLARE_METATYPE(QJsonObject)
Q_DECLARE_METATYPE(lumora::home::HomeLayout)

namespace {

// Builds a viewer from the shared fixture with exactly the given permissions. Modules default to
// all of them, so a row narrows modules only when it passes its own list.
CurrentUser viewer(const QStringList& permissions, const QStringList& modules = allModules())
{
    UserSpec user;
    user.permissions = permissions;
    user.modules = modules;
    return makeUser(user);
}

// Permission sets for the four kinds of viewer. The widget lists and waiting sources expected
// below follow from these strings, so changing one set changes several expected rows at once.
const QStringList Owner = {"organization.manage", "attendance.view_all", "attendance.review",
                           "cash_advance.approve", "job.accept", "report.view", "payroll.view_all"};
const QStringList Supervisor = {"attendance.review", "attendance.view_all", "cash_advance.approve"};
const QStringList Cashier = {"transaction.create", "job.accept"};
const QStringList Employee = {"payroll.view_own", "cash_advance.view_own", "job.create_own"};

// Turns widgets into their string keys, so rows can be written as string lists and a mismatch
// prints readable names.
QStringList keys(const QList<Widget>& widgets)
{
    QStringList out;
    for (Widget widget : widgets)
        out << widgetKey(widget);
    return out;
}

// QJsonDocument::fromJson yields a null document on malformed text, so a typo in a fixture quietly
// gives an empty array rather than a parse failure.
QJsonArray array(const char* text)
{
    return QJsonDocument::fromJson(text).array();
}

// Same as array(): malformed text gives an empty object.
QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// Ana must clock in, Budi need not, Cici is inactive, Dedi is not staff.
const char* Staff = R"([
    {"id":"a","displayName":"Ana","status":"active","attendanceRequired":true,"branch":{"name":"Utama"}},
    {"id":"b","displayName":"Budi","status":"active","attendanceRequired":false,"branch":{"name":"Timur"}},
    {"id":"c","displayName":"Cici","status":"disabled","attendanceRequired":true},
    {"id":"d","displayName":"Dedi","status":"active","countsAsStaff":false},
    {"id":"e","displayName":"Eka","status":"active","branch":null}])";

} // namespace

// Each slot is one test. A slot ending in _data supplies rows, and QtTest runs the slot of the
// same name once per row.
class HomeRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a permission set, a module list and a layout with the widget keys in display
    // order. The comparison is element by element, so order is part of the rule: the owner gets
    // four widgets in the wide rail but five in the portrait rail, where monthSummary comes before
    // payrollCard and transactionsToday is added.
    void widgetsPerViewer_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<HomeLayout>("layout");
        QTest::addColumn<QStringList>("widgets");

        QTest::newRow("owner, sidebar") << Owner << allModules() << HomeLayout::Sidebar
                                        << QStringList{"attendanceTiles", "todayTakings", "needAction",
                                                       "weekRevenue", "monthSummary", "payrollCard", "notYetList"};
        QTest::newRow("owner, wide rail") << Owner << allModules() << HomeLayout::RailWide
                                          << QStringList{"attendanceBoard", "needAction", "payrollCard",
                                                         "monthSummary"};
        QTest::newRow("owner, portrait rail") << Owner << allModules() << HomeLayout::RailNarrow
                                              << QStringList{"attendanceBoard", "needAction", "monthSummary",
                                                             "payrollCard", "transactionsToday"};
        // With only the home and payroll modules, the owner still keeps attendanceTiles,
        // payrollCard and notYetList, in that order.
        QTest::newRow("owner with few modules")
            << Owner << QStringList{"home", "payroll"} << HomeLayout::Sidebar
            << QStringList{"attendanceTiles", "payrollCard", "notYetList"};
        QTest::newRow("supervisor, sidebar") << Supervisor << allModules() << HomeLayout::Sidebar
                                             << QStringList{"attendanceCard", "supervisorTiles", "needActionTiles",
                                                            "staffToday"};
        QTest::newRow("supervisor, rail") << Supervisor << allModules() << HomeLayout::RailWide
                                          << QStringList{"attendanceCard", "attendanceBoard", "needAction"};
        QTest::newRow("cashier") << Cashier << allModules() << HomeLayout::Sidebar
                                 << QStringList{"attendanceCard", "tillCard", "pendingJobs"};
        QTest::newRow("employee, sidebar") << Employee << allModules() << HomeLayout::Sidebar
                                           << QStringList{"attendanceCard", "payTiles", "attendanceHistory",
                                                          "todayJobs", "slipCard"};
        QTest::newRow("employee, rail") << Employee << allModules() << HomeLayout::RailNarrow
                                        << QStringList{"attendanceCard", "todayJobs", "payTiles"};
        // With no permissions, payTiles and slipCard drop out of the employee's sidebar list,
        // while attendanceCard, attendanceHistory and todayJobs stay.
        QTest::newRow("employee without pay or kasbon rights")
            << QStringList{} << allModules() << HomeLayout::Sidebar
            << QStringList{"attendanceCard", "attendanceHistory", "todayJobs"};
    }
    void widgetsPerViewer()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, modules);
        QFETCH(HomeLayout, layout);
        QFETCH(QStringList, widgets);
        // Composes the three helpers: a fixture viewer, the widgets for the layout, then their
        // keys.
        QCOMPARE(keys(homeWidgets(viewer(permissions, modules), layout)), widgets);
    }

    // With every module, the staff link goes to the employee list and a count can add a status
    // filter to it. With only the attendance review module, the link falls back to the review page
    // and counts get no address. With only home, there is no link at all.
    void staffPaths()
    {
        QCOMPARE(staffPath(viewer(Owner)), QStringLiteral("/employees"));
        QCOMPARE(countAddress(viewer(Owner), "late"), QStringLiteral("/employees?status=late"));
        const CurrentUser reviewOnly = viewer(Owner, {"home", "attendance_review"});
        QCOMPARE(staffPath(reviewOnly), QStringLiteral("/attendance/review"));
        QCOMPARE(countAddress(reviewOnly, "late"), QString());
        QCOMPARE(staffPath(viewer(Owner, {"home"})), QString());
    }

    // The expected counts are packed into one string in the order staff, present, late, notYet. In
    // the Staff fixture, staff is 2 in every row with an employee list: only a and e count,
    // because b is exempt, c is disabled and d is not staff. So e, who has no attendanceRequired
    // field, is treated as required.
    void attendanceCounts_data()
    {
        QTest::addColumn<QJsonArray>("employees");
        QTest::addColumn<QJsonObject>("records");
        QTest::addColumn<QString>("counts"); // staff present late notYet

        // The summary says present 1 and late 1. b's on-time record is left out, so present is 1 -
        // 1 = 0 and late stays 1. notYet is 2 - 0 - 1 = 1.
        QTest::newRow("exempt who came on time is not in Hadir")
            << array(Staff)
            << object(R"({"records":[{"employeeId":"b","status":"present"},{"employeeId":"a","status":"late"}],
                          "counts":{"present":1,"halfDay":0,"late":1,"total":2}})")
            << "2 0 1 1";
        QTest::newRow("exempt who did not come is not in Belum")
            << array(Staff) << object(R"({"records":[],"counts":{"present":0,"late":0,"total":0}})") << "2 0 0 2";
        // The expected figures match present 1 + halfDay 1 = 2 and late 1 - 1 = 0, with b's two
        // records taken off only once. That gives notYet 2 - 2 - 0 = 0, even though a has no
        // record.
        QTest::newRow("exempt late and a second record of his count once")
            << array(Staff)
            << object(R"({"records":[{"employeeId":"b","status":"late"},{"employeeId":"b","status":"present"},
                                     {"employeeId":"e","status":"half_day"}],
                          "counts":{"present":1,"halfDay":1,"late":1,"total":3}})")
            << "2 2 0 0";
        // Without an employee list, staff is 0, half days are added to present (3 + 1 = 4), late
        // comes straight from the counts, and notYet is 0.
        QTest::newRow("no employee list: plain counts, Belum 0")
            << QJsonArray{} << object(R"({"records":[{"employeeId":"a","status":"present"}],
                                          "counts":{"present":3,"halfDay":1,"late":2,"total":6}})")
            << "0 4 2 0";
        QTest::newRow("missing counts count as 0") << array(Staff) << object(R"({"records":[]})") << "2 0 0 2";
    }
    // Compares all four fields at once, so a failure shows the whole set of counts.
    void attendanceCounts()
    {
        QFETCH(QJsonArray, employees);
        QFETCH(QJsonObject, records);
        QFETCH(QString, counts);
        const AttendanceCounts got = home::attendanceCounts(employees, records);
        QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(got.staff).arg(got.present).arg(got.late).arg(got.notYet), counts);
    }

    // With a present, only e is left: b is exempt, c is inactive and d is not staff. With no
    // records, the first entry is a, and its branch name is carried over. presentText shows
    // present over staff when the flag is set, and present alone when it is not.
    void notYetListSkipsExemptAndPresent()
    {
        const QList<NotYetPerson> people =
            notYetList(array(Staff), array(R"([{"employeeId":"a","status":"present"}])"));
        QCOMPARE(people.size(), 1);
        QCOMPARE(people[0].name, QStringLiteral("Eka"));
        QCOMPARE(notYetList(array(Staff), {}).first().branch, QStringLiteral("Utama"));
        QCOMPARE(presentText({5, 3, 0, 0}, true), QStringLiteral("3 / 5"));
        QCOMPARE(presentText({5, 3, 0, 0}, false), QStringLiteral("3"));
    }

    // The order of waiting sources depends on the viewer. The owner gets kasbon, then jobs, then
    // review. The supervisor set gets review before kasbon, and no jobs source even with
    // job.accept added.
    void waitingSources()
    {
        const auto titles = [](const QList<Source>& sources) {
            QStringList out;
            for (Source source : sources)
                out << sourceTitle(source);
            return out;
        };
        QCOMPARE(titles(actionSources(viewer(Owner))),
                 QStringList({"Kasbon menunggu", "Pekerjaan belum diterima", "Absen perlu dicek"}));
        QCOMPARE(titles(actionSources(viewer(Supervisor + QStringList{"job.accept"}))),
                 QStringList({"Absen perlu dicek", "Kasbon menunggu"}));
        // Module limits filter the sources further: with only the jobs module the owner keeps just
        // the jobs source, and with only home nothing is left. The cashier holds job.accept but
        // still gets none.
        QCOMPARE(titles(actionSources(viewer(Owner, {"home", "jobs"}))), QStringList({"Pekerjaan belum diterima"}));
        QVERIFY(actionSources(viewer(Owner, {"home"})).isEmpty());
        QVERIFY(actionSources(viewer(Cashier)).isEmpty());
        // The visible badge is capped at "99+" from 100 up, while the accessible text keeps the
        // full count followed by the source title.
        QCOMPARE(badgeText(99), QStringLiteral("99"));
        QCOMPARE(badgeText(120), QStringLiteral("99+"));
        QCOMPARE(badgeAccessibleText(120, Source::Review), QStringLiteral("120 Absen perlu dicek"));
    }

    // Bars are written as label:height:tone, labelled by weekday from six days before the given
    // day up to that day. In the third row the largest value, 1000, gets 160 px and 500 gets 80
    // px. A value of 1 would scale to 0.16 px, so it is raised to the 8 px floor. Zero days are 4
    // px in the border tone. A nonzero last day is primary, and other nonzero days are faded.
    void dayChart_data()
    {
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QStringList>("bars"); // label:height:tone

        QTest::newRow("a quiet week: seven grey 4 px bars")
            << QList<qint64>{0, 0, 0, 0, 0, 0, 0}
            << QStringList{"Jum:4:border", "Sab:4:border", "Min:4:border", "Sen:4:border", "Sel:4:border",
                           "Rab:4:border", "Kam:4:border"};
        QTest::newRow("one day with takings fills the chart")
            << QList<qint64>{0, 0, 250000, 0, 0, 0, 0}
            << QStringList{"Jum:4:border", "Sab:4:border", "Min:160:faded", "Sen:4:border", "Sel:4:border",
                           "Rab:4:border", "Kam:4:border"};
        QTest::newRow("today in full colour, a small day keeps 8 px")
            << QList<qint64>{1, 0, 0, 0, 0, 500, 1000}
            << QStringList{"Jum:8:faded", "Sab:4:border", "Min:4:border", "Sen:4:border", "Sel:4:border",
                           "Rab:80:faded", "Kam:160:primary"};
    }
    // The dates also check that the seven-day window crosses a month boundary, starting six days
    // before the given day.
    void dayChart()
    {
        QFETCH(QList<qint64>, values);
        QFETCH(QStringList, bars);
        const QStringList days = sevenDays("2026-11-05");
        QCOMPARE(days.first(), QStringLiteral("2026-10-30"));
        QCOMPARE(days.last(), QStringLiteral("2026-11-05"));
        // Amounts are built from the plain integers in the row.
        QList<Amount> amounts(values.begin(), values.end());
        QStringList got;
        const QList<DayBar> chart = home::dayChart(days, amounts);
        for (const DayBar& bar : chart)
            got << bar.label + u':' + QString::number(bar.height) + u':' + bar.tone;
        QCOMPARE(got, bars);
        // Only the last bar, the given day itself, gets the strong label, as these two checks
        // show.
        QVERIFY(chart.last().strongLabel);
        QVERIFY(!chart.first().strongLabel);
    }

    void dayTooltipAndBadDate()
    {
        // The tooltip is the weekday abbreviation followed by the Rupiah amount with dot thousands
        // separators. A string that is not a date gives no days at all.
        QCOMPARE(dayBar("2026-11-08", 150000, 150000, true).tooltip, QStringLiteral("Min: Rp150.000"));
        QVERIFY(sevenDays("kemarin").isEmpty());
    }

    // Paid and locked both map to success and approved to primary. Any other status checked here,
    // including an unfamiliar one, maps to neutral.
    void payrollCardTones()
    {
        QCOMPARE(payrollCardTone("paid"), QStringLiteral("success"));
        QCOMPARE(payrollCardTone("locked"), QStringLiteral("success"));
        QCOMPARE(payrollCardTone("approved"), QStringLiteral("primary"));
        QCOMPARE(payrollCardTone("draft"), QStringLiteral("neutral"));
        QCOMPARE(payrollCardTone("unlocking"), QStringLiteral("neutral"));
    }

    // Six jobs go in and five come out either way. With the flag off they keep list order (1 to
    // 5). With it on the expected order is 2, 4, 6, 1, 3.
    void todayJobsOrder()
    {
        const QJsonArray jobs = array(R"([{"id":"1","status":"accepted"},{"id":"2","status":"draft"},
            {"id":"3","status":"completed"},{"id":"4","status":"in_progress"},{"id":"5","status":"accepted"},
            {"id":"6","status":"draft"}])");
        const auto ids = [](const QJsonArray& list) {
            QString out;
            for (const QJsonValue& job : list)
                out += job.toObject().value("id").toString();
            return out;
        };
        QCOMPARE(ids(home::todayJobsOrder(jobs, false)), QStringLiteral("12345"));
        QCOMPARE(ids(home::todayJobsOrder(jobs, true)), QStringLiteral("24613"));
        // createdAt is in UTC and is shown in the organization's zone: 02:15Z is 09:15 at UTC+7.
        // The receipt number is appended after " · #" only when present.
        QCOMPARE(jobSubtitle(object(R"({"createdAt":"2026-11-05T02:15:00.000Z","receiptNumber":"J-7"})"),
                             "Asia/Jakarta"),
                 QStringLiteral("09:15 · #J-7"));
        QCOMPARE(jobSubtitle(object(R"({"createdAt":"2026-11-05T02:15:00.000Z"})"), "Asia/Jakarta"),
                 QStringLiteral("09:15"));
    }

    // The title is the viewer's display name. A name that is only spaces falls back to a fixed
    // title.
    void railTitles()
    {
        QCOMPARE(railTitle(viewer(Employee)), QStringLiteral("Budi Santoso"));
        UserSpec nameless;
        nameless.displayName = QStringLiteral("  ");
        QCOMPARE(railTitle(makeUser(nameless)), QStringLiteral("Lumora"));
    }

    // The cache key names the jobs list and its status. The fetch asks for in-progress jobs with a
    // limit of 50, and buildQuery writes the parameters with a leading "?".
    void waitingJobsKey()
    {
        const QuerySpec query = jobsInProgressQuery();
        QCOMPARE(query.key, QStringList({"jobs", "in_progress"}));
        QCOMPARE(buildQuery(query.fetch.params), QStringLiteral("?status=in_progress&limit=50"));
    }
};

// Runs without a GUI application. The moc include is needed because the Q_OBJECT class is defined
// in this .cpp file.
QTEST_GUILESS_MAIN(HomeRulesTest)
#include "tst_home_rules.moc"
