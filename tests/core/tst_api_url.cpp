/*
 * Table-driven checks for the URL helpers: joining a base address with an API path, building a
 * form-encoded query string from ordered parameters in two variants, picking a download file name
 * from a disposition header against a caller's pattern, and vetting a configured base address.
 * Each _data slot supplies rows that the paired slot reads with QFETCH and compares against the
 * helper's output, so a new case needs only a new row.
 */
#include "core/api_url.h"

#include <QtTest>

using namespace lumora;

class TestApiUrl : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin that exactly one slash ends up between base and path, whichever side carries
    // it. With an empty base the path comes back alone with a leading slash: '' and 'api/me' give
    // '/api/me'.
    void apiUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("joins") << "https://api.example.id" << "/api/me" << "https://api.example.id/api/me";
        QTest::newRow("trailing slash removed") << "https://api.example.id/" << "/api/me" << "https://api.example.id/api/me";
        QTest::newRow("slash added to path") << "https://api.example.id" << "api/me" << "https://api.example.id/api/me";
        QTest::newRow("empty base keeps path") << "" << "api/me" << "/api/me";
    }
    void apiUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(lumora::apiUrl(base, path), expected);
    }

    // Every row is checked against both builders. buildQuery drops invalid variants, nulls and
    // null strings. buildQueryKeepingNull drops only invalid variants and null strings, and writes
    // an explicit null as 'null'. When nothing survives, the result is empty rather than a lone
    // '?'.
    void buildQuery_data()
    {
        QTest::addColumn<QueryParams>("params");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("keepingNull");
        // fromValue(nullptr) gives a valid variant holding a null, unlike the invalid QVariant()
        // that stands for a missing value in these rows.
        const QVariant null = QVariant::fromValue(nullptr);
        QTest::newRow("nothing kept gives no question mark")
            << QueryParams{{"a", QVariant()}, {"b", null}, {"c", QString()}} << "" << "?b=null";
        QTest::newRow("zero and false kept")
            << QueryParams{{"n", 0}, {"f", false}} << "?n=0&f=false" << "?n=0&f=false";
        QTest::newRow("order of the caller")
            << QueryParams{{"z", "1"}, {"a", "2"}} << "?z=1&a=2" << "?z=1&a=2";
        // Spaces become '+', while '&', '/' and '=' are percent-encoded, so a value can never
        // split into or forge another pair.
        QTest::newRow("form encoding")
            << QueryParams{{"q", "Budi Santoso&co"}, {"x", "a/b=c"}}
            << "?q=Budi+Santoso%26co&x=a%2Fb%3Dc" << "?q=Budi+Santoso%26co&x=a%2Fb%3Dc";
        // Numbers are written without trailing zeros: 3.0 prints as '3' and 1.5 as '1.5'.
        QTest::newRow("numbers as text")
            << QueryParams{{"limit", 200}, {"ratio", 1.5}, {"whole", 3.0}}
            << "?limit=200&ratio=1.5&whole=3" << "?limit=200&ratio=1.5&whole=3";
        QTest::newRow("null dropped, missing dropped")
            << QueryParams{{"action", null}, {"q", "x"}, {"target", QVariant()}} << "?q=x" << "?action=null&q=x";
    }
    void buildQuery()
    {
        QFETCH(QueryParams, params);
        QFETCH(QString, expected);
        QFETCH(QString, keepingNull);
        QCOMPARE(lumora::buildQuery(params), expected);
        QCOMPARE(lumora::buildQueryKeepingNull(params), keepingNull);
    }

    // A name is taken only when it is quoted and the whole name matches the pattern. An unquoted
    // name, an empty header, a name with path parts, or one that only contains a match all give
    // the fallback. For example, 'slip.pdf.exe' contains 'slip.pdf' but is not matched in full.
    void pickFileName_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted and matching") << "attachment; filename=\"slip-2024-05.pdf\"" << "slip-2024-05.pdf";
        QTest::newRow("not matching the pattern") << "attachment; filename=\"../../etc/passwd\"" << "fallback.pdf";
        QTest::newRow("unquoted") << "attachment; filename=slip.pdf" << "fallback.pdf";
        QTest::newRow("no header") << "" << "fallback.pdf";
        QTest::newRow("partial match is not enough") << "attachment; filename=\"slip.pdf.exe\"" << "fallback.pdf";
    }
    void pickFileName()
    {
        QFETCH(QString, header);
        QFETCH(QString, expected);
        const QRegularExpression pattern(QStringLiteral("[a-z0-9-]+\\.pdf"));
        QCOMPARE(lumora::pickFileName(header, QStringLiteral("fallback.pdf"), pattern), expected);
    }

    // The rows pin the rule. https is accepted for any host. Plain http is accepted only for
    // loopback hosts: any 127.x.x.x address, localhost and ::1. An empty string means not
    // configured and passes. Hosts that merely start with 'localhost' or '127.' are not loopback.
    // Any other scheme, or an address carrying user info, is refused.
    void baseUrlCheck_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("ok");
        QTest::newRow("https anywhere") << "https://api.example.id" << true;
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8787" << true;
        QTest::newRow("http on 127.8.9.10") << "http://127.8.9.10" << true;
        QTest::newRow("http on localhost") << "http://localhost:8787/" << true;
        QTest::newRow("http on ::1") << "http://[::1]:8787" << true;
        QTest::newRow("empty means not configured") << "" << true;
        QTest::newRow("http to another machine") << "http://api.example.id" << false;
        QTest::newRow("http to a private address") << "http://192.168.1.5:8787" << false;
        QTest::newRow("http to a look-alike host") << "http://localhost.example.id" << false;
        QTest::newRow("http to 127 as a name prefix") << "http://127.0.0.1.example.id" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1" << false;
        QTest::newRow("credentials in the address") << "https://user:pw@api.example.id" << false;
    }
    void baseUrlCheck()
    {
        QFETCH(QString, base);
        QFETCH(bool, ok);
        // ok and problem must agree both ways: a refusal always carries a problem text and an
        // acceptance carries none.
        const BaseUrlCheck check = checkBaseUrl(base);
        QCOMPARE(check.ok, ok);
        QCOMPARE(check.problem.isEmpty(), ok);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestApiUrl)
#include "tst_api_url.moc"
