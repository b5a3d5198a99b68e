/*
 * Tests the request body helpers both directly and over HTTP. parseObjectBody rows decide what
 * counts as a JSON object body: empty input, duplicate keys, nesting depth, arrays and bad UTF-8.
 * trimmed rows show which Unicode characters are cut from the ends of a text, and textLimits shows
 * that limits count characters, not bytes. The HTTP rows send a sign-in request over a
 * RawConnection to a fresh fixture. This shows that the media type and the body cap are checked
 * before the fields are validated.
 */
#include <QtTest>

#include "raw_http.h"
#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service_fixture.h"

using namespace lumora::service;
using nlohmann::json;

class RequestBodyTest : public QObject
{
    Q_OBJECT

private slots:
    void objectBodies_data();
    void objectBodies();
    void trimming_data();
    void trimming();
    void textLimits();
    void framingAndTypeOverHttp_data();
    void framingAndTypeOverHttp();
};

void RequestBodyTest::objectBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    // The outer object counts as one level, so nested(depth) adds depth-1 brackets. For example,
    // nested(3) is {"a":[[]]}.
    const auto nested = [](int depth) {
        return QByteArray(R"({"a":)") + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') +
               "}";
    };
    // Whitespace alone parses as an empty object and is accepted.
    QTest::newRow("empty counts as {}") << QByteArray(" \r\n") << true;
    QTest::newRow("one object") << QByteArray(R"({"amount":1})") << true;
    QTest::newRow("a key twice") << QByteArray(R"({"amount":1,"amount":777777})") << false;
    QTest::newRow("a key twice, nested") << QByteArray(R"({"a":{"b":1,"b":2}})") << false;
    // A key counts as a duplicate only inside one object. The same key in sibling or outer objects
    // is allowed.
    QTest::newRow("one key in sibling objects") << QByteArray(R"({"a":[{"b":1},{"b":2}],"b":3})")
                                                << true;
    QTest::newRow("nested as deep as allowed") << nested(kMaxJsonDepth) << true;
    QTest::newRow("nested deeper") << nested(kMaxJsonDepth + 1) << false;
    QTest::newRow("an array") << QByteArray("[]") << false;
    // Unclosed and far deeper than the limit; the row only requires that this ends as a 400
    // refusal.
    QTest::newRow("unclosed brackets") << QByteArray(4096, '[') << false;
    // A lead byte followed by a byte that cannot continue it, placed inside a string value.
    QTest::newRow("invalid UTF-8 in text") << QByteArray("{\"a\":\"\xC3\x28\"}") << false;
}

void RequestBodyTest::objectBodies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    try {
        const auto value = parseObjectBody(body.toStdString());
        // Getting here means the parse succeeded. For a row that should have been refused, the
        // dump of the parsed value becomes the failure message.
        QVERIFY2(accepted, value.dump().c_str());
        QVERIFY(value.is_object());
    } catch (const ApiError& e) {
        QVERIFY2(!accepted, e.message().c_str());
        QCOMPARE(e.status(), 400);
        // Every refusal in these rows is the same 400 with code BAD_REQUEST.
        QCOMPARE(QString::fromStdString(e.code()), QString("BAD_REQUEST"));
    }
}

void RequestBodyTest::trimming_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ascii spaces") << QByteArray(" \t Ban bocor \r\n") << QByteArray("Ban bocor");
    QTest::newRow("zero-width spaces only") << QByteArray("\u200B\u200B") << QByteArray();
    QTest::newRow("no-break and ideographic spaces") << QByteArray("\u00A0\u3000Oli\u00A0")
                                                     << QByteArray("Oli");
    QTest::newRow("byte order mark and direction marks") << QByteArray("\uFEFF\u200Fa\u200E\u2060")
                                                          << QByteArray("a");
    QTest::newRow("combining marks only") << QByteArray("\u0301\u0308\u0301") << QByteArray();
    QTest::newRow("inner spaces and accents kept") << QByteArray("  Cafe\u0301  lama ")
                                                   << QByteArray("Cafe\u0301  lama");
    // The undecodable byte is neither dropped nor replaced. Only the spaces around it go.
    QTest::newRow("undecodable bytes kept whole") << QByteArray(" a\xFF ") << QByteArray("a\xFF");
}

void RequestBodyTest::trimming()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(trimmed(text.toStdString())), expected);
}

void RequestBodyTest::textLimits()
{
    const std::string five = "\u00E9\u00E9\u00E9\u00E9\u00E9"; // five characters, ten bytes
    // The leading space and trailing zero-width space are trimmed before counting, so exactly five
    // characters remain and the limit is met.
    QCOMPARE(limitedText({{"note", " " + five + "\u200B"}}, "note", 5, "Catatan"), five);
    try {
        // Five characters plus "x" makes six, one over the limit. The message uses the label
        // passed as the last argument.
        limitedText({{"note", five + "x"}}, "note", 5, "Catatan");
        QFAIL("six characters passed a limit of five");
    } catch (const ApiError& e) {
        QCOMPARE(e.status(), 400);
        QCOMPARE(QString::fromStdString(e.message()), QString("Catatan maksimal 5 karakter."));
    }
    // Every text member has a ceiling, also where no form sets one.
    QVERIFY_THROWS_EXCEPTION(ApiError, textField({{"id", std::string(kMaxTextFieldCharacters + 1, 'x')}}, "id"));
}

void RequestBodyTest::framingAndTypeOverHttp_data()
{
    QTest::addColumn<QString>("headers");
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    const QString json = "Content-Type: application/json\r\n";
    // "bukan-email" is not a valid address. So a row that gets past the framing and type checks
    // ends in INVALID_EMAIL, which proves the body was parsed.
    QTest::newRow("JSON") << json << 0 << 400 << "INVALID_EMAIL";
    // The media type matches regardless of case, and the charset parameter after ";" does not stop
    // it from being accepted as JSON.
    QTest::newRow("JSON with charset") << "Content-Type: Application/JSON; charset=utf-8\r\n" << 0
                                       << 400 << "INVALID_EMAIL";
    QTest::newRow("plain text") << "Content-Type: text/plain\r\n" << 0 << 415
                                << "UNSUPPORTED_MEDIA_TYPE";
    // Sending no Content-Type at all is refused the same way as a wrong one.
    QTest::newRow("no type") << "" << 0 << 415 << "UNSUPPORTED_MEDIA_TYPE";
    // kMaxJsonBodyBytes spaces of padding plus the rest of the JSON goes past the cap, so the
    // answer is 413 and not a field error.
    QTest::newRow("JSON over the route's cap") << json << int(kMaxJsonBodyBytes) << 413
                                               << "PAYLOAD_TOO_LARGE";
}

void RequestBodyTest::framingAndTypeOverHttp()
{
    QFETCH(QString, headers);
    QFETCH(int, bodyBytes);
    QFETCH(int, status);
    QFETCH(QString, code);
    // Each row gets its own fixture instead of the shared one.
    ServiceFixture f;
    // Padding inside the text keeps the body valid JSON at any size.
    const std::string body = json{{"email", "bukan-email" + std::string(bodyBytes, ' ')},
                                  {"password", "x"}}
                                 .dump();
    RawConnection c(f.port());
    // The header text from the row goes straight into the request, which lets a row send no
    // Content-Type at all.
    QVERIFY(c.send(RawConnection::request("POST", "/api/auth/sign-in/email",
                                          headers.toStdString(), body)));
    const auto r = c.read();
    QVERIFY(r);
    QCOMPARE(r->status, status);
    // Every answer, including 413 and 415, carries a JSON body with error.code.
    QCOMPARE(QString::fromStdString(json::parse(r->body)["error"]["code"]), code);
}

QTEST_GUILESS_MAIN(RequestBodyTest)
#include "tst_request_body.moc"
