// The account's rules as tables: token names and the active list, the
// relative last use, the addresses shown, and where the privacy page leads
// back to.
#include "features/account/account_rules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace lumora::account;

// Each private slot ending in _data builds a table with QTest::addColumn and QTest::newRow. QtTest
// then runs the slot of the same name without the suffix once per row, and that slot reads the
// row's columns by name with QFETCH.
class TestAccountRules : public QObject
{
    Q_OBJECT

private slots:
    void tokenNames_data();
    void tokenNames();
    void revokedTokensAreNeitherListedNorCounted();
    void lastUse_data();
    void lastUse();
    void addresses_data();
    void addresses();
    void privacyBack_data();
    void privacyBack();
};

// The typed name is trimmed before anything else. Empty or blank input becomes the placeholder
// name and is accepted. Otherwise the trimmed text is the name, and it is accepted only when it is
// 2 to 40 characters long, both bounds included.
void TestAccountRules::tokenNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty takes the placeholder") << "" << "Claude Code" << true;
    QTest::newRow("blank takes the placeholder") << "   " << "Claude Code" << true;
    // "  x " trims to "x", one character, which is below the minimum of two. The name is still
    // returned as "x", so a rejected name keeps the trimmed text rather than falling back to the
    // placeholder.
    QTest::newRow("one character after trimming") << "  x " << "x" << false;
    QTest::newRow("two") << "ab" << "ab" << true;
    QTest::newRow("forty") << QString(40, 'a') << QString(40, 'a') << true;
    QTest::newRow("forty-one") << QString(41, 'a') << QString(41, 'a') << false;
}

// Both functions get the same typed text, so the name shown and the accept decision are checked
// together for every row.
void TestAccountRules::tokenNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(tokenNameOf(typed), name);
    QCOMPARE(tokenNameAccepted(typed), accepted);
}

// The answer holds three tokens: one with revokedAt null, one with a revokedAt timestamp and one
// with no revokedAt key at all. Only the token carrying a timestamp is dropped. A missing key
// counts the same as null, and the survivors keep their order.
void TestAccountRules::revokedTokensAreNeitherListedNorCounted()
{
    const auto token = [](const char* id, const QJsonValue& revokedAt) {
        return QJsonObject{{QStringLiteral("id"), QString::fromLatin1(id)},
                           {QStringLiteral("revokedAt"), revokedAt}};
    };
    const QJsonObject answer{{QStringLiteral("tokens"),
                              QJsonArray{token("a", QJsonValue::Null),
                                         token("b", QStringLiteral("2026-11-05T01:00:00.000Z")),
                                         QJsonObject{{QStringLiteral("id"), QStringLiteral("c")}}}}};
    const QJsonArray active = activeTokens(answer);
    QCOMPARE(active.size(), 2);
    QCOMPARE(active[0].toObject().value(QStringLiteral("id")).toString(), QStringLiteral("a"));
    QCOMPARE(active[1].toObject().value(QStringLiteral("id")).toString(), QStringLiteral("c"));
    // The count text is built from the number of active tokens, so the revoked one is not counted.
    QCOMPARE(tokenCountText(int(active.size())), QStringLiteral("2 dari 5"));
}

// Now is 03:00 UTC, which is 10:00 in Asia/Jakarta (UTC+7). The rows step through each band: 30
// seconds earlier and one minute in the future both read "Baru saja", so a slightly future time is
// not shown as negative. 02:01Z gives 59 minutes, and 04:00Z the day before gives 23 hours. 02:00Z
// the day before is 25 hours back and reads "Kemarin". Text that cannot be parsed yields an empty
// string.
void TestAccountRules::lastUse_data()
{
    QTest::addColumn<QJsonValue>("lastUsedAt");
    QTest::addColumn<QString>("text");
    // now: 5 Nov 2026 10:00 WIB
    QTest::newRow("never") << QJsonValue(QJsonValue::Null) << "Belum dipakai";
    QTest::newRow("seconds ago") << QJsonValue("2026-11-05T02:59:30.000Z") << "Baru saja";
    QTest::newRow("a little in the future") << QJsonValue("2026-11-05T03:01:00.000Z") << "Baru saja";
    QTest::newRow("59 minutes") << QJsonValue("2026-11-05T02:01:00.000Z") << "59 mnt lalu";
    QTest::newRow("23 hours") << QJsonValue("2026-11-04T04:00:00.000Z") << "23 jam lalu";
    QTest::newRow("yesterday") << QJsonValue("2026-11-04T02:00:00.000Z") << "Kemarin";
    // 20:00 UTC is 03:00 the next day in Jakarta, so the day and month shown are the zone's day,
    // one later than the UTC day.
    QTest::newRow("older, by the zone's day") << QJsonValue("2026-11-01T20:00:00.000Z") << "2 Nov";
    QTest::newRow("unreadable") << QJsonValue("kemarin") << "";
}

void TestAccountRules::lastUse()
{
    QFETCH(QJsonValue, lastUsedAt);
    QFETCH(QString, text);
    // Qt::ISODateWithMs reads the milliseconds and the trailing Z. The zone is passed explicitly,
    // so the results do not depend on the machine's own zone.
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-11-05T03:00:00.000Z"), Qt::ISODateWithMs);
    QCOMPARE(lastUseText(lastUsedAt, now, QStringLiteral("Asia/Jakarta")), text);
}

// A configured base loses its trailing slash before "/mcp" is appended. A base that is empty or
// lacks an http scheme falls back to the built-in address for the assistant. In that case the web
// address comes back empty instead of being built on the fallback.
void TestAccountRules::addresses_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("mcp");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("deletion");
    // The fallback address must match the one addresses() passes to assistantAddress, because the
    // expected mcp column is built from it.
    const QString builtIn = QStringLiteral("http://127.0.0.1:8787");
    QTest::newRow("configured, trailing slash")
        << "https://api.contoh.id/" << "https://api.contoh.id/mcp" << "api.contoh.id/mcp"
        << "https://api.contoh.id/hapus-akun";
    QTest::newRow("none configured") << "" << builtIn + "/mcp" << "127.0.0.1:8787/mcp" << "";
    QTest::newRow("not http") << "api.contoh.id" << builtIn + "/mcp" << "127.0.0.1:8787/mcp" << "";
}

void TestAccountRules::addresses()
{
    QFETCH(QString, base);
    QFETCH(QString, mcp);
    QFETCH(QString, shown);
    QFETCH(QString, deletion);
    // withoutScheme is checked on the computed address rather than on the base, so it also covers
    // the fallback, which uses the http scheme.
    const QString address = assistantAddress(base, QStringLiteral("http://127.0.0.1:8787"));
    QCOMPARE(address, mcp);
    QCOMPARE(withoutScheme(address), shown);
    // webAddress uses only the configured base. Unlike assistantAddress, it receives no fallback.
    QCOMPARE(webAddress(base, QStringLiteral("/hapus-akun")), deletion);
}

// A page opened from "lainnya" always returns there, whether or not the user is signed in.
// Otherwise a signed-in user returns to the profile and a signed-out user to the login page.
void TestAccountRules::privacyBack_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("back");
    QTest::newRow("from Lainnya, signed out") << "lainnya" << false << "/lainnya";
    QTest::newRow("from Lainnya, signed in") << "lainnya" << true << "/lainnya";
    QTest::newRow("signed in") << "" << true << "/profile";
    QTest::newRow("signed out") << "" << false << "/login";
}

void TestAccountRules::privacyBack()
{
    QFETCH(QString, from);
    QFETCH(bool, signedIn);
    QFETCH(QString, back);
    QCOMPARE(privacyBackAddress(from, signedIn), back);
}

// QTEST_GUILESS_MAIN supplies a main() built on QCoreApplication, since these rules need no
// widgets or windows.
QTEST_GUILESS_MAIN(TestAccountRules)
#include "tst_account_rules.moc"
