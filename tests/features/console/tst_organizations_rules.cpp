// The organization pages' rules as tables: attention kinds, the address
// state and what the cards and headers make of it, filtering, ordering,
// last activity and the export; on one organization's page the limits
// form, the tiles' badges, members' filter and file sizes.
#include "features/console/organization_rules.h"
#include "features/console/organizations_rules.h"
#include "features/console/user_labels.h"

#include <QJsonDocument>
#include <QtTest>

using namespace lumora::console;

namespace {

// A fixed "today" is passed to every rule, so day counts never depend on the real clock.
const QDate Today(2026, 12, 16);

// Gives the ISO date a number of days before Today; for example, daysAgo(14) gives "2026-12-02".
QString daysAgo(int days)
{
    return Today.addDays(-days).toString(Qt::ISODate);
}

// An active organization created long ago, with room to spare, active today.
QJsonObject org(const QString& name, QJsonObject changes = {})
{
    // The defaults use 1 of 10 employees and 1 of 2 branches, with the organization created 100
    // days ago and active today. Each default is chosen so that no attention kind applies until a
    // row changes a field.
    QJsonObject o{{"id", name.toLower()},
                  {"name", name},
                  {"isActive", true},
                  {"plan", "starter"},
                  {"segment", "customer"},
                  {"subscriptionStatus", "active"},
                  {"employeeLimit", 10},
                  {"branchLimit", 2},
                  {"usage", QJsonObject{{"employees", 1}, {"branches", 1}, {"members", 2}}},
                  {"createdAt", daysAgo(100) + "T03:00:00.000Z"},
                  {"lastActive", daysAgo(0)}};
    // Each change overwrites a default key by key. Inserting QJsonValue() stores a null, which
    // reads as "never active", while removing the key makes the value absent, which is a separate
    // case.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// The members count defaults to 1 here, whereas org() starts with 2 members.
QJsonObject usage(int employees, int branches, int members = 1)
{
    return QJsonObject{{"employees", employees}, {"branches", branches}, {"members", members}};
}

QStringList names(const QList<QJsonObject>& orgs)
{
    QStringList out;
    for (const QJsonObject& o : orgs)
        out << o.value("name").toString();
    return out;
}

// Builds a QVariantMap from brace pairs; when a key appears twice, the later value wins.
QVariantMap map(std::initializer_list<std::pair<QString, QVariant>> pairs)
{
    QVariantMap m;
    for (const auto& [k, v] : pairs)
        m.insert(k, v);
    return m;
}

} // namespace

class TestOrganizationsRules : public QObject
{
    Q_OBJECT

private slots:
    void attention_data();
    void attention();
    void addressState_data();
    void addressState();
    void cardsAndHeaders_data();
    void cardsAndHeaders();
    void filtering_data();
    void filtering();
    void ordering_data();
    void ordering();
    void lastActive_data();
    void lastActive();
    void exportFile();
    void limits_data();
    void limits();
    void changedTermsOnly();
    void badgesAndSizes();
    void members_data();
    void members();
};

void TestOrganizationsRules::attention_data()
{
    QTest::addColumn<QJsonObject>("organization");
    QTest::addColumn<QStringList>("kinds");

    QTest::newRow("room to spare") << org("A") << QStringList();
    // A limit of 0 counts as reached even when 0 are used.
    QTest::newRow("a limit of 0 is full") << org("A", {{"employeeLimit", 0}, {"usage", usage(0, 1)}})
                                          << QStringList{"at_limit"};
    // 8 of 10 employees is near the limit; 7 of 10 would be treated as room to spare, as the
    // default row with 1 of 10 shows.
    QTest::newRow("8 of 10 is near") << org("A", {{"usage", usage(8, 1)}}) << QStringList{"near_limit"};
    // Branches at 2 of 2 make the organization at_limit, even though employees are only 1 of 10.
    QTest::newRow("branches decide too") << org("A", {{"usage", usage(1, 2)}}) << QStringList{"at_limit"};
    // When several kinds apply, near_limit is listed before past_due.
    QTest::newRow("past due and near") << org("A", {{"subscriptionStatus", "past_due"}, {"usage", usage(9, 1)}})
                                       << QStringList{"near_limit", "past_due"};
    // An inactive organization reports only "suspended", even though it is also past due and has a
    // limit of 0.
    QTest::newRow("suspended hides the rest")
        << org("A", {{"isActive", false}, {"subscriptionStatus", "past_due"}, {"employeeLimit", 0}})
        << QStringList{"suspended"};
    // A young organization with a null lastActive is not called quiet; one created 20 days ago and
    // idle for 15 days is.
    QTest::newRow("10 days old, never active: not quiet")
        << org("A", {{"createdAt", daysAgo(10) + "T03:00:00Z"}, {"lastActive", QJsonValue()}}) << QStringList();
    QTest::newRow("20 days old, active 15 days ago: quiet")
        << org("A", {{"createdAt", daysAgo(20) + "T03:00:00Z"}, {"lastActive", daysAgo(15)}})
        << QStringList{"quiet"};
    // The quiet boundary sits at 14 days: 13 days is not quiet and 14 days is.
    QTest::newRow("active 13 days ago: not quiet") << org("A", {{"lastActive", daysAgo(13)}}) << QStringList();
    QTest::newRow("active 14 days ago: quiet") << org("A", {{"lastActive", daysAgo(14)}}) << QStringList{"quiet"};
    // An absent lastActive, unlike a null one, gives no kind at all.
    QJsonObject unknown = org("A");
    unknown.remove("lastActive");
    QTest::newRow("unknown last day says nothing") << unknown << QStringList();
}

void TestOrganizationsRules::attention()
{
    QFETCH(QJsonObject, organization);
    QFETCH(QStringList, kinds);
    QCOMPARE(attentionKinds(organization, Today), kinds);
}

void TestOrganizationsRules::addressState_data()
{
    QTest::addColumn<QVariantMap>("search");
    QTest::addColumn<QVariantMap>("filter");

    QTest::newRow("empty") << QVariantMap() << QVariantMap();
    // Unknown status, plan, segment, sort and direction values are dropped instead of being kept.
    QTest::newRow("unknown values dropped")
        << map({{"status", "gone"}, {"plan", "gold"}, {"segment", "vip"}, {"sort", "price"}, {"dir", "up"}})
        << QVariantMap();
    // A query of 90 letters with blanks around it is trimmed and then cut to 80 characters.
    QTest::newRow("query trimmed and cut at 80")
        << map({{"q", "  " + QString(90, 'a') + " "}}) << map({{"q", QString(80, 'a')}});
    QTest::newRow("blank query dropped") << map({{"q", "   "}}) << QVariantMap();
    // The "limit" alias is stored as at_limit, and "suspended" moves from attention to status.
    QTest::newRow("limit reads as at_limit") << map({{"attention", "limit"}}) << map({{"attention", "at_limit"}});
    QTest::newRow("suspended attention is a status")
        << map({{"attention", "suspended"}}) << map({{"status", "suspended"}});
    // Sort and direction are left out when they equal their defaults: created descending overall,
    // and ascending for name. Members ascending is kept, so that direction is not its default.
    QTest::newRow("default order left out") << map({{"sort", "created"}, {"dir", "desc"}}) << QVariantMap();
    QTest::newRow("name ascends by default") << map({{"sort", "name"}, {"dir", "asc"}}) << map({{"sort", "name"}});
    QTest::newRow("other direction kept")
        << map({{"sort", "members"}, {"dir", "asc"}}) << map({{"sort", "members"}, {"dir", "asc"}});
}

void TestOrganizationsRules::addressState()
{
    QFETCH(QVariantMap, search);
    QFETCH(QVariantMap, filter);
    QCOMPARE(organizationFilter(search), filter);
}

void TestOrganizationsRules::cardsAndHeaders_data()
{
    QTest::addColumn<QVariantMap>("before");
    // The preset column holds what sortPreset names for the resulting filter; "column" is given
    // when no named preset fits.
    QTest::addColumn<QString>("card");   // a quick card, or "sort:<key>" for a header
    QTest::addColumn<QVariantMap>("after");
    QTest::addColumn<QString>("preset");

    const QVariantMap quiet = map({{"attention", "quiet"}, {"plan", "free"}});
    // An attention card replaces status and a status card replaces attention, while other keys
    // such as plan are kept.
    QTest::newRow("attention card clears status")
        << map({{"status", "active"}}) << "near_limit" << map({{"attention", "near_limit"}}) << "created";
    QTest::newRow("status card clears attention")
        << quiet << "suspended" << map({{"status", "suspended"}, {"plan", "free"}}) << "created";
    // Pressing the active card again clears it, and "all" empties the whole filter.
    QTest::newRow("same card again clears") << quiet << "quiet" << map({{"plan", "free"}}) << "created";
    QTest::newRow("all clears") << map({{"status", "active"}}) << "all" << QVariantMap() << "created";
    // A header's first press sorts in that column's default direction, and a second press flips it
    // to asc. A name header flipped back from desc returns to its default and drops dir.
    QTest::newRow("header starts at its default")
        << QVariantMap() << "sort:employees" << map({{"sort", "employees"}}) << "employees";
    QTest::newRow("same header flips")
        << map({{"sort", "employees"}}) << "sort:employees" << map({{"sort", "employees"}, {"dir", "asc"}})
        << "column";
    QTest::newRow("flipped twice is the default")
        << map({{"sort", "name"}, {"dir", "desc"}}) << "sort:name" << map({{"sort", "name"}}) << "name";
    QTest::newRow("a header without preset") << QVariantMap() << "sort:branches" << map({{"sort", "branches"}})
                                             << "column";
}

void TestOrganizationsRules::cardsAndHeaders()
{
    QFETCH(QVariantMap, before);
    QFETCH(QString, card);
    QFETCH(QVariantMap, after);
    QFETCH(QString, preset);
    // "sort:" is five characters long, so mid(5) gives the column key; for example,
    // "sort:employees" gives "employees".
    const QVariantMap next = card.startsWith("sort:") ? withColumnSort(before, card.mid(5))
                                                      : withQuickFilter(before, card);
    QCOMPARE(next, after);
    QCOMPARE(sortPreset(next), preset);
}

void TestOrganizationsRules::filtering_data()
{
    QTest::addColumn<QVariantMap>("filter");
    QTest::addColumn<QStringList>("shown");

    // With nothing set, all four are shown, newest first by createdAt: December, November,
    // October, September.
    QTest::newRow("nothing set") << QVariantMap() << QStringList{"Bengkel Maju", "Salon Cantika", "Toko Sepi", "Warung"};
    QTest::newRow("search ignores case") << map({{"q", "CANT"}}) << QStringList{"Salon Cantika"};
    QTest::newRow("suspended") << map({{"status", "suspended"}}) << QStringList{"Warung"};
    // The third organization was last active 30 days ago, which makes it quiet.
    QTest::newRow("active and quiet") << map({{"status", "active"}, {"attention", "quiet"}})
                                      << QStringList{"Toko Sepi"};
    // "platinum" is not a known plan, so a filter on "free" includes it.
    QTest::newRow("unknown plan filters as free") << map({{"plan", "free"}}) << QStringList{"Toko Sepi"};
    QTest::newRow("segment") << map({{"segment", "tester"}}) << QStringList{"Salon Cantika"};
    QTest::newRow("all at once, nothing left")
        << map({{"segment", "tester"}, {"status", "suspended"}}) << QStringList();
}

void TestOrganizationsRules::filtering()
{
    QFETCH(QVariantMap, filter);
    QFETCH(QStringList, shown);
    const QJsonArray orgs{org("Bengkel Maju", {{"createdAt", "2026-12-01T00:00:00Z"}}),
                          org("Salon Cantika", {{"segment", "tester"}, {"createdAt", "2026-11-01T00:00:00Z"}}),
                          org("Toko Sepi", {{"plan", "platinum"}, {"lastActive", daysAgo(30)},
                                            {"createdAt", "2026-10-01T00:00:00Z"}}),
                          org("Warung", {{"isActive", false}, {"createdAt", "2026-09-01T00:00:00Z"}})};
    QCOMPARE(names(shownOrganizations(orgs, organizationFilter(filter), Today)), shown);
}

void TestOrganizationsRules::ordering_data()
{
    QTest::addColumn<QVariantMap>("filter");
    QTest::addColumn<QStringList>("order");

    // The default order is newest createdAt first: Dec 5, Dec 4, March, February, January.
    QTest::newRow("newest first") << QVariantMap() << QStringList{"Toko 10", "Toko 2", "Éka", "eja", "Bengkel"};
    // Case is ignored and É sorts as e, so "eja" comes before "Éka" (j before k). Digits compare
    // as numbers, so 2 comes before 10.
    QTest::newRow("names: accents, case, digits") << map({{"sort", "name"}})
                                                  << QStringList{"Bengkel", "eja", "Éka", "Toko 2", "Toko 10"};
    // Toko 2 has 9 members, the three defaults have 2 each and tie by name, and Toko 10 has 1.
    QTest::newRow("members, ties by name")
        << map({{"sort", "members"}}) << QStringList{"Toko 2", "Bengkel", "eja", "Éka", "Toko 10"};
    // Usage toward the limit sets the order: 10 of 10, then 6 of 10, then three ties at 1 of 10,
    // ordered by name.
    QTest::newRow("closest to the limit") << map({{"sort", "limit"}})
                                          << QStringList{"Toko 10", "Toko 2", "Bengkel", "eja", "Éka"};
    // Descending order gives today, then 3 days, then 9 days. Null and absent lastActive come last
    // in both directions and tie by name.
    QTest::newRow("most active, none last")
        << map({{"sort", "active"}}) << QStringList{"Éka", "Bengkel", "Toko 2", "eja", "Toko 10"};
    QTest::newRow("least active, none still last")
        << map({{"sort", "active"}, {"dir", "asc"}}) << QStringList{"Toko 2", "Bengkel", "Éka", "eja", "Toko 10"};
}

void TestOrganizationsRules::ordering()
{
    QFETCH(QVariantMap, filter);
    QFETCH(QStringList, order);
    // The key is removed rather than set to null, so the list holds one absent value next to eja's
    // null.
    QJsonObject noLast = org("Toko 10", {{"createdAt", "2026-12-05T00:00:00Z"}, {"usage", usage(10, 1, 1)}});
    noLast.remove("lastActive");
    const QJsonArray orgs{
        org("Bengkel", {{"createdAt", "2026-01-01T00:00:00Z"}, {"lastActive", daysAgo(3)}}),
        org("Éka", {{"createdAt", "2026-03-01T00:00:00Z"}, {"lastActive", daysAgo(0)}}),
        org("eja", {{"createdAt", "2026-02-01T00:00:00Z"}, {"lastActive", QJsonValue()}}),
        noLast,
        org("Toko 2", {{"createdAt", "2026-12-04T00:00:00Z"}, {"usage", usage(6, 1, 9)}, {"lastActive", daysAgo(9)}})};
    QCOMPARE(names(shownOrganizations(orgs, organizationFilter(filter), Today)), order);
}

void TestOrganizationsRules::lastActive_data()
{
    // An Undefined value stands for an absent field; QJsonValue() is a JSON null and means never
    // active.
    QTest::addColumn<QJsonValue>("value"); // undefined: the field is absent
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dot");
    QTest::addColumn<bool>("muted");

    // An absent day gives a dash with no dot and no muting, while null is shown muted.
    QTest::newRow("unknown") << QJsonValue(QJsonValue::Undefined) << "—" << "" << false;
    QTest::newRow("never") << QJsonValue() << "belum pernah" << "muted" << true;
    QTest::newRow("today") << QJsonValue(daysAgo(0)) << "hari ini" << "success" << false;
    QTest::newRow("yesterday") << QJsonValue(daysAgo(1)) << "kemarin" << "success" << false;
    // The dot changes from primary to muted, and muting starts, at 14 days, the same boundary as
    // the quiet kind.
    QTest::newRow("13 days") << QJsonValue(daysAgo(13)) << "13 hari lalu" << "primary" << false;
    QTest::newRow("14 days") << QJsonValue(daysAgo(14)) << "14 hari lalu" << "muted" << true;
    // A date after Today is clamped and reads as today.
    QTest::newRow("a future day reads as today") << QJsonValue(Today.addDays(2).toString(Qt::ISODate))
                                                 << "hari ini" << "success" << false;
}

void TestOrganizationsRules::lastActive()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, text);
    QFETCH(QString, dot);
    QFETCH(bool, muted);
    QJsonObject holder;
    // An Undefined row inserts nothing, so the key stays absent.
    if (!value.isUndefined())
        holder.insert("lastActive", value);
    const LastActiveText shown = lastActiveText(holder, Today);
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.dot, dot);
    QCOMPARE(shown.muted, muted);
}

void TestOrganizationsRules::exportFile()
{
    // Created late in the evening UTC: already the next day in Jakarta.
    const QList<QJsonObject> orgs{
        org("=Kas", {{"createdAt", "2026-03-01T20:00:00Z"}, {"lastActive", QJsonValue()}}),
        org("Maju, Jaya", {{"isActive", false}, {"plan", "business"}, {"segment", "internal"},
                           {"subscriptionStatus", "past_due"}, {"createdAt", "2026-03-01T02:00:00Z"}})};
    const QByteArray csv = organizationsCsv(orgs);
    // The file starts with the three-byte UTF-8 byte order mark, and mid(3) strips it before
    // splitting.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split("\r\n");
    // Three parts after splitting mean a header and two rows with no trailing CRLF, since a
    // trailing CRLF would add an empty fourth part.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], "Nama,Status,Paket,Tanda,Langganan,Karyawan,Batas karyawan,Cabang,Batas cabang,Anggota,"
                       "Aktif terakhir,Dibuat");
    // A leading "=" gets an apostrophe in front, and a null lastActive gives an empty cell. 20:00
    // UTC is 03:00 the next day at UTC+7, so the date is 2026-03-02.
    QCOMPARE(lines[1], "'=Kas,Aktif,Starter,Pelanggan,Aktif,1,10,1,2,2,,2026-03-02");
    // A name containing a comma is quoted. 02:00 UTC stays on the same day, and today's activity
    // is written as Today's date.
    QCOMPARE(lines[2], "\"Maju, Jaya\",Ditangguhkan,Business,Internal,Tunggakan,1,10,1,2,2,2026-12-16,2026-03-01");
    QCOMPARE(organizationsFileName(Today, false), "usaha-2026-12-16.csv");
    // With true, the name gains the part used by the chosen-rows export.
    QCOMPARE(organizationsFileName(Today, true), "usaha-terpilih-2026-12-16.csv");
}

void TestOrganizationsRules::limits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("valid");

    // The max column picks the bound: 1000000 passes the employee limit and 1000001 fails it,
    // while 100001 fails the branch limit.
    QTest::newRow("1") << "1" << kEmployeeLimitMax << true;
    QTest::newRow("blanks around") << " 25 " << kEmployeeLimitMax << true;
    QTest::newRow("0") << "0" << kEmployeeLimitMax << false;
    QTest::newRow("1.5") << "1.5" << kEmployeeLimitMax << false;
    QTest::newRow("1,5") << "1,5" << kEmployeeLimitMax << false;
    QTest::newRow("-3") << "-3" << kEmployeeLimitMax << false;
    QTest::newRow("empty") << "" << kEmployeeLimitMax << false;
    QTest::newRow("1000000 employees") << "1000000" << kEmployeeLimitMax << true;
    QTest::newRow("1000001 employees") << "1000001" << kEmployeeLimitMax << false;
    QTest::newRow("100001 branches") << "100001" << kBranchLimitMax << false;
    // A 20-digit number is beyond int range and is rejected, not wrapped around.
    QTest::newRow("too long to be a number") << "99999999999999999999" << kEmployeeLimitMax << false;
}

void TestOrganizationsRules::limits()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(bool, valid);
    // An empty error means valid, and every invalid input gets the same single message.
    QCOMPARE(limitError(text, max).isEmpty(), valid);
    if (!valid)
        QCOMPARE(limitError(text, max), "Batas harus angka bulat, minimal 1.");
}

void TestOrganizationsRules::changedTermsOnly()
{
    const QJsonObject stored = org("A");
    // Form text is compared with the stored numbers after trimming, so "10" and " 2 " match 10 and
    // 2, and nothing counts as changed.
    QCOMPARE(changedTerms(stored, map({{"plan", "starter"}, {"subscriptionStatus", "active"}, {"segment", "customer"},
                                       {"employeeLimit", "10"}, {"branchLimit", " 2 "}})),
             QVariantMap());
    // Only the fields that differ come back, with limits turned into ints; for example, "12"
    // becomes 12.
    QCOMPARE(changedTerms(stored, map({{"plan", "business"}, {"subscriptionStatus", "active"}, {"segment", "customer"},
                                       {"employeeLimit", "12"}, {"branchLimit", "2"}})),
             map({{"plan", "business"}, {"employeeLimit", 12}}));
}

void TestOrganizationsRules::badgesAndSizes()
{
    // A limit of 0 reads as full even when 3 are used. 8 of 10 is near full, and 3 of 10 shows the
    // remaining 7 in the neutral tone.
    QCOMPARE(meterBadge(3, 0).text, "Penuh");
    QCOMPARE(meterBadge(8, 10).text, "Hampir penuh");
    QCOMPARE(meterBadge(3, 10).text, "Sisa 7");
    QCOMPARE(meterBadge(3, 10).tone, "neutral");
    // With 0 disabled logins, the second part is left out.
    QCOMPARE(loginsText(4, 0), "4 bisa masuk");
    QCOMPARE(loginsText(4, 1), "4 bisa masuk · 1 dimatikan");
    // admin has its own label. Other keys get spaces for "_" and "-" and a capital first letter,
    // and an empty key gives a dash.
    QCOMPARE(roleLabel("admin"), "Owner");
    QCOMPARE(roleLabel("kepala_gudang-2"), "Kepala gudang 2");
    QCOMPARE(roleLabel(""), "—");

    // Units step by 1024 and use a decimal comma: 1536 is 1.5 KB, 5 MB plus 104858 bytes is about
    // 5.1 MB, and 1 GB plus a quarter is 1.25 GB.
    QCOMPARE(byteSize(1023), "1023 B");
    QCOMPARE(byteSize(1536), "1,5 KB");
    QCOMPARE(byteSize(5 * 1048576 + 104858), "5,1 MB");
    QCOMPARE(byteSize(1073741824LL + 268435456LL), "1,25 GB");
    // Percentages are rounded to the nearest whole number, so 33.3 gives 33 and 66.7 gives 67. A
    // total of 0 gives 0 instead of a division by zero.
    QCOMPARE(sharePercent(1, 3), 33);
    QCOMPARE(sharePercent(2, 3), 67);
    QCOMPARE(sharePercent(5, 0), 0);
}

void TestOrganizationsRules::members_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("kept");

    // Text matches either the name, ignoring case, or the e-mail. The role must equal
    // membershipRole. The "disabled" login filter drops this member, whose membership is active.
    QTest::newRow("nothing set") << "" << "" << "" << true;
    QTest::newRow("name, case aside") << "BUDI" << "" << "" << true;
    QTest::newRow("e-mail") << "maju.test" << "" << "" << true;
    QTest::newRow("neither") << "dewi" << "" << "" << false;
    QTest::newRow("role") << "" << "mechanic" << "" << true;
    QTest::newRow("other role") << "" << "cashier" << "" << false;
    QTest::newRow("login off") << "" << "" << "disabled" << false;
}

void TestOrganizationsRules::members()
{
    QFETCH(QString, text);
    QFETCH(QString, role);
    QFETCH(QString, login);
    QFETCH(bool, kept);
    // The single sample member checked by every row.
    const QJsonObject budi{{"userId", "u1"}, {"displayName", "Budi Santoso"}, {"email", "budi@bengkel-maju.test"},
                           {"membershipRole", "mechanic"}, {"membershipStatus", "active"}};
    QCOMPARE(memberMatches(budi, text, role, login), kept);
}

// No application object is created, since these rules are plain functions without an event loop.
QTEST_APPLESS_MAIN(TestOrganizationsRules)
#include "tst_organizations_rules.moc"
