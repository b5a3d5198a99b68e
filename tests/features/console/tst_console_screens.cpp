// The console's models against lumora-service with the demo data, signed in
// as the demo operator: the frame's badges and version, the palette's
// sections, the overview's ranges and figures, the activity log's filters,
// pages and export, and the system page's refresh. An owner of an
// organization gets nothing from them.
#include "core/client_core.h"
#include "core/query_cache.h"
#include "features/console/activity_model.h"
#include "features/console/command_palette_model.h"
#include "features/console/console_shell_model.h"
#include "features/console/overview_model.h"
#include "features/console/system_model.h"
#include "host/services/testing/recording_file_saver.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/shell/toasts.h"

#include <QJsonArray>
#include <QtTest>

using namespace lumora;
using namespace lumora::console;

namespace {

constexpr int Wait = 20000;
const QString Operator = QStringLiteral("operator@lumora.test");
const QString Owner = QStringLiteral("owner@bengkel-maju.test");

// Returns the newest toast as "kind:text", for example "success:…", or an empty string when no
// toast is showing, so a test can check the kind with a prefix match.
QString lastToast()
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (toasts->count() == 0)
        return {};
    const QModelIndex last = toasts->index(toasts->count() - 1);
    return toasts->data(last, shell::Toasts::KindRole).toString() + u':'
           + toasts->data(last, shell::Toasts::TextRole).toString();
}

// Collects each distinct "section" value in the order it first appears, so a QCOMPARE on the
// result checks both which sections are present and their order; entries without a section add one
// empty string.
QStringList sectionsOf(const QVariantList& entries)
{
    QStringList sections;
    for (const QVariant& e : entries) {
        const QString section = e.toMap().value("section").toString();
        if (!sections.contains(section))
            sections << section;
    }
    return sections;
}

// Walks every nav group's "entries" list and returns the first entry whose key matches, or an
// empty map, in which case "current" reads false and "badge" reads an empty string.
QVariantMap navEntry(const ConsoleShellModel& shell, const QString& key)
{
    for (const QVariant& group : shell.navGroups()) {
        for (const QVariant& entry : group.toMap().value("entries").toList()) {
            if (entry.toMap().value("key") == key)
                return entry.toMap();
        }
    }
    return {};
}

} // namespace

// All tests share one service process and one signed-in operator client; each test builds its own
// fresh model on top of them.
class TestConsoleScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameShowsBadgesVersionAndOperator();
    void paletteFindsOrganizationsAndUsersByLength();
    void overviewFollowsRangeAndKeepsSeries();
    void activityFiltersPagesAndExports();
    void systemRefreshesOnItsTimer();
    void ownerOfAnOrganizationSeesFailures();

private:
    ServiceProcess m_service;
    // Owned here and reused by every test except the last, so whatever its query cache holds
    // carries from one test into the next.
    std::unique_ptr<ClientCore> m_operator;
};

void TestConsoleScreens::initTestCase()
{
    // QVERIFY2 stops the whole case at start-up and prints the service's own error, because no
    // test can run without it.
    QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
    m_operator = signedInClient(m_service, Operator, Wait);
    QVERIFY(m_operator);
}

void TestConsoleScreens::frameShowsBadgesVersionAndOperator()
{
    ConsoleShellModel shell;
    shell.setCore(m_operator.get());
    // An organization path with any id marks the organizations entry as current and sets the
    // title, without loading that organization.
    shell.setPath(QStringLiteral("/platform/organizations/abc"));
    QCOMPARE(shell.title(), QStringLiteral("Usaha"));
    QVERIFY(navEntry(shell, "organizations").value("current").toBool());
    QVERIFY(!navEntry(shell, "overview").value("current").toBool());

    // The version and the attention counts arrive from the service asynchronously, so the badges
    // are only read after both have filled in.
    QTRY_VERIFY_WITH_TIMEOUT(!shell.version().isEmpty(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!shell.attention().isEmpty(), Wait);
    // The demo has a full, a suspended and two past-due organizations, and
    // two accounts without one.
    QVERIFY(navEntry(shell, "organizations").value("badge").toString().toInt() >= 3);
    QCOMPARE(navEntry(shell, "users").value("badge").toString(), QStringLiteral("2"));
    // An empty badge string means no badge is shown for announcements.
    QCOMPARE(navEntry(shell, "announcements").value("badge").toString(), QString());
    QVERIFY(!shell.attentionBadge().isEmpty());
    QVERIFY(!shell.operatorName().isEmpty());
    QCOMPARE(shell.operatorEmail(), Operator);
}

void TestConsoleScreens::paletteFindsOrganizationsAndUsersByLength()
{
    CommandPaletteModel palette;
    palette.setCore(m_operator.get());
    palette.setOpen(true);
    // With the palette open and no text, only the two fixed sections appear, in this order.
    QCOMPARE(sectionsOf(palette.entries()), (QStringList{"Halaman", "Tindakan"}));

    palette.setText(QStringLiteral("s"));
    // Organization matches show up after a single character; only the user search waits for the
    // delay timer.
    QTRY_VERIFY_WITH_TIMEOUT(sectionsOf(palette.entries()).contains("Usaha"), Wait);
    // Once the text has rested, a single character still asks for no users.
    auto* delay = palette.findChild<QTimer*>(QStringLiteral("userSearchDelay"));
    QVERIFY(delay && delay->interval() == 180);
    QMetaObject::invokeMethod(delay, "timeout");
    QVERIFY(!sectionsOf(palette.entries()).contains("Pengguna"));
    // Checking the cache key shows that no user search request was made at all, not just that its
    // results were hidden.
    QVERIFY(!m_operator->cache()->contains({"platform-users", "search", "s"}));

    palette.setText(QStringLiteral("cantika"));
    QMetaObject::invokeMethod(delay, "timeout");
    QTRY_VERIFY_WITH_TIMEOUT(sectionsOf(palette.entries()).contains("Pengguna"), Wait);
    // When both sections match, organizations still come before users.
    QCOMPARE(sectionsOf(palette.entries()).first(), QStringLiteral("Usaha"));
    const QVariantMap first = palette.entries().first().toMap();
    QCOMPARE(first.value("label").toString(), QStringLiteral("Salon Cantika"));
    QVERIFY(first.value("target").toString().startsWith("/platform/organizations/"));

    palette.move(1);
    QCOMPARE(palette.highlight(), 1);
    // Moving wraps around: from 1, a move of -2 lands on -1, which wraps to the last index.
    palette.move(-2);
    QCOMPARE(palette.highlight(), int(palette.entries().size()) - 1);

    // Closing the palette clears its text and puts the highlight back at 0.
    palette.setOpen(false);
    QCOMPARE(palette.text(), QString());
    QCOMPARE(palette.highlight(), 0);
}

void TestConsoleScreens::overviewFollowsRangeAndKeepsSeries()
{
    OverviewModel overview;
    overview.setCore(m_operator.get());
    // A range of 14 is not taken, so the model falls back to 30, and an empty canonical search
    // shows that the default is not written back into the search.
    overview.setSearch({{"range", "14"}});
    QCOMPARE(overview.range(), 30);
    QVERIFY(overview.canonicalSearch().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(overview.hasData(), Wait);
    QCOMPARE(overview.days().size(), 30);
    QCOMPARE(overview.figures().size(), 6);
    QCOMPARE(overview.attention().size(), 6);
    QCOMPARE(overview.attention().first().toMap().value("count").toInt() > 0, true);
    // The newest list loads separately from the figures, so it gets its own wait.
    QTRY_COMPARE_WITH_TIMEOUT(overview.newest().size(), 5, Wait);
    QVERIFY(!overview.recentActivity().isEmpty());

    overview.setSearch({{"range", "7"}});
    QCOMPARE(overview.range(), 7);
    // The 30-day figures stay, dimmed, until the 7-day ones arrive.
    QVERIFY(overview.dimmed());
    QCOMPARE(overview.days().size(), 30);
    QTRY_COMPARE_WITH_TIMEOUT(overview.days().size(), 7, Wait);
    QVERIFY(!overview.dimmed());

    // After three toggles, only transactions is still selected, so toggling never leaves the
    // selection empty.
    overview.toggleSeries("attendance");
    overview.toggleSeries("jobs");
    overview.toggleSeries("transactions"); // the last one stays
    QStringList selected;
    for (const QVariant& s : overview.series()) {
        if (s.toMap().value("selected").toBool())
            selected << s.toMap().value("key").toString();
    }
    QCOMPARE(selected, QStringList{"transactions"});
}

void TestConsoleScreens::activityFiltersPagesAndExports()
{
    testing::RecordingFileSaver saver;
    FileSaver::setShared(&saver);
    ActivityModel activity;
    activity.setCore(m_operator.get());
    QTRY_VERIFY_WITH_TIMEOUT(activity.hasData(), Wait);
    const int all = activity.count();
    QVERIFY(all > 0);
    // The demo log fits on one page, so there is no next page and the footer shows its end-of-log
    // text.
    QVERIFY(!activity.hasMore());
    QCOMPARE(activity.footerText(), QStringLiteral("Sudah sampai catatan paling lama."));

    // The blank q is dropped from the filter, while the action prefix is kept and limits entries
    // to matching actions.
    activity.setSearch({{"action", "organization."}, {"q", "  "}});
    QCOMPARE(activity.filter(), (QVariantMap{{"action", "organization."}}));
    QTRY_VERIFY_WITH_TIMEOUT(activity.hasData() && activity.count() > 0 && activity.count() < all, Wait);
    for (const QJsonValue& entry : activity.entries())
        QVERIFY(entry.toObject().value("action").toString().startsWith("organization."));

    // This action value is not accepted, so action() stays empty, and the q text that matches
    // nothing leaves zero entries.
    activity.setSearch({{"action", "payroll."}, {"q", "tidak-ada-yang-begini"}});
    QCOMPARE(activity.action(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(activity.hasData() && activity.count() == 0, Wait);

    activity.setSearch({});
    QTRY_COMPARE_WITH_TIMEOUT(activity.count(), all, Wait);
    // The export covers the full, unfiltered list that was restored just above.
    activity.exportCsv();
    QCOMPARE(saver.saved.size(), 1);
    QCOMPARE(saver.saved.first().type, QStringLiteral("text/csv"));
    QVERIFY(saver.saved.first().name.startsWith("aktivitas-konsol-"));
    // The file starts with the UTF-8 byte order mark and then the header row.
    QVERIFY(saver.saved.first().bytes.startsWith("\xEF\xBB\xBFWaktu,Pelaku,"));
    // The number of CRLF pairs has to equal the entry count, which ties the exported rows to the
    // entries loaded.
    QCOMPARE(saver.saved.first().bytes.count("\r\n"), all);
    QVERIFY(lastToast().startsWith("success:"));
    FileSaver::setShared(nullptr);
}

void TestConsoleScreens::systemRefreshesOnItsTimer()
{
    SystemModel system;
    system.setCore(m_operator.get());
    // Before the first response arrives, the health label shows its checking text.
    QCOMPARE(system.healthLabel(), QStringLiteral("Memeriksa…"));
    QTRY_VERIFY_WITH_TIMEOUT(system.hasData(), Wait);
    // Each finished check adds one round trip, so the first load gives exactly one.
    QCOMPARE(system.roundTrips().size(), 1);
    QVERIFY(system.health() == u"healthy" || system.health() == u"slow");
    QVERIFY(system.migrationCount() > 0);
    QVERIFY(!system.migrations().isEmpty());
    QVERIFY(!system.migrations().first().toMap().value("number").toString().isEmpty());
    const QVariantList tables = system.tables();
    QVERIFY(tables.size() > 3);
    QCOMPARE(tables.first().toMap().value("percent").toInt(), 100);

    auto* timer = system.findChild<QTimer*>(QStringLiteral("systemRefresh"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 15000);
    // Firing the timeout directly triggers a refresh without waiting 15 s, and the second round
    // trip shows the timer drives it.
    QMetaObject::invokeMethod(timer, "timeout");
    QTRY_COMPARE_WITH_TIMEOUT(system.roundTrips().size(), 2, Wait);
}

void TestConsoleScreens::ownerOfAnOrganizationSeesFailures()
{
    // The owner signs in as a separate client on the same service; that client is destroyed when
    // this test ends.
    std::unique_ptr<ClientCore> owner = signedInClient(m_service, Owner, Wait);
    QVERIFY(owner);
    OverviewModel overview;
    overview.setCore(owner.get());
    // Both models end up in their failed state with fixed error texts instead of data.
    QTRY_VERIFY_WITH_TIMEOUT(overview.failed(), Wait);
    QCOMPARE(overview.errorText(), QStringLiteral("Gagal memuat ringkasan."));
    SystemModel system;
    system.setCore(owner.get());
    QTRY_VERIFY_WITH_TIMEOUT(system.failed(), Wait);
    QCOMPARE(system.healthLabel(), QStringLiteral("API tidak terjangkau"));
}

// A Q_OBJECT class defined in a .cpp file needs its moc output included at the end, as the next
// line does.
QTEST_MAIN(TestConsoleScreens)
#include "tst_console_screens.moc"
