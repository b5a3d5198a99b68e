// The console's rules as tables: meters and load levels, relative times,
// compact figures, the CSV cells, the palette's sections, the keyboard's
// go-to sequences, attention and badges, and the page rules of the
// overview, the activity log and the system status.
#include "features/console/activity_rules.h"
#include "features/console/console_navigation.h"
#include "features/console/console_rules.h"
#include "features/console/csv_export.h"
#include "features/console/overview_rules.h"
#include "features/console/palette_rules.h"
#include "features/console/system_rules.h"

#include <QJsonDocument>
#include <QtTest>

using namespace lumora;
using namespace lumora::console;

namespace {

// Parses literal JSON text. Text that is not a JSON array yields an empty array, because
// QJsonDocument::array() returns an empty one for any other document.
QJsonArray jsonArray(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

// Same as jsonArray, for an object. Unparseable text gives an empty object.
QJsonObject jsonObject(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Fixed UTC instant shared by every time rule here, so relative texts and day groupings do not
// depend on the real clock.
const QDateTime Now = QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC);

QString ago(qint64 seconds)
{
    return Now.addSecs(-seconds).toString(Qt::ISODateWithMs);
}

// Returns the labels of one section in the palette's own order, so comparisons check order within
// that section.
QStringList labels(const QList<PaletteEntry>& entries, const QString& section)
{
    QStringList out;
    for (const PaletteEntry& e : entries) {
        if (e.section == section)
            out << e.label;
    }
    return out;
}

} // namespace

// Each name_data slot feeds rows to the slot of the same name through QFETCH. QtTest runs every
// private slot.
class TestConsoleRules : public QObject
{
    Q_OBJECT

private slots:
    void meters_data();
    void meters();
    void loadLevels_data();
    void loadLevels();
    void relativeTimes_data();
    void relativeTimes();
    void compactFigures_data();
    void compactFigures();
    void csvCells_data();
    void csvCells();
    void csvDocumentHasMarkCommasAndCrLf();
    void paletteSections();
    void paletteKeepsOrderAndLimits();
    void goSequences_data();
    void goSequences();
    void attentionOrderAndBadges();
    void currentEntry_data();
    void currentEntry();
    void changeBadges_data();
    void changeBadges();
    void seriesToggling();
    void overviewRange_data();
    void overviewRange();
    void activityAddressState_data();
    void activityAddressState();
    void activityDetails_data();
    void activityDetails();
    void activityTargets();
    void activityGroupsByDay();
    void activityCsvRows();
    void health_data();
    void health();
    void migrationNames_data();
    void migrationNames();
    void tablesSortedWithBars();
};

// A limit of zero or less counts as full at 100%. A ratio of 0.8 is near, and 0.7 is ok. At or
// above the limit it is full, clamped to 100. The percent is floored, so 2/3 gives 66. A nonzero
// use too small to see, such as 1/100, is raised to 4, while 0 stays 0.
void TestConsoleRules::meters_data()
{
    QTest::addColumn<double>("used");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("percent");
    QTest::newRow("no limit is full") << 3.0 << 0.0 << "full" << 100;
    QTest::newRow("negative limit is full") << 0.0 << -1.0 << "full" << 100;
    QTest::newRow("8 of 10 near") << 8.0 << 10.0 << "near" << 80;
    QTest::newRow("7 of 10 ok") << 7.0 << 10.0 << "ok" << 70;
    QTest::newRow("0 of 10 empty") << 0.0 << 10.0 << "ok" << 0;
    QTest::newRow("1 of 100 shows a sliver") << 1.0 << 100.0 << "ok" << 4;
    QTest::newRow("at the limit") << 10.0 << 10.0 << "full" << 100;
    QTest::newRow("over the limit clamps") << 12.0 << 10.0 << "full" << 100;
    QTest::newRow("floor, not round") << 2.0 << 3.0 << "ok" << 66;
}

void TestConsoleRules::meters()
{
    QFETCH(double, used);
    QFETCH(double, limit);
    QFETCH(QString, level);
    QFETCH(int, percent);
    QCOMPARE(levelKey(meterLevel(used, limit)), level);
    QCOMPARE(meterPercent(used, limit), percent);
}

// In each row the level follows the higher of the two ratios. For example, 2/10 employees and 3/3
// branches give full. A branch limit of 0 also gives full.
void TestConsoleRules::loadLevels_data()
{
    QTest::addColumn<QList<double>>("usage"); // employees, limit, branches, limit
    QTest::addColumn<QString>("level");
    QTest::newRow("both low") << QList<double>{2, 10, 1, 3} << "ok";
    QTest::newRow("branches decide") << QList<double>{2, 10, 3, 3} << "full";
    QTest::newRow("employees near") << QList<double>{8, 10, 0, 3} << "near";
    QTest::newRow("zero branch limit is full") << QList<double>{0, 10, 0, 0} << "full";
}

void TestConsoleRules::loadLevels()
{
    QFETCH(QList<double>, usage);
    QFETCH(QString, level);
    QCOMPARE(levelKey(loadLevel(loadRatio(usage[0], usage[1], usage[2], usage[3]))), level);
}

// The rows walk the thresholds. Under 60 s, or a time in the future, reads as just now. Minutes
// are floored, so 3599 s is 59 minutes. 61 minutes is 1 hour, 30 hours is "kemarin" and 48 hours
// is 2 days. An empty instant reads as never, and unreadable text shows a dash.
void TestConsoleRules::relativeTimes_data()
{
    QTest::addColumn<QString>("instant");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QString() << "belum pernah";
    QTest::newRow("unreadable") << "kemarin sore" << "—";
    QTest::newRow("59 s") << ago(59) << "baru saja";
    QTest::newRow("in the future") << Now.addSecs(300).toString(Qt::ISODate) << "baru saja";
    QTest::newRow("60 s") << ago(60) << "1 menit lalu";
    QTest::newRow("59 min 59 s") << ago(3599) << "59 menit lalu";
    QTest::newRow("61 min") << ago(61 * 60) << "1 jam lalu";
    QTest::newRow("30 h") << ago(30 * 3600) << "kemarin";
    QTest::newRow("48 h") << ago(48 * 3600) << "2 hari lalu";
    // 59.6 s is rounded to 60 s before the thresholds apply, so it reads as one minute.
    QTest::newRow("rounds half seconds") << Now.addMSecs(-59'600).toString(Qt::ISODateWithMs)
                                         << "1 menit lalu";
}

void TestConsoleRules::relativeTimes()
{
    QFETCH(QString, instant);
    QFETCH(QString, text);
    QCOMPARE(relativeTime(instant, Now), text);
}

// Figures below 10 000 are grouped with a dot. From 10 000 up they are scaled to rb, jt or M with
// one decimal comma, and ",0" is left out. 999 960 is 999.96 rb, which rounds to 1000.0 rb and
// therefore moves up to "1 jt".
void TestConsoleRules::compactFigures_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << 950.0 << "950";
    QTest::newRow("grouped below 10 000") << 9999.0 << "9.999";
    QTest::newRow("10 000") << 10000.0 << "10 rb";
    QTest::newRow("one decimal") << 12345.0 << "12,3 rb";
    QTest::newRow("rounds") << 12360.0 << "12,4 rb";
    QTest::newRow("millions") << 1500000.0 << "1,5 jt";
    QTest::newRow("rounding crosses a unit") << 999960.0 << "1 jt";
    QTest::newRow("billions") << 2000000000.0 << "2 M";
}

void TestConsoleRules::compactFigures()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(compactFigure(value), text);
}

// A cell starting with =, +, -, @ or a tab gets a leading apostrophe. A cell is quoted when it
// holds a comma, a quote, a line feed or a carriage return, with inner quotes doubled. The
// apostrophe is added before quoting, so "=1,2" becomes "'=1,2" in quotes. An "=" anywhere but the
// start is left alone.
void TestConsoleRules::csvCells_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("cell");
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("plain") << QVariant("Bengkel Maju") << "Bengkel Maju";
    QTest::newRow("number") << QVariant(42) << "42";
    QTest::newRow("formula") << QVariant("=SUM(A1)") << "'=SUM(A1)";
    QTest::newRow("plus") << QVariant("+62812") << "'+62812";
    QTest::newRow("minus") << QVariant("-1") << "'-1";
    QTest::newRow("at") << QVariant("@cmd") << "'@cmd";
    QTest::newRow("tab") << QVariant("\tx") << "'\tx";
    QTest::newRow("carriage return is also quoted") << QVariant("\rx") << "\"'\rx\"";
    QTest::newRow("comma") << QVariant("Maju, Jaya") << "\"Maju, Jaya\"";
    QTest::newRow("quote doubled") << QVariant("Toko \"Baru\"") << "\"Toko \"\"Baru\"\"\"";
    QTest::newRow("line break") << QVariant("a\nb") << "\"a\nb\"";
    QTest::newRow("formula with comma") << QVariant("=1,2") << "\"'=1,2\"";
    QTest::newRow("equals inside is fine") << QVariant("a=b") << "a=b";
}

void TestConsoleRules::csvCells()
{
    QFETCH(QVariant, value);
    QFETCH(QString, cell);
    QCOMPARE(csvCell(value), cell);
}

void TestConsoleRules::csvDocumentHasMarkCommasAndCrLf()
{
    // The file is the mark, then the header, then the rows, joined by CRLF with no break after the
    // last row. A null value gives an empty cell, and "y,z" is quoted.
    const QByteArray doc = csvDocument({"A", "B"}, {{"x", QVariant()}, {1, "y,z"}});
    QCOMPARE(doc, QByteArray("\xEF\xBB\xBF" "A,B\r\nx,\r\n1,\"y,z\""));
}

// With an empty query the palette shows 7 pages and 4 actions and no organizations or users. A
// one-character query matches organizations, including the inactive one, but never users. From two
// characters, the trimmed query is matched without regard to case.
void TestConsoleRules::paletteSections()
{
    const QJsonArray orgs = jsonArray(R"([{"id":"o1","name":"Bengkel Maju","isActive":true},
                                         {"id":"o2","name":"Salon Ayu","isActive":false}])");
    const QJsonArray users = jsonArray(R"([{"userId":"u1","displayName":"Ayu Lestari","email":"ayu@x.test"}])");

    // Nothing typed: pages and actions only.
    QList<PaletteEntry> all = paletteEntries({}, orgs, users);
    QVERIFY(labels(all, "Usaha").isEmpty());
    QVERIFY(labels(all, "Pengguna").isEmpty());
    QCOMPARE(labels(all, "Halaman").size(), 7);
    QCOMPARE(labels(all, "Tindakan").size(), 4);

    // One character: organizations and pages, never users.
    const QList<PaletteEntry> one = paletteEntries(QStringLiteral("a"), orgs, users);
    QCOMPARE(labels(one, "Usaha"), (QStringList{"Bengkel Maju", "Salon Ayu"}));
    QVERIFY(labels(one, "Pengguna").isEmpty());
    QVERIFY(labels(one, "Halaman").contains("Aktivitas"));

    // Two characters: users too; hints and targets.
    const QList<PaletteEntry> two = paletteEntries(QStringLiteral(" AYU "), orgs, users);
    QCOMPARE(labels(two, "Usaha"), QStringList{"Salon Ayu"});
    // Organizations come before users, so front() is the organization and at(1) is the user. An
    // inactive organization is hinted as suspended, and a user is hinted by e-mail.
    QCOMPARE(two.front().hint, QStringLiteral("Ditangguhkan"));
    QCOMPARE(two.front().target, QStringLiteral("/platform/organizations/o2"));
    QCOMPARE(labels(two, "Pengguna"), QStringList{"Ayu Lestari"});
    QCOMPARE(two.at(1).hint, QStringLiteral("ayu@x.test"));
    QCOMPARE(two.at(1).target, QStringLiteral("/platform/users/u1"));

    // Pages carry their shortcut; actions their kind. (The service's user
    // search would find nobody for these.)
    const QList<PaletteEntry> tema = paletteEntries(QStringLiteral("tema"), orgs, {});
    QCOMPARE(tema.size(), 1);
    QCOMPARE(tema.front().kind, PaletteEntry::Kind::ToggleTheme);
    const QList<PaletteEntry> status = paletteEntries(QStringLiteral("status"), orgs, {});
    QCOMPARE(status.front().hint, QStringLiteral("G S"));
    QCOMPARE(paletteEntries(QStringLiteral("pintasan"), orgs, {}).front().kind,
             PaletteEntry::Kind::ShowShortcuts);
    // A query matching nothing gives an empty list, with no empty sections left in.
    QVERIFY(paletteEntries(QStringLiteral("zzz"), orgs, {}).isEmpty());
}

// All nine organizations and nine users match "pengguna". Each section is capped at 6 and keeps
// the input order. A section name is recorded only when it changes, so a section split into two
// runs would show up twice.
void TestConsoleRules::paletteKeepsOrderAndLimits()
{
    QJsonArray orgs;
    QJsonArray users;
    for (int i = 0; i < 9; ++i) {
        orgs.append(QJsonObject{{"id", QString::number(i)}, {"name", QStringLiteral("Usaha Pengguna %1").arg(i)}});
        users.append(QJsonObject{{"userId", QString::number(i)}, {"displayName", QStringLiteral("Pengguna %1").arg(i)}});
    }
    const QList<PaletteEntry> entries = paletteEntries(QStringLiteral("pengguna"), orgs, users);
    QStringList sections;
    for (const PaletteEntry& e : entries) {
        if (sections.isEmpty() || sections.last() != e.section)
            sections << e.section;
    }
    QCOMPARE(sections, (QStringList{"Usaha", "Pengguna", "Halaman"}));
    QCOMPARE(labels(entries, "Usaha").size(), 6);
    QCOMPARE(labels(entries, "Pengguna").size(), 6);
    QCOMPARE(labels(entries, "Usaha").front(), QStringLiteral("Usaha Pengguna 0"));
}

void TestConsoleRules::goSequences_data()
{
    // Each step: key text, ms since the previous key, busy, modifier.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<QString>("outcome");
    // The second key counts at exactly 1200 ms after "g" but not at 1500.
    QTest::newRow("g u within 1.2 s") << QStringList{"g", "u"} << QList<int>{0, 1200} << "nav:/platform/organizations";
    QTest::newRow("g u after 1.5 s") << QStringList{"g", "u"} << QList<int>{0, 1500} << "none";
    QTest::newRow("g r") << QStringList{"g", "r"} << QList<int>{0, 100} << "nav:/platform";
    QTest::newRow("g o reaches the operators") << QStringList{"g", "o"} << QList<int>{0, 100} << "nav:/platform/owners";
    QTest::newRow("capital G S") << QStringList{"G", "S"} << QList<int>{0, 100} << "nav:/platform/system";
    QTest::newRow("another key breaks it") << QStringList{"g", "x", "u"} << QList<int>{0, 10, 10} << "none";
    // The second "g" restarts the sequence. "u" arrives 1000 ms after it, though 2000 ms after the
    // first "g", and still counts.
    QTest::newRow("g g u restarts") << QStringList{"g", "g", "u"} << QList<int>{0, 1000, 1000} << "nav:/platform/organizations";
    QTest::newRow("letter alone") << QStringList{"u"} << QList<int>{0} << "none";
    QTest::newRow("question mark") << QStringList{"?"} << QList<int>{0} << "help";
    // While busy, plain sequences are ignored, but Ctrl+K still toggles the palette.
    QTest::newRow("typing ignores it") << QStringList{"busy:g", "busy:u"} << QList<int>{0, 10} << "none";
    QTest::newRow("ctrl k while typing") << QStringList{"busy:ctrl:k"} << QList<int>{0} << "palette";
    QTest::newRow("ctrl g is not g") << QStringList{"ctrl:g", "u"} << QList<int>{0, 10} << "none";
    QTest::newRow("alt u after g") << QStringList{"g", "alt:u"} << QList<int>{0, 10} << "none";
}

void TestConsoleRules::goSequences()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, gaps);
    QFETCH(QString, outcome);
    ShortcutTracker tracker;
    // Time is a running millisecond counter, and each step's gap is added before its press.
    qint64 now = 10'000;
    ShortcutOutcome last;
    for (int i = 0; i < keys.size(); ++i) {
        now += gaps[i];
        QString typed = keys[i];
        KeyPress key;
        // The prefixes are stripped in this fixed order, so "busy:ctrl:k" sets both flags.
        // Prefixes written in another order would not all be read.
        for (const char* prefix : {"busy:", "ctrl:", "alt:"}) {
            if (typed.startsWith(QLatin1String(prefix))) {
                typed.remove(0, int(qstrlen(prefix)));
                if (qstrcmp(prefix, "busy:") == 0)
                    key.busy = true;
                else if (qstrcmp(prefix, "ctrl:") == 0)
                    key.commandOrControl = true;
                else
                    key.alt = true;
            }
        }
        key.text = typed;
        // A key code is given only for "k". Every other key is recognised from its text alone.
        key.key = typed == u"k" ? Qt::Key_K : 0;
        // Only the outcome of the final press is checked. Earlier presses matter only through the
        // tracker's state.
        last = tracker.press(key, now);
    }
    QString got = QStringLiteral("none");
    if (last.kind == ShortcutOutcome::Kind::Navigate)
        got = QStringLiteral("nav:") + last.address;
    else if (last.kind == ShortcutOutcome::Kind::ShowHelp)
        got = QStringLiteral("help");
    else if (last.kind == ShortcutOutcome::Kind::TogglePalette)
        got = QStringLiteral("palette");
    QCOMPARE(got, outcome);
}

void TestConsoleRules::attentionOrderAndBadges()
{
    const QJsonArray attention = jsonArray(R"([
        {"kind":"suspended","count":1,"sample":[{"name":"Salon Ayu"}]},
        {"kind":"at_limit","count":2,"sample":[{"name":"A"},{"name":"B"}]},
        {"kind":"past_due","count":0,"sample":[]},
        {"kind":"quiet","count":3,"sample":[]},
        {"kind":"orphans","count":2,"sample":[]}])");
    QStringList kinds;
    for (const QVariant& row : orderedAttention(attention))
        kinds << row.toMap().value("kind").toString();
    // The missing near_limit counts 0; those with a count first.
    QCOMPARE(kinds, (QStringList{"suspended", "at_limit", "quiet", "orphans", "past_due", "near_limit"}));
    // Only the four kinds with a nonzero count stay open. at_limit joins its sample names, quiet
    // has fixed text, and orphans link to the user list filtered by kind.
    const QVariantList open = openAttention(attention);
    QCOMPARE(open.size(), 4);
    QCOMPARE(open.at(1).toMap().value("text").toString(), QStringLiteral("A, B"));
    QCOMPARE(open.at(2).toMap().value("text").toString(), QStringLiteral("Tidak ada absen, pekerjaan, atau transaksi."));
    QCOMPARE(open.at(3).toMap().value("target").toString(), QStringLiteral("/platform/users?kind=orphan"));
    QCOMPARE(organizationsBadge(attention), 3);
    QCOMPARE(usersBadge(attention), 2);
    // The total adds every count: 1 + 2 + 0 + 3 + 2 = 8.
    QCOMPARE(attentionTotal(attention), 8);
    QCOMPARE(badgeText(0), QString());
    QCOMPARE(badgeText(99), QStringLiteral("99"));
    // A count of 0 shows no badge, and anything above 99 shows "99+".
    QCOMPARE(badgeText(100), QStringLiteral("99+"));
}

// Paths match an entry by whole segment, so "/platform/usersx" matches nothing. Paths with no
// entry, including bootstrap, get an empty key and the overview title.
void TestConsoleRules::currentEntry_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("overview exact") << "/platform" << "overview" << "Ringkasan";
    QTest::newRow("below organizations") << "/platform/organizations/o1" << "organizations" << "Usaha";
    QTest::newRow("system") << "/platform/system" << "system" << "Status sistem";
    QTest::newRow("a lookalike prefix") << "/platform/usersx" << "" << "Ringkasan";
    QTest::newRow("bootstrap") << "/platform/bootstrap" << "" << "Ringkasan";
}

void TestConsoleRules::currentEntry()
{
    QFETCH(QString, path);
    QFETCH(QString, key);
    QFETCH(QString, title);
    QCOMPARE(currentEntryKey(path), key);
    QCOMPARE(pageTitle(path), title);
}

// Growth from 0 reads "baru", and two zeros read "tetap". Otherwise the change is a rounded
// percent: 15 over 12 is +25% and 9 over 10 is -10%. 1001 over 1000 is +0.1%, which rounds to 0
// and reads "tetap". Dropping to 0 gives -100%.
void TestConsoleRules::changeBadges_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tone");
    QTest::newRow("new") << 5.0 << 0.0 << "baru" << "primary";
    QTest::newRow("both zero") << 0.0 << 0.0 << "tetap" << "neutral";
    QTest::newRow("equal") << 7.0 << 7.0 << "tetap" << "neutral";
    QTest::newRow("up") << 15.0 << 12.0 << "+25%" << "success";
    QTest::newRow("down") << 9.0 << 10.0 << "-10%" << "danger";
    QTest::newRow("tiny change rounds to tetap") << 1001.0 << 1000.0 << "tetap" << "neutral";
    QTest::newRow("to zero") << 0.0 << 4.0 << "-100%" << "danger";
}

void TestConsoleRules::changeBadges()
{
    QFETCH(double, value);
    QFETCH(double, previous);
    QFETCH(QString, text);
    QFETCH(QString, tone);
    const ChangeBadge badge = changeBadge(value, previous);
    QCOMPARE(badge.text, text);
    QCOMPARE(badge.tone, tone);
}

// Turning off the only selected series leaves it on, and an unknown key changes nothing. Adding a
// series puts it back in default order, so attendance comes before transactions.
void TestConsoleRules::seriesToggling()
{
    QCOMPARE(defaultSeriesSelection(), (QStringList{"attendance", "jobs", "transactions"}));
    QCOMPARE(toggleSeries({"attendance"}, "attendance"), QStringList{"attendance"});
    QCOMPARE(toggleSeries({"transactions"}, "attendance"), (QStringList{"attendance", "transactions"}));
    QCOMPARE(toggleSeries({"attendance", "jobs"}, "attendance"), QStringList{"jobs"});
    QCOMPARE(toggleSeries({"jobs"}, "unknown"), QStringList{"jobs"});
}

// normalizedRange accepts 7, 30 and 90 and turns anything else into 30. overviewSearch keeps range
// only when it is not 30, so 30, 14 and text are all left out.
void TestConsoleRules::overviewRange_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("kept");
    QTest::newRow("7") << "7" << 7 << true;
    QTest::newRow("90") << "90" << 90 << true;
    QTest::newRow("30 is left out") << "30" << 30 << false;
    QTest::newRow("14 reads as 30") << "14" << 30 << false;
    QTest::newRow("text") << "abc" << 30 << false;
}

void TestConsoleRules::overviewRange()
{
    QFETCH(QString, given);
    QFETCH(int, range);
    QFETCH(bool, kept);
    QCOMPARE(normalizedRange(given), range);
    QCOMPARE(overviewSearch({{"range", given}}).contains("range"), kept);
}

// An action value is kept only as a known group prefix ending in a dot. An unknown group such as
// "payroll." is dropped, and so is a full action key. q is trimmed, cut to 80 characters, and
// dropped when blank.
void TestConsoleRules::activityAddressState_data()
{
    QTest::addColumn<QVariantMap>("search");
    QTest::addColumn<QVariantMap>("kept");
    QTest::newRow("group kept") << QVariantMap{{"action", "user."}} << QVariantMap{{"action", "user."}};
    QTest::newRow("payroll. dropped") << QVariantMap{{"action", "payroll."}} << QVariantMap{};
    QTest::newRow("full key dropped") << QVariantMap{{"action", "user.delete"}} << QVariantMap{};
    QTest::newRow("q trimmed") << QVariantMap{{"q", "  maju "}} << QVariantMap{{"q", "maju"}};
    QTest::newRow("q cut at 80") << QVariantMap{{"q", QString(90, u'x')}} << QVariantMap{{"q", QString(80, u'x')}};
    QTest::newRow("blank q dropped") << QVariantMap{{"q", "   "}} << QVariantMap{};
}

void TestConsoleRules::activityAddressState()
{
    QFETCH(QVariantMap, search);
    QFETCH(QVariantMap, kept);
    QCOMPARE(activitySearch(search), kept);
}

void TestConsoleRules::activityDetails_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("chips");
    QTest::newRow("plan change with labels")
        << R"({"action":"organization.update","metadata":{"plan":{"from":"free","to":"business"}}})"
        << QStringList{"Paket: Free → Business"};
    // The limits are shown as numbers. branchLimit has a null side and gets no chip. The segment
    // chip comes before the employee limit, which is not the order of the keys in the JSON.
    QTest::newRow("limits as numbers, broken side skipped")
        << R"({"action":"organization.update","metadata":{"employeeLimit":{"from":10,"to":25},
              "branchLimit":{"from":1,"to":null},"segment":{"from":"customer","to":"tester"}}})"
        << QStringList{"Tanda: Pelanggan → Tester", "Batas karyawan: 10 → 25"};
    QTest::newRow("suspend reason trimmed")
        << R"({"action":"organization.suspend","metadata":{"reason":"  Tunggakan 3 bulan "}})"
        << QStringList{"Alasan: Tunggakan 3 bulan"};
    // A reason that is blank after trimming gives no chip at all.
    QTest::newRow("suspend without reason")
        << R"({"action":"organization.suspend","metadata":{"reason":"  "}})" << QStringList{};
    QTest::newRow("delete") << R"({"action":"organization.delete","metadata":{"deletedUsers":4}})"
                            << QStringList{"4 login ikut terhapus"};
    QTest::newRow("announcement") << R"({"action":"announcement.send","metadata":{"audience":"owners","recipients":9}})"
                                  << QStringList{"Owner saja", "9 penerima"};
    QTest::newRow("no metadata") << R"({"action":"user.disable","metadata":null})" << QStringList{};
}

void TestConsoleRules::activityDetails()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, chips);
    QStringList got;
    // jsonObject takes a C string, so the row's QString is passed as UTF-8.
    for (const DetailChip& chip : detailChips(jsonObject(entry.toUtf8().constData())))
        got << chip.text;
    QCOMPARE(got, chips);
}

void TestConsoleRules::activityTargets()
{
    const auto entry = [](const char* action, const char* type, const char* id) {
        return QJsonObject{{"action", action}, {"targetType", type}, {"targetId", id}, {"targetLabel", "X"}};
    };
    QCOMPARE(targetAddress(entry("organization.suspend", "organization", "o1")), QStringLiteral("/platform/organizations/o1"));
    // A deleted organization gets no address, since its page is gone, and targetGone reports it.
    QCOMPARE(targetAddress(entry("organization.delete", "organization", "o1")), QString());
    QVERIFY(targetGone(entry("organization.delete", "organization", "o1")));
    QVERIFY(targetGone(entry("user.delete", "user", "u1")));
    // An owner target links to the user page by the same id.
    QCOMPARE(targetAddress(entry("owner.add", "owner", "u2")), QStringLiteral("/platform/users/u2"));
    QCOMPARE(targetAddress(entry("announcement.send", "announcement", "a1")), QStringLiteral("/platform/announcements"));
    QCOMPARE(targetAddress(entry("announcement.delete", "announcement", "a1")), QString());
    QCOMPARE(targetAddress(entry("role.update", "role", "r1")), QString());
    QCOMPARE(targetTypeLabel("role"), QStringLiteral("role"));
    // A target type or action key with no label is shown as it is.
    QCOMPARE(actionLabel("weird.key"), QStringLiteral("weird.key"));
    QCOMPARE(actionTone("user.sessions.revoke"), QStringLiteral("danger"));
    QCOMPARE(actionTone("owner.bootstrap"), QStringLiteral("success"));
    QCOMPARE(actionTone("organization.update"), QStringLiteral("primary"));
}

void TestConsoleRules::activityGroupsByDay()
{
    const QTimeZone zone("Asia/Jakarta");
    // 10:00 UTC is 17:00 in Jakarta; 18:00 UTC the day before is already
    // the 16th there.
    const QJsonArray entries = jsonArray(R"([
        {"id":"1","action":"user.disable","actor":{"displayName":"Rina","email":"rina@x.test"},"createdAt":"2026-12-16T09:00:00Z"},
        {"id":"2","action":"user.enable","actor":{"displayName":"Rina","email":null},"createdAt":"2026-12-15T18:00:00Z"},
        {"id":"3","action":"user.enable","actor":{"displayName":"Rina"},"createdAt":"2026-12-15T10:00:00Z"},
        {"id":"4","action":"user.enable","actor":{"displayName":"Rina"},"createdAt":"2026-12-10T10:00:00Z"}])");
    // Entries are grouped by calendar day in the given zone. Entries 1 and 2 both fall on the 16th
    // in Jakarta. Entry 3 is 17:00 on the 15th there, which is yesterday. Entry 4 gets a full
    // dated heading.
    const QVariantList groups = groupActivity(entries, Now, zone);
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups[0].toMap().value("heading").toString(), QStringLiteral("Hari ini"));
    QCOMPARE(groups[0].toMap().value("count").toInt(), 2);
    QCOMPARE(groups[1].toMap().value("heading").toString(), QStringLiteral("Kemarin"));
    QCOMPARE(groups[2].toMap().value("heading").toString(), QStringLiteral("Kamis, 10 Desember 2026"));
    const QVariantMap first = groups[0].toMap().value("entries").toList().front().toMap();
    // The time joins the relative text and the local clock time. 09:00Z is 16:00 in Jakarta, one
    // hour before Now at 17:00.
    QCOMPARE(first.value("time").toString(), QStringLiteral("1 jam lalu · 16:00"));
    QCOMPARE(first.value("actorEmail").toString(), QStringLiteral("rina@x.test"));
}

void TestConsoleRules::activityCsvRows()
{
    const QJsonArray entries = jsonArray(R"([
        {"action":"organization.update","actor":{"displayName":"=Rina","email":"rina@x.test"},
         "targetType":"organization","targetId":"o1","targetLabel":null,"createdAt":"2026-12-16T09:00:00Z",
         "metadata":{"plan":{"from":"free","to":"starter"},"branchLimit":{"from":1,"to":3}}},
        {"action":"owner.add","actor":{"displayName":"Rina","email":null},"targetType":"owner",
         "targetId":null,"targetLabel":null,"createdAt":"2026-12-16T08:00:00Z","metadata":null}])");
    const QByteArray csv = activityCsv(entries);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    // Three lines means there is no empty line after the last row.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Waktu,Pelaku,Email pelaku,Tindakan,Jenis target,Target,Detail"));
    // The raw createdAt is kept, and "=Rina" is guarded with an apostrophe. With a null
    // targetLabel the target falls back to targetId. The detail chips are joined with "; ".
    QCOMPARE(lines[1], QStringLiteral("2026-12-16T09:00:00Z,'=Rina,rina@x.test,mengubah paket/batas,Usaha,o1,"
                                      "Paket: Free → Starter; Batas cabang: 1 → 3"));
    // A null e-mail and a null target both give empty cells, and null metadata gives an empty
    // detail.
    QCOMPARE(lines[2], QStringLiteral("2026-12-16T08:00:00Z,Rina,,menambah pengelola layanan,Pengelola layanan,,"));
    QCOMPARE(activityFileName(QDate(2026, 12, 16)), QStringLiteral("aktivitas-konsol-2026-12-16.csv"));
}

void TestConsoleRules::health_data()
{
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QJsonValue>("db");
    QTest::addColumn<QJsonValue>("trip");
    QTest::addColumn<QString>("health");
    // With no answer yet and no failure, the status reads as checking.
    QTest::newRow("before any answer") << false << false << QJsonValue() << QJsonValue() << "Memeriksa…";
    QTest::newRow("healthy") << false << true << QJsonValue(10) << QJsonValue(120) << "Semua layanan berjalan";
    // Readings of 60 and 900 can rate as warnings on their own, yet they are not enough to mark
    // the whole status slow.
    QTest::newRow("slow is not bad") << false << true << QJsonValue(60) << QJsonValue(900) << "Semua layanan berjalan";
    QTest::newRow("trip 2500 bad") << false << true << QJsonValue(10) << QJsonValue(2500) << "Respons lambat";
    QTest::newRow("db 250 bad") << false << true << QJsonValue(250) << QJsonValue(10) << "Respons lambat";
    // A database value that is not a number counts as slow.
    QTest::newRow("db not a number") << false << true << QJsonValue("x") << QJsonValue(10) << "Respons lambat";
    // A failure takes priority over any readings.
    QTest::newRow("failed wins") << true << true << QJsonValue(10) << QJsonValue(10) << "API tidak terjangkau";
}

void TestConsoleRules::health()
{
    QFETCH(bool, failed);
    QFETCH(bool, answered);
    QFETCH(QJsonValue, db);
    QFETCH(QJsonValue, trip);
    QFETCH(QString, health);
    QCOMPARE(healthLabel(overallHealth(failed, answered, db, trip)), health);
    // The database rating changes tone at 50: 49.9 is success and 50 is warning.
    QCOMPARE(ratingTone(databaseRating(QJsonValue(49.9))), QStringLiteral("success"));
    QCOMPARE(ratingTone(databaseRating(QJsonValue(50))), QStringLiteral("warning"));
    QCOMPARE(ratingTone(roundTripRating(QJsonValue(799))), QStringLiteral("success"));
}

// Leading digits before "_" or "-" become the number. The rest becomes the title, with separators
// turned into spaces, the first letter capitalised and a ".sql" ending of any case removed. A name
// with no number is returned whole as the title.
void TestConsoleRules::migrationNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    QTest::newRow("file form") << "0007_add-notes.sql" << "0007" << "Add notes";
    QTest::newRow("upper ending") << "12-Platform_Log.SQL" << "12" << "Platform Log";
    QTest::newRow("service form") << "0009_platform" << "0009" << "Platform";
    QTest::newRow("no number") << "init.sql" << "" << "init.sql";
}

void TestConsoleRules::migrationNames()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, title);
    const MigrationName parsed = migrationName(name);
    QCOMPARE(parsed.number, number);
    QCOMPARE(parsed.title, title);
    // A space-separated time with no zone is read as UTC and rewritten with a T and a Z. A time
    // with an offset is kept as it is, and unreadable text gives an empty string.
    QCOMPARE(migrationInstant("2026-12-01 08:30:00.123"), QStringLiteral("2026-12-01T08:30:00.123Z"));
    QCOMPARE(migrationInstant("2026-12-01T08:30:00+07:00"), QStringLiteral("2026-12-01T08:30:00+07:00"));
    QCOMPARE(migrationInstant("tadi"), QString());
}

void TestConsoleRules::tablesSortedWithBars()
{
    // Rows are sorted by row count, largest first. The two nine-row tables stay in input order.
    // Names are shown as labels.
    const QVariantList rows = tableRows(jsonArray(R"([{"name":"organizations","rows":9},
        {"name":"sessions","rows":1000},{"name":"employees","rows":9},{"name":"jobs","rows":0},
        {"name":"users","rows":5}])"));
    QStringList order;
    QList<int> bars;
    for (const QVariant& row : rows) {
        order << row.toMap().value("label").toString();
        bars << row.toMap().value("percent").toInt();
    }
    QCOMPARE(order, (QStringList{"Sesi", "Usaha", "Karyawan", "Login", "Pekerjaan"}));
    // Bars are relative to the largest table, 1000 rows. 9/1000 and 5/1000 are under 1%, yet each
    // shows 2, while an empty table shows 0.
    QCOMPARE(bars, (QList<int>{100, 2, 2, 2, 0}));
    QCOMPARE(totalRows(jsonArray(R"([{"rows":3},{"rows":4}])")), 7);
}

// Creates main without a GUI application. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestConsoleRules)
#include "tst_console_rules.moc"
