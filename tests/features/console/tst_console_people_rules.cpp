// The rules of the account, operator and announcement pages as tables: the
// address state, filtering and ordering of the loaded accounts, the
// quick-filter cards, the footer and its cap, the labels of kinds, roles and
// devices, which actions an account offers, the export; the operators'
// order; the draft's counters, target, recipient line and sending, reuse of
// an old announcement, and the history's figures.
#include "features/console/announcement_rules.h"
#include "features/console/owners_rules.h"
#include "features/console/user_actions_rules.h"
#include "features/console/user_labels.h"
#include "features/console/users_rules.h"

#include <QJsonDocument>
#include <QtTest>

using namespace lumora::console;

namespace {

// Fixed instant in UTC. Every rule that reads the clock gets this value, so the ago() offsets, the
// seven-day window and the "now" texts always give the same results.
const QDateTime Now = QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC);

// Returns the ISO text, with milliseconds, of Now minus the given seconds. A negative argument
// gives an instant after Now, which online() uses to stand for a clock that runs a little ahead.
QString ago(qint64 seconds)
{
    return Now.addSecs(-seconds).toString(Qt::ISODateWithMs);
}

// Builds one account object in the shape the rules read. Any optional field left empty or invalid
// is stored as JSON null, not left out, so the rules see a null lastSeenAt, createdAt,
// membershipStatus or email.
QJsonObject account(const QString& id, const QString& name, const QString& kind,
                    const QVariant& lastSeen = {}, const QVariant& created = {},
                    const QString& status = {}, const QString& email = {})
{
    QJsonObject user{{"userId", id}, {"displayName", name}, {"kind", kind},
                     {"email", email.isEmpty() ? QJsonValue() : QJsonValue(email)}};
    user.insert("lastSeenAt", lastSeen.isValid() ? QJsonValue(lastSeen.toString()) : QJsonValue());
    user.insert("createdAt", created.isValid() ? QJsonValue(created.toString()) : QJsonValue());
    user.insert("membershipStatus", status.isEmpty() ? QJsonValue() : QJsonValue(status));
    return user;
}

// Six accounts: two members (one disabled), an operator, two without
// organization, one never seen.
QJsonArray sample()
{
    // The rows are chosen to hit edge cases. u1 and u6 share a name and a last-seen time, so
    // ordering must fall back to e-mail. u4 has no lastSeenAt and u5 has no createdAt. u3 has no
    // membership status. u2 is seen two days ago, inside the seven-day window, while u3 at ten
    // days is outside it.
    return {account("u1", "Budi", "member", ago(60), ago(86400 * 30), "active"),
            account("u2", "andi", "member", ago(86400 * 2), ago(86400 * 3), "disabled"),
            account("u3", "Ópera", "owner", ago(86400 * 10), ago(86400 * 100)),
            account("u4", "Cabang 10", "orphan", {}, ago(86400 * 1)),
            account("u5", "Cabang 2", "orphan", ago(3600), {}),
            account("u6", "Budi", "member", ago(60), ago(86400 * 5), "active", "a@x.test")};
}

// Collects the ids in list order, so a comparison checks the order as well as which accounts are
// present.
QStringList ids(const QJsonArray& users)
{
    QStringList out;
    for (const QJsonValue& user : users)
        out << user.toObject().value("userId").toString();
    return out;
}

// Collects the "key" of each action item in order, so the set of offered actions and their order
// are checked together.
QStringList keys(const QVariantList& items)
{
    QStringList out;
    for (const QVariant& item : items)
        out << item.toMap().value("key").toString();
    return out;
}

} // namespace

// QtTest runs each private slot. Every name_data slot adds rows that the slot of the same name
// reads back one at a time with QFETCH.
class TestConsolePeopleRules : public QObject
{
    Q_OBJECT

private slots:
    void addressState_data();
    void addressState();
    void typedSearch_data();
    void typedSearch();
    void filterAndOrder_data();
    void filterAndOrder();
    void quickCards();
    void footerAndCap();
    void roleLabels_data();
    void roleLabels();
    void devices_data();
    void devices();
    void online();
    void actionsOffered_data();
    void actionsOffered();
    void exportRows();
    void operatorsOrder();
    void counters_data();
    void counters();
    void recipientLines_data();
    void recipientLines();
    void previewRequestFollowsTarget();
    void reuseKeepsActivePicks();
    void historyReads();
    void pickingStopsAtFifty();
};

// userListFilter turns raw address values into the kept state. q is trimmed, and it is dropped
// below two characters or cut to 80. kind, login and sort survive only if they are values it
// knows. recent becomes a bool. Keys it does not handle, such as page, disappear.
void TestConsolePeopleRules::addressState_data()
{
    QTest::addColumn<QVariantMap>("search");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("empty") << QVariantMap{} << QVariantMap{};
    QTest::newRow("known values kept")
        << QVariantMap{{"q", "  budi "}, {"kind", "orphan"}, {"login", "disabled"}, {"sort", "name"}}
        << QVariantMap{{"q", "budi"}, {"kind", "orphan"}, {"login", "disabled"}, {"sort", "name"}};
    QTest::newRow("unknown values dropped")
        << QVariantMap{{"kind", "admin"}, {"login", "x"}, {"sort", "oldest"}, {"page", "2"}} << QVariantMap{};
    // "recent" is the order used when no sort is given, so storing it would add nothing to the
    // state.
    QTest::newRow("default order left out") << QVariantMap{{"sort", "recent"}} << QVariantMap{};
    // "true", 1 and "1" all read as true, while "0" reads as false and the key is dropped.
    QTest::newRow("recent as text") << QVariantMap{{"recent", "true"}} << QVariantMap{{"recent", true}};
    QTest::newRow("recent as one") << QVariantMap{{"recent", 1}} << QVariantMap{{"recent", true}};
    QTest::newRow("recent as text one") << QVariantMap{{"recent", "1"}} << QVariantMap{{"recent", true}};
    QTest::newRow("recent false") << QVariantMap{{"recent", "0"}} << QVariantMap{};
    QTest::newRow("one letter is no search") << QVariantMap{{"q", "a"}} << QVariantMap{};
    // A 90-character query comes back as its first 80 characters.
    QTest::newRow("search cut to 80")
        << QVariantMap{{"q", QString(90, u'x')}} << QVariantMap{{"q", QString(80, u'x')}};
}

void TestConsolePeopleRules::addressState()
{
    QFETCH(QVariantMap, search);
    QFETCH(QVariantMap, expected);
    QCOMPARE(userListFilter(search), expected);
}

// appliedUserSearch returns nullopt when the trimmed text is a single character, which leaves the
// list as it is. Empty or blank text applies an empty search, which clears it. Two or more
// characters apply the trimmed text.
void TestConsolePeopleRules::typedSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty clears") << "" << true << "";
    QTest::newRow("blanks clear") << "   " << true << "";
    QTest::newRow("one letter keeps the list") << "a" << false << "";
    QTest::newRow("one letter in blanks") << " a " << false << "";
    QTest::newRow("two letters search") << "ab" << true << "ab";
}

void TestConsolePeopleRules::typedSearch()
{
    QFETCH(QString, typed);
    QFETCH(bool, applies);
    QFETCH(QString, text);
    // has_value is compared first, and the text is checked only when a search was applied.
    const std::optional<QString> applied = appliedUserSearch(typed);
    QCOMPARE(applied.has_value(), applies);
    if (applied)
        QCOMPARE(*applied, text);
}

void TestConsolePeopleRules::filterAndOrder_data()
{
    QTest::addColumn<QVariantMap>("filter");
    QTest::addColumn<QStringList>("expected");
    // Last seen, newest first; never seen last; ties by name then e-mail
    // (u1 has none, so it comes first).
    QTest::newRow("recent order") << QVariantMap{} << QStringList{"u1", "u6", "u5", "u2", "u3", "u4"};
    // Ordered by createdAt, newest first: u4 (1 day), u2 (3), u6 (5), u1 (30), u3 (100). u5 has no
    // createdAt and goes last.
    QTest::newRow("newest registration, missing last")
        << QVariantMap{{"sort", "newest"}} << QStringList{"u4", "u2", "u6", "u1", "u3", "u5"};
    // Case and accents do not count; digit runs compare as numbers.
    QTest::newRow("name order")
        << QVariantMap{{"sort", "name"}} << QStringList{"u2", "u1", "u6", "u5", "u4", "u3"};
    QTest::newRow("kind") << QVariantMap{{"kind", "orphan"}} << QStringList{"u5", "u4"};
    QTest::newRow("login disabled") << QVariantMap{{"login", "disabled"}} << QStringList{"u2"};
    // Accounts without a membership status count as able to sign in.
    QTest::newRow("login active")
        << QVariantMap{{"login", "active"}} << QStringList{"u1", "u6", "u5", "u3", "u4"};
    // The window keeps u1 and u6 (60 s), u5 (1 h) and u2 (2 days). It drops u3 (10 days) and u4,
    // which was never seen.
    QTest::newRow("seen within seven days")
        << QVariantMap{{"recent", true}} << QStringList{"u1", "u6", "u5", "u2"};
    // Only u1 and u6 are active members. They tie on name, and u1 comes first because it has no
    // e-mail.
    QTest::newRow("combined") << QVariantMap{{"kind", "member"}, {"login", "active"}, {"sort", "name"}}
                              << QStringList{"u1", "u6"};
}

void TestConsolePeopleRules::filterAndOrder()
{
    QFETCH(QVariantMap, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(ids(shownUsers(sample(), filter, Now)), expected);
}

// The counts are taken from all six loaded accounts, not from the filtered view. With q "bu" only
// u1 and u6 would match, yet "Semua" shows 6. Members are u1, u2 and u6, the operator is u3,
// orphans are u4 and u5, and the disabled login is u2. Within seven days are u1, u6, u5 and u2.
void TestConsolePeopleRules::quickCards()
{
    const QVariantMap filter{{"q", "bu"}, {"kind", "orphan"}, {"sort", "name"}};
    const QVariantList cards = quickFilterCards(sample(), filter, Now);
    QStringList counts;
    QStringList selected;
    for (const QVariant& card : cards) {
        const QVariantMap c = card.toMap();
        // Joining label and count into "label=count" lets one comparison check the cards' order,
        // labels and numbers together.
        counts << c.value("label").toString() + '=' + QString::number(c.value("count").toInt());
        if (c.value("selected").toBool())
            selected << c.value("key").toString();
    }
    QCOMPARE(counts, (QStringList{"Semua=6", "Anggota usaha=3", "Pengelola=1", "Tanpa usaha=2",
                                  "Masuk dimatikan=1", "Aktif 7 hari=4"}));
    // Only kind=orphan narrows the filter, so only the orphan card is marked.
    QCOMPARE(selected, QStringList{"orphan"});

    // A card replaces the narrowing alone and keeps the search and order.
    QCOMPARE(withUserQuickFilter(filter, "recent"),
             (QVariantMap{{"q", "bu"}, {"recent", true}, {"sort", "name"}}));
    // "all" removes the narrowing and keeps q and sort.
    QCOMPARE(withUserQuickFilter(filter, "all"), (QVariantMap{{"q", "bu"}, {"sort", "name"}}));
    // Two narrowings at once match no card.
    const QVariantList mixed = quickFilterCards(sample(), {{"kind", "member"}, {"recent", true}}, Now);
    for (const QVariant& card : mixed)
        QVERIFY(!card.toMap().value("selected").toBool());
}

// usersFooter shows a single number when the shown count equals the total, and "x dari y"
// otherwise. The cap warning appears at 200 loaded accounts and not at 199. With its flag set,
// usersSubtitle ignores the count (0 is passed) and returns general text.
void TestConsolePeopleRules::footerAndCap()
{
    QCOMPARE(usersFooter(6, 6), QStringLiteral("6 pengguna"));
    QCOMPARE(usersFooter(2, 6), QStringLiteral("2 dari 6 pengguna"));
    QCOMPARE(userCapWarning(199), QString());
    QCOMPARE(userCapWarning(200),
             QStringLiteral("Hanya 200 akun pertama yang dimuat. Pakai pencarian untuk akun lain."));
    QCOMPARE(usersSubtitle(12, false), QStringLiteral("12 akun bisa masuk ke Lumora."));
    QCOMPARE(usersSubtitle(0, true), QStringLiteral("Semua akun yang bisa masuk ke Lumora."));
}

// Known slugs map to fixed labels. Any other slug has "_" and "-" turned into spaces and its first
// letter capitalised, so "kepala_gudang-2" becomes "Kepala gudang 2". An empty slug shows a dash.
void TestConsolePeopleRules::roleLabels_data()
{
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QString>("label");
    QTest::newRow("admin") << "admin" << "Owner";
    QTest::newRow("cashier") << "cashier" << "Kasir";
    QTest::newRow("mechanic") << "mechanic" << "Mekanik";
    QTest::newRow("other slug") << "kepala_gudang-2" << "Kepala gudang 2";
    QTest::newRow("none") << "" << "—";
}

void TestConsolePeopleRules::roleLabels()
{
    QFETCH(QString, slug);
    QFETCH(QString, label);
    QCOMPARE(roleLabel(slug), label);
}

// The agent text is matched without regard to case ("iPAD", "SAFARI"), and an iPad counts as a
// phone. Edge agents also contain "Chrome" and "Safari", so Edge must be recognised first. An
// Android agent with "wv" is labelled as the app. A "Lumora/" agent is the desktop app. When only
// the system or only the program is found, the label shows that part alone. An agent with neither,
// or no agent, gets the unknown label and the kind "device".
void TestConsolePeopleRules::devices_data()
{
    QTest::addColumn<QString>("agent");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("kind");
    QTest::newRow("ipad safari, any case")
        << "Mozilla/5.0 (iPAD; CPU OS 17_0 like Mac OS X) AppleWebKit/605 Version/17.0 SAFARI/605"
        << "Safari · iOS" << "phone";
    QTest::newRow("edge before chrome")
        << "Mozilla/5.0 (Windows NT 10.0) AppleWebKit/537 Chrome/120 Safari/537 Edg/120"
        << "Edge · Windows" << "computer";
    QTest::newRow("chrome on android")
        << "Mozilla/5.0 (Linux; Android 14) Chrome/120 Mobile Safari/537" << "Chrome · Android" << "phone";
    QTest::newRow("android web view is the app")
        << "Mozilla/5.0 (Linux; Android 14; wv) AppleWebKit/537 Chrome/120" << "Aplikasi Lumora · Android"
        << "phone";
    QTest::newRow("this desktop program") << "Lumora/1 (Macintosh; Mac OS X)" << "Aplikasi Lumora · macOS"
                                          << "computer";
    QTest::newRow("system only") << "Something (X11; Linux x86_64)" << "Linux" << "computer";
    QTest::newRow("program only") << "Firefox/121" << "Firefox" << "computer";
    QTest::newRow("unreadable") << "curl/8.0" << "Perangkat tidak dikenal" << "device";
    QTest::newRow("none") << "" << "Perangkat tidak dikenal" << "device";
}

void TestConsolePeopleRules::devices()
{
    QFETCH(QString, agent);
    QFETCH(QString, label);
    QFETCH(QString, kind);
    QCOMPARE(deviceLabel(agent), label);
    QCOMPARE(deviceKind(agent), kind);
}

// 299 s ago still counts as active now, while 360 s ago shows six minutes. An instant 120 s ahead
// of Now also reads as active. An empty instant reads as never seen.
void TestConsolePeopleRules::online()
{
    QCOMPARE(lastSeenText(ago(299), Now), QStringLiteral("Sedang aktif"));
    // A clock a little ahead of ours still counts as now.
    QCOMPARE(lastSeenText(ago(-120), Now), QStringLiteral("Sedang aktif"));
    QCOMPARE(lastSeenText(ago(360), Now), QStringLiteral("6 menit lalu"));
    QCOMPARE(lastSeenText(QString(), Now), QStringLiteral("belum pernah"));
}

// detail separates the account's own page from the quick view, and self marks the signed-in
// operator's own account. A key can be offered but not enabled. "reset" is shown and turned off
// when the login is disabled or there is no e-mail. Accounts without a membership status get
// neither disable nor enable. "delete" appears only for an orphan on its page. The operator's own
// account offers nothing.
void TestConsolePeopleRules::actionsOffered_data()
{
    QTest::addColumn<QJsonObject>("user");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("self");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("enabled");
    const QJsonObject member = account("m", "Budi", "member", {}, {}, "active", "b@x.test");
    const QJsonObject disabled = account("d", "Dodi", "member", {}, {}, "disabled", "d@x.test");
    const QJsonObject noEmail = account("n", "Nina", "member", {}, {}, "active");
    const QJsonObject orphan = account("o", "Ola", "orphan", {}, {}, {}, "o@x.test");
    const QJsonObject operatorAccount = account("p", "Pak Op", "owner", {}, {}, {}, "p@x.test");
    QTest::newRow("member") << member << false << false << QStringList{"revokeAll", "reset", "disable"}
                            << QStringList{"revokeAll", "reset", "disable"};
    // A disabled login can be enabled but sent no reset.
    QTest::newRow("disabled member") << disabled << true << false << QStringList{"revokeAll", "reset", "enable"}
                                     << QStringList{"revokeAll", "enable"};
    QTest::newRow("no e-mail") << noEmail << false << false << QStringList{"revokeAll", "reset", "disable"}
                               << QStringList{"revokeAll", "disable"};
    QTest::newRow("orphan in the quick view") << orphan << false << false << QStringList{"revokeAll", "reset"}
                                              << QStringList{"revokeAll", "reset"};
    QTest::newRow("orphan on its page") << orphan << true << false
                                        << QStringList{"revokeAll", "reset", "delete"}
                                        << QStringList{"revokeAll", "reset", "delete"};
    QTest::newRow("another operator") << operatorAccount << true << false << QStringList{"revokeAll", "reset"}
                                      << QStringList{"revokeAll", "reset"};
    QTest::newRow("own account") << operatorAccount << true << true << QStringList{} << QStringList{};
}

// The offered keys are compared in order. The enabled ones are then collected from the same items,
// so they must appear in the same relative order.
void TestConsolePeopleRules::actionsOffered()
{
    QFETCH(QJsonObject, user);
    QFETCH(bool, detail);
    QFETCH(bool, self);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, enabled);
    const QVariantList items = userActionItems(user, detail, self);
    QCOMPARE(keys(items), offered);
    QStringList on;
    for (const QVariant& item : items) {
        if (item.toMap().value("enabled").toBool())
            on << item.toMap().value("key").toString();
    }
    QCOMPARE(on, enabled);
}

// The export row shows how cells are guarded. "=Budi" gets a leading apostrophe. "Bengkel, Maju"
// is quoted because of its comma. The role and status become labels, the dates stay as the raw ISO
// texts, and the session count comes from activeSessions.
void TestConsolePeopleRules::exportRows()
{
    QJsonObject member = account("u1", "=Budi", "member", ago(60), ago(120), "disabled", "b@x.test");
    member.insert("organization", QJsonObject{{"id", "o1"}, {"name", "Bengkel, Maju"}});
    member.insert("membershipRole", "cashier");
    member.insert("activeSessions", 2);
    const QJsonObject orphan = account("u2", "Ola", "orphan");
    const QByteArray bytes = usersCsv({member, orphan});
    // The file must open with the UTF-8 byte-order mark. The rows are checked after skipping those
    // three bytes and splitting on CRLF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("Nama,Email,Jenis,Usaha,Peran,Status masuk,Terdaftar,Terakhir aktif,Sesi aktif"));
    QCOMPARE(lines.value(1), "'=Budi,b@x.test,Anggota usaha,\"Bengkel, Maju\",Kasir,Masuk dimatikan," + ago(120)
                                 + ',' + ago(60) + ",2");
    // The orphan has no e-mail, organization, role or dates, so those cells are empty. It has no
    // status, so it reads as able to sign in. activeSessions is missing, so the count is 0.
    QCOMPARE(lines.value(2), QStringLiteral("Ola,,Tanpa usaha,,,Masuk aktif,,,0"));
    QCOMPARE(usersFileName(QDate(2026, 12, 16)), QStringLiteral("pengguna-lumora-2026-12-16.csv"));
}

void TestConsolePeopleRules::operatorsOrder()
{
    const QJsonArray owners{
        QJsonObject{{"userId", "a"}, {"displayName", "Ani"}, {"email", "a@x.test"}, {"createdAt", ago(100)}},
        QJsonObject{{"userId", "me"}, {"displayName", "Saya"}, {"email", "me@x.test"}, {"createdAt", ago(10)}},
        QJsonObject{{"userId", "b"}, {"displayName", ""}, {"email", QJsonValue()}, {"createdAt", ago(500)}},
    };
    // ownerRows puts the row whose id matches the second argument first and marks it self. The
    // rest follow by createdAt, oldest first, so b (500 s ago) comes before a (100 s ago).
    const QVariantList rows = ownerRows(owners, "me");
    QStringList order;
    for (const QVariant& row : rows)
        order << row.toMap().value("userId").toString();
    // The caller first, then the oldest.
    QCOMPARE(order, (QStringList{"me", "b", "a"}));
    QVERIFY(rows.at(0).toMap().value("self").toBool());
    // Without name or e-mail the id stands in for both.
    QCOMPARE(rows.at(1).toMap().value("name").toString(), QStringLiteral("b"));
    // b has an empty displayName and a null email, so the id "b" fills both the name and the
    // detail line.
    QCOMPARE(rows.at(1).toMap().value("detail").toString(), QStringLiteral("b"));
    QCOMPARE(rows.at(2).toMap().value("removeName").toString(), QStringLiteral("Hapus Ani dari pengelola layanan"));
    QCOMPARE(ownersCountText(3), QStringLiteral("3 pengelola"));
}

// The tone turns to warning once few characters are left, and to danger when none are left. With
// 80 allowed, the warning starts at 10 left, even though a tenth would be 8. With 500 allowed, it
// starts at 50 left, so 51 left is still plain. The spoken text is empty whenever the tone is.
void TestConsolePeopleRules::counters_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("title with room") << 69 << 80 << "" << "";
    QTest::newRow("title at ten left") << 70 << 80 << "warning" << "Sisa 10 karakter";
    QTest::newRow("title full") << 80 << 80 << "danger" << "Sisa 0 karakter";
    // A tenth of 500 is more than ten.
    QTest::newRow("body with room") << 449 << 500 << "" << "";
    QTest::newRow("body at fifty left") << 450 << 500 << "warning" << "Sisa 50 karakter";
}

void TestConsolePeopleRules::counters()
{
    QFETCH(int, typed);
    QFETCH(int, limit);
    QFETCH(QString, tone);
    QFETCH(QString, spoken);
    // A string of `typed` copies of 'a' gives a text of exactly that length. The counter text is
    // always "typed/limit".
    const QVariantMap counter = characterCounter(QString(typed, u'a'), limit);
    QCOMPARE(counter.value("text").toString(), QString::number(typed) + '/' + QString::number(limit));
    QCOMPARE(counter.value("tone").toString(), tone);
    QCOMPARE(counter.value("spoken").toString(), spoken);
}

// The rows check the cases in turn. Pick mode with nothing picked asks for a pick whatever the
// counts. A count that is not settled reads as counting, or as failed when failed is set. Zero
// members reads as no active recipients. Only the settled row with members can be sent, and its
// text takes the organization count from state.organizations.
void TestConsolePeopleRules::recipientLines_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("members");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("sendable");
    QTest::newRow("pick with nothing picked") << "pick" << QStringList{} << true << false << 5
                                              << "Pilih minimal satu usaha." << false;
    QTest::newRow("counting") << "all" << QStringList{} << false << false << 0 << "Menghitung penerima…" << false;
    QTest::newRow("count failed") << "all" << QStringList{} << false << true << 0 << "Gagal menghitung penerima."
                                  << false;
    QTest::newRow("nobody") << "pick" << QStringList{"o1"} << true << false << 0
                            << "Belum ada penerima aktif. Ubah penerima atau usaha." << false;
    QTest::newRow("counted") << "all" << QStringList{} << true << false << 31 << "Akan diterima 31 orang di 4 usaha"
                             << true;
}

void TestConsolePeopleRules::recipientLines()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, selected);
    QFETCH(bool, settled);
    QFETCH(bool, failed);
    QFETCH(int, members);
    QFETCH(QString, line);
    QFETCH(bool, sendable);
    // The title and body are long enough, so in the first check sending depends only on the target
    // and the recipient state.
    AnnouncementDraft draft;
    draft.title = QStringLiteral("Libur");
    draft.body = QStringLiteral("Kantor libur besok.");
    draft.mode = mode;
    draft.selected = selected;
    RecipientState state;
    state.settled = settled;
    state.failed = failed;
    state.members = members;
    state.organizations = 4;
    QCOMPARE(recipientLine(draft, state).value("text").toString(), line);
    QCOMPARE(canSendDraft(draft, state), sendable);

    // A two-letter title keeps sending shut whatever the count.
    draft.title = QStringLiteral("Li");
    QVERIFY(!canSendDraft(draft, state));
    // The field error text appears only when the second argument is true.
    QCOMPARE(draftFieldError(draft.title, false), QString());
    QCOMPARE(draftFieldError(draft.title, true), QStringLiteral("Minimal 3 karakter."));
}

void TestConsolePeopleRules::previewRequestFollowsTarget()
{
    AnnouncementDraft draft;
    // With the default target, the request asks for every organization by sending organizationIds
    // as null.
    QCOMPARE(previewRequestText(draft), QStringLiteral(R"({"audience":"all","organizationIds":null})"));
    draft.mode = QStringLiteral("pick");
    // Nothing picked: nothing to ask.
    QCOMPARE(previewRequestText(draft), QString());
    draft.audience = QStringLiteral("owners");
    draft.selected = {"o2", "o1"};
    // The picked ids are sorted, so {"o2","o1"} is sent as ["o1","o2"], along with the chosen
    // audience.
    QCOMPARE(previewRequestText(draft), QStringLiteral(R"({"audience":"owners","organizationIds":["o1","o2"]})"));
    draft.title = QStringLiteral("  Judul  ");
    draft.body = QStringLiteral(" Isi ");
    // sendRequest trims the title and the body before they are sent.
    const QJsonObject send = sendRequest(draft);
    QCOMPARE(send.value("title").toString(), QStringLiteral("Judul"));
    QCOMPARE(send.value("body").toString(), QStringLiteral("Isi"));
    QCOMPARE(sendConfirmText(12, 2, "owners"),
             QStringLiteral("Masuk ke Notifikasi 12 orang di 2 usaha (Hanya Owner). Bisa ditarik lagi dari Riwayat."));
    // The body preview keeps only the first three lines, so "empat" is cut.
    QCOMPARE(bodyPreview("satu\ndua\ntiga\nempat"), QStringLiteral("satu\ndua\ntiga"));
}

// reuseDraft cuts the 90-character title to 80 and keeps the audience. Because organization ids
// are present, the mode becomes pick. Only ids that appear in the second argument survive, which
// drops "suspended".
void TestConsolePeopleRules::reuseKeepsActivePicks()
{
    const QJsonObject picked{{"title", QString(90, u't')}, {"body", "Isi"}, {"audience", "owners"},
                             {"organizationIds", QJsonArray{"active", "suspended"}}};
    const AnnouncementDraft draft = reuseDraft(picked, {"active"});
    QCOMPARE(draft.title.size(), 80);
    QCOMPARE(draft.audience, QStringLiteral("owners"));
    QCOMPARE(draft.mode, QStringLiteral("pick"));
    // The organization suspended since is dropped.
    QCOMPARE(draft.selected, QStringList{"active"});

    // Null organizationIds give mode "all". The unknown audience "x" falls back to "all".
    const AnnouncementDraft everyone =
        reuseDraft(QJsonObject{{"title", "T"}, {"body", "B"}, {"audience", "x"}, {"organizationIds", QJsonValue()}}, {});
    QCOMPARE(everyone.mode, QStringLiteral("all"));
    QCOMPARE(everyone.audience, QStringLiteral("all"));
}

// One history row with a partly unknown organization list, and one sent to everyone that was fully
// read.
void TestConsolePeopleRules::historyReads()
{
    const QJsonObject some{{"id", "a1"}, {"title", "Libur"}, {"body", QString(121, u'x')}, {"audience", "all"},
                           {"organizationIds", QJsonArray{"o1", "gone"}}, {"recipients", 200}, {"read", 1},
                           {"createdAt", ago(30)}, {"createdBy", QJsonObject{{"displayName", "Pak Op"}}}};
    const QJsonObject all{{"id", "a2"}, {"title", "Tagihan"}, {"body", "Singkat"}, {"audience", "owners"},
                          {"organizationIds", QJsonValue()}, {"recipients", 4}, {"read", 4}, {"createdAt", ago(7200)},
                          {"createdBy", QJsonObject{{"displayName", "Pak Op"}}}};
    const QVariantMap row = announcementRow(some, {{"o1", "Bengkel Maju"}}, Now);
    // The label counts both ids, including "gone", which has no known name. The tooltip falls back
    // to the raw id for it.
    QCOMPARE(row.value("organizationsLabel").toString(), QStringLiteral("2 usaha"));
    QCOMPARE(row.value("organizationsTooltip").toString(), QStringLiteral("Bengkel Maju, gone"));
    // A 121-character body is marked long, while "Singkat" is not.
    QVERIFY(row.value("long").toBool());
    // One of two hundred is half a percent, drawn as a sliver all the same.
    QCOMPARE(row.value("readWidth").toDouble(), 0.03);
    QCOMPARE(row.value("readText").toString(), QStringLiteral("1/200 dibaca"));
    // 30 s ago reads as just now.
    QCOMPARE(row.value("time").toString(), QStringLiteral("baru saja"));
    QCOMPARE(row.value("by").toString(), QStringLiteral("oleh Pak Op"));
    const QVariantMap complete = announcementRow(all, {}, Now);
    // Null organizationIds read as all organizations. A read count equal to the recipient count
    // marks the row complete.
    QCOMPARE(complete.value("organizationsLabel").toString(), QStringLiteral("Semua usaha"));
    QVERIFY(complete.value("complete").toBool());
    QVERIFY(!complete.value("long").toBool());
    QCOMPARE(complete.value("withdrawName").toString(), QStringLiteral("Tarik pengumuman Tagihan"));

    // Sent counts the announcements (2), and recipients add up 200 + 4 = 204. Read is 5 of 204,
    // about 2.45%, shown as "2%". An empty history shows a dash.
    const QVariantMap figures = announcementFigures({some, all});
    QCOMPARE(figures.value("sent").toInt(), 2);
    QCOMPARE(figures.value("recipients").toInt(), 204);
    QCOMPARE(figures.value("readText").toString(), QStringLiteral("2%"));
    QCOMPARE(announcementFigures({}).value("readText").toString(), QStringLiteral("—"));
}

// Builds 51 active organizations, where "Usaha i" has i members, and picks the first 50. This
// reaches the picking cap with one left over.
void TestConsolePeopleRules::pickingStopsAtFifty()
{
    QJsonArray organizations;
    QStringList picked;
    for (int i = 1; i <= 51; ++i) {
        const QString id = "o" + QString::number(i);
        organizations.append(QJsonObject{{"id", id}, {"name", "Usaha " + QString::number(i)}, {"isActive", true},
                                         {"usage", QJsonObject{{"members", i}}}});
        if (i <= 50)
            picked << id;
    }
    // This inactive "Usaha 0" would sort first if it were offered. Since the first entry is o1
    // with "1 anggota", that also shows it is left out.
    organizations.append(QJsonObject{{"id", "s"}, {"name", "Usaha 0"}, {"isActive", false}});
    const QVariantList all = pickableOrganizations(organizations, {}, picked);
    QCOMPARE(all.size(), 51); // the suspended one is not offered
    // Digit runs order as numbers.
    QCOMPARE(all.at(1).toMap().value("name").toString(), QStringLiteral("Usaha 2"));
    QCOMPARE(all.last().toMap().value("id").toString(), QStringLiteral("o51"));
    // With 50 already picked, the unpicked o51 is offered but disabled, while picked entries stay
    // enabled.
    QVERIFY(!all.last().toMap().value("enabled").toBool());
    QVERIFY(all.first().toMap().value("enabled").toBool());
    QCOMPARE(all.first().toMap().value("members").toString(), QStringLiteral("1 anggota"));
    QCOMPARE(pickedCountText(50), QStringLiteral("Batas 50 usaha tercapai."));
    QCOMPARE(pickedCountText(3), QStringLiteral("3/50 dipilih"));
    // The second argument narrows by name, and " 51" matches only "Usaha 51".
    QCOMPARE(pickableOrganizations(organizations, " 51", picked).size(), 1);
}

// Creates main without a GUI application. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestConsolePeopleRules)
#include "tst_console_people_rules.moc"
