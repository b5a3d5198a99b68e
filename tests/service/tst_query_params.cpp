/*
 * Checks how list calls read their `limit` and `before` query values. Each test builds a
 * RequestContext around a hand-made httplib::Request and the shared demo fixture's services. It
 * then calls limitParam or cursorParam. `outcome` turns a returned value or an ApiError into one
 * string, so each data row states success and refusal the same way. The cursor test also feeds
 * each parsed cursor back through cursorText, which must give back the exact text that was sent.
 */
#include "service/http/api_error.h"
#include "service/http/query_params.h"
#include "service_fixture.h"

#include <QtTest>

using namespace lumora::service;

namespace {

// The query of a list call as the router hands it over.
httplib::Request requestWith(const QString& name, const QString& value)
{
    httplib::Request request;
    // An empty name leaves `params` empty, so the request carries no key at all. This differs from
    // a key sent with an empty value.
    if (!name.isEmpty())
        request.params.emplace(name.toStdString(), value.toStdString());
    return request;
}

// "ok <value>" or the refusal's message.
template <typename Read> QString outcome(Read read)
{
    try {
        // Only ApiError is caught and turned into "status message". Any other exception escapes
        // and fails the row.
        return "ok " + read();
    } catch (const ApiError& e) {
        QString text = QString::number(e.status()) + " " + QString::fromStdString(e.message());
        return text;
    }
}

} // namespace

class QueryParamsTest : public QObject
{
    Q_OBJECT

  private slots:
    void limit_data();
    void limit();
    void cursor_data();
    void cursor();

  private:
    // Every row uses the same shared fixture. Only its services() are needed to build the
    // contexts.
    ServiceFixture& f = sharedDemoService();
};

void QueryParamsTest::limit_data()
{
    QTest::addColumn<QString>("sent"); // null: not sent
    QTest::addColumn<QString>("expected");
    // The null QString sends no `limit` key, and the empty string sends `limit=` with no value.
    // Both fall back to the default 50 passed to limitParam.
    QTest::newRow("not sent") << QString() << "ok 50";
    QTest::newRow("empty") << ""
                           << "ok 50";
    QTest::newRow("smallest") << "1"
                              << "ok 1";
    QTest::newRow("largest") << "200"
                             << "ok 200";
    QTest::newRow("zero") << "0"
                          << "400 limit harus angka 1 sampai 200.";
    QTest::newRow("above") << "201"
                           << "400 limit harus angka 1 sampai 200.";
    QTest::newRow("negative") << "-5"
                              << "400 limit harus angka 1 sampai 200.";
    QTest::newRow("not a number") << "semua"
                                  << "400 limit harus angka 1 sampai 200.";
    // Numerically this is 1, but the row expects a refusal, so the digit count is limited and not
    // just the value.
    QTest::newRow("too many digits") << "0000000001"
                                     << "400 limit harus angka 1 sampai 200.";
}

void QueryParamsTest::limit()
{
    QFETCH(QString, sent);
    QFETCH(QString, expected);
    // isNull rather than isEmpty, so the "not sent" row and the "empty" row build different
    // requests.
    const auto request = requestWith(sent.isNull() ? QString() : "limit", sent);
    RequestContext ctx(request, f.service().services(), 0);
    // 50 is the default and 200 the ceiling. The rows show that "1" and "200" pass while "0" and
    // "201" are refused.
    QCOMPARE(outcome([&] { return QString::number(limitParam(ctx, 50, 200)); }), expected);
}

void QueryParamsTest::cursor_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("expected"); // "ok at/id", "ok first page" or the refusal
    const QString refused = "400 Penanda halaman tidak valid. Muat ulang daftar.";
    QTest::newRow("first page") << ""
                                << "ok first page";
    QTest::newRow("time and id") << "1717200000000.a1b2"
                                 << "ok 1717200000000/a1b2";
    // Only the first dot splits the text: "5.x.y" reads as time 5 and id "x.y".
    QTest::newRow("id with a dot") << "5.x.y"
                                   << "ok 5/x.y";
    QTest::newRow("no id") << "1717200000000." << refused;
    QTest::newRow("no time") << ".a1b2" << refused;
    QTest::newRow("no separator") << "1717200000000" << refused;
    QTest::newRow("time not a number") << "kemarin.a1b2" << refused;
    // Thirteen digits pass in the second row, but sixteen are refused here.
    QTest::newRow("time too long") << "1234567890123456.a" << refused;
}

void QueryParamsTest::cursor()
{
    QFETCH(QString, sent);
    QFETCH(QString, expected);
    const auto request = requestWith("before", sent);
    RequestContext ctx(request, f.service().services(), 0);
    QCOMPARE(outcome([&] {
                 const auto cursor = cursorParam(ctx);
                 // An empty `before` gives no cursor, meaning the first page.
                 if (!cursor)
                     return QString("first page");
                 // What a list answers as nextCursor reads back as the same place.
                 if (cursorText(*cursor) != sent.toStdString())
                     return QString("not the text sent");
                 // "not the text sent" matches no expected value, so a cursor that does not
                 // round-trip fails its row.
                 return QString::number(cursor->at) + "/" + QString::fromStdString(cursor->id);
             }),
             expected);
}

// Appless: no QCoreApplication is created, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(QueryParamsTest)
#include "tst_query_params.moc"
