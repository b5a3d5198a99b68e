/*
 * Table-driven Qt tests for the shell's address layer: matchRoute picks a route pattern for a path
 * and binds its named segments, parseAddress splits an address into a path and a decoded search
 * map, formatAddress rebuilds the text, sanitizeSearch filters search values by a route's rule,
 * and pageTitle names a path. Each `_data` slot declares columns and rows, and Qt runs the slot of
 * the same name once per row, fetching that row with QFETCH. searchValues chains the pieces in the
 * order the shell needs them: parse first, then match the parsed path, then sanitize with the
 * matched route's search rule.
 */
#include "ui/shell/address.h"
#include "ui/shell/route_table.h"

#include <QtTest>

using namespace lumora::shell;

class RoutesTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows check that a literal segment wins over a `$` parameter at the same position.
    // "/kasbon/new" must resolve to its own pattern with no params, while "/kasbon/12" binds
    // advanceId to "12". The same holds for "review" and "bonus" next to record and period routes.
    void match_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pattern"); // "" = no route
        QTest::addColumn<QVariantMap>("params");
        QTest::newRow("home") << "/" << "/" << QVariantMap();
        QTest::newRow("literal beats parameter") << "/kasbon/new" << "/kasbon/new" << QVariantMap();
        QTest::newRow("advance") << "/kasbon/12" << "/kasbon/$advanceId"
                                 << QVariantMap{{"advanceId", "12"}};
        QTest::newRow("review is not a record") << "/attendance/review" << "/attendance/review" << QVariantMap();
        QTest::newRow("record") << "/attendance/r-1" << "/attendance/$recordId"
                                << QVariantMap{{"recordId", "r-1"}};
        QTest::newRow("bonus is not a period") << "/payroll/bonus" << "/payroll/bonus" << QVariantMap();
        QTest::newRow("branch hours") << "/branches/b1/hours" << "/branches/$branchId/hours"
                                      << QVariantMap{{"branchId", "b1"}};
        QTest::newRow("console organization") << "/platform/organizations/o1"
                                              << "/platform/organizations/$orgId"
                                              << QVariantMap{{"orgId", "o1"}};
        // "/kasbon/12/edit" has one segment more than "/kasbon/$advanceId", and the row expects no
        // route, so a parameter matches exactly one segment and never the rest of the path.
        QTest::newRow("too deep") << "/kasbon/12/edit" << "" << QVariantMap();
        QTest::newRow("unknown") << "/nowhere" << "" << QVariantMap();
    }
    void match()
    {
        QFETCH(QString, path);
        QFETCH(QString, pattern);
        QFETCH(QVariantMap, params);
        const auto found = matchRoute(path);
        // A missing match is compared as an empty QString, which is why the pattern column uses ""
        // for no route; params are only checked when a route was found.
        QCOMPARE(found ? found->route->pattern : QString(), pattern);
        if (found)
            QCOMPARE(found->params, params);
    }

    void parseAndFormat_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("search");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("plain") << "/kasbon" << "/kasbon" << QVariantMap() << "/kasbon";
        QTest::newRow("trailing slash") << "/kasbon/" << "/kasbon" << QVariantMap() << "/kasbon";
        QTest::newRow("empty is home") << "" << "/" << QVariantMap() << "/";
        // The redirect value is percent-decoded on parse, and formatting encodes '/', '?' and '='
        // again so the nested address stays a single search value.
        QTest::newRow("search decoded") << "/login?redirect=%2Fkasbon%2F1%3Ffrom%3Dx"
                                        << "/login" << QVariantMap{{"redirect", "/kasbon/1?from=x"}}
                                        << "/login?redirect=%2Fkasbon%2F1%3Ffrom%3Dx";
        QTest::newRow("fragment dropped") << "/kasbon#top" << "/kasbon" << QVariantMap() << "/kasbon";
        // Only the first of two "a" values survives, and formatting writes just that one back.
        QTest::newRow("first duplicate wins") << "/x?a=1&a=2" << "/x" << QVariantMap{{"a", "1"}} << "/x?a=1";
    }
    void parseAndFormat()
    {
        QFETCH(QString, address);
        QFETCH(QString, path);
        QFETCH(QVariantMap, search);
        QFETCH(QString, formatted);
        const Address parsed = parseAddress(address);
        QCOMPARE(parsed.path, path);
        QCOMPARE(parsed.search, search);
        QCOMPARE(formatAddress(parsed), formatted);
        // Parsing the formatted text must give back an equal Address, so formatting is stable. For
        // example "/kasbon/" formats to "/kasbon", which parses to the same path and an empty
        // search.
        QCOMPARE(parseAddress(formatted), parsed);
    }

    // Each route carries a search rule naming the keys it keeps and the values each key allows.
    // The rows expect unlisted keys to be dropped, out-of-range values to be dropped and default
    // values to be left out.
    void searchValues_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QVariantMap>("kept");
        QTest::newRow("unlisted route keeps nothing") << "/kasbon?x=1&from=a" << QVariantMap();
        QTest::newRow("login redirect") << "/login?redirect=%2Fkasbon&x=1" << QVariantMap{{"redirect", "/kasbon"}};
        QTest::newRow("privacy from lainnya") << "/privacy?from=lainnya" << QVariantMap{{"from", "lainnya"}};
        QTest::newRow("privacy other from") << "/privacy?from=profile" << QVariantMap();
        QTest::newRow("notifications any from") << "/notifications?from=%2Fjobs" << QVariantMap{{"from", "/jobs"}};
        QTest::newRow("employees new and status")
            << "/employees?new=1&status=late" << QVariantMap{{"new", "1"}, {"status", "late"}};
        QTest::newRow("employees bad status") << "/employees?status=gone" << QVariantMap();
        QTest::newRow("record from review, valid employee")
            << "/attendance/r1?from=review&employee=e_9-A" << QVariantMap{{"from", "review"}, {"employee", "e_9-A"}};
        // "e%209" decodes to "e 9", which the employee rule rejects; with from=home also rejected,
        // nothing is kept.
        QTest::newRow("record bad from, bad employee")
            << "/attendance/r1?from=home&employee=e%209" << QVariantMap();
        QTest::newRow("record employee too long")
            << QStringLiteral("/attendance/r1?employee=") + QString(65, u'a') << QVariantMap();
        // With the 65-character row above, this pins the employee limit: 64 characters are kept,
        // 65 are dropped.
        QTest::newRow("record employee 64 chars")
            << QStringLiteral("/attendance/r1?employee=") + QString(64, u'a')
            << QVariantMap{{"employee", QString(64, u'a')}};
        QTest::newRow("period employee") << "/payroll/p1?employee=e1" << QVariantMap{{"employee", "e1"}};
        QTest::newRow("period empty employee") << "/payroll/p1?employee=" << QVariantMap();
        QTest::newRow("console range 7") << "/platform?range=7" << QVariantMap{{"range", "7"}};
        // range=7 is kept, range=30 is dropped as the default, and range=14 is dropped as invalid.
        QTest::newRow("console range default left out") << "/platform?range=30" << QVariantMap();
        QTest::newRow("console range invalid") << "/platform?range=14" << QVariantMap();
        QTest::newRow("org tab") << "/platform/organizations/o1?tab=notes" << QVariantMap{{"tab", "notes"}};
        QTest::newRow("org tab default left out") << "/platform/organizations/o1?tab=overview" << QVariantMap();
        // login=nope and sort=recent are dropped, recent=1 comes back as "true", and q loses its
        // surrounding spaces, so " ani " becomes "ani".
        QTest::newRow("users filters")
            << "/platform/users?kind=orphan&login=nope&recent=1&sort=recent&q=%20ani%20"
            << QVariantMap{{"kind", "orphan"}, {"recent", "true"}, {"q", "ani"}};
        QTest::newRow("activity action") << "/platform/activity?action=payroll." << QVariantMap();
    }
    void searchValues()
    {
        QFETCH(QString, address);
        QFETCH(QVariantMap, kept);
        const Address parsed = parseAddress(address);
        const auto match = matchRoute(parsed.path);
        // Every address in the table must match some route, or the row fails before sanitizeSearch
        // runs.
        QVERIFY(match);
        QCOMPARE(sanitizeSearch(match->route->search, parsed.search), kept);
    }

    void rangeAsNumber()
    {
        // The search map may hold non-string values: an int 90 for range is accepted and returned
        // as the string "90".
        QCOMPARE(sanitizeSearch(SearchRule::ConsoleOverview, {{"range", 90}}),
                 (QVariantMap{{"range", "90"}}));
    }

    // An exact entry wins over a prefix entry, so "/jobs/new" gets its own title while
    // "/kasbon/12" takes the title for paths under "/kasbon". Login and unknown paths fall back to
    // "Lumora".
    void titles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("home") << "/" << "Beranda";
        QTest::newRow("exact list") << "/kasbon" << "Kasbon";
        QTest::newRow("exact child beats prefix") << "/jobs/new" << "Catat pekerjaan";
        QTest::newRow("review") << "/attendance/review" << "Tinjauan absensi";
        QTest::newRow("bonus") << "/payroll/bonus" << "Bonus kehadiran";
        QTest::newRow("record by prefix") << "/attendance/r1" << "Bukti absensi";
        QTest::newRow("advance by prefix") << "/kasbon/12" << "Detail kasbon";
        QTest::newRow("branch hours by prefix") << "/branches/b1/hours" << "Cabang dan jam kerja";
        QTest::newRow("employee") << "/employees/e1" << "Karyawan";
        QTest::newRow("preview") << "/preview" << "Pratinjau desain";
        QTest::newRow("settings") << "/settings" << "Pengaturan";
        QTest::newRow("pay settings") << "/settings/payroll" << "Aturan gaji";
        QTest::newRow("more") << "/lainnya" << "Lainnya";
        QTest::newRow("login has none") << "/login" << "Lumora";
        QTest::newRow("unknown") << "/nowhere" << "Lumora";
    }
    void titles()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(pageTitle(path), title);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication with no window. The moc include is
// needed because a Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(RoutesTest)
#include "tst_routes.moc"
