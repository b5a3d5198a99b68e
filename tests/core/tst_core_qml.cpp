// The QML face of the core: the elements and singletons load and reach the
// running ClientCore.
#include "core/client_core.h"
#include "core/session.h"
#include "support/fake_transport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Registers the statically linked core plugin so that the engine can resolve 'import Lumora.Core'
// in the component below.
Q_IMPORT_QML_PLUGIN(Lumora_CorePlugin)

using namespace lumora;

class TestCoreQml : public QObject
{
    Q_OBJECT

private slots:
    void elementsReachTheCore()
    {
        FakeTransport transport;
        // The fake server answers by path. /api/me returns a user with an active organization and
        // the organization.manage permission. GET /api/employees lists one employee, and any other
        // method there creates 'e2'. /api/branches always answers 503 with plain text. Everything
        // else, including the DELETE below, gets a 404 in the standard error envelope.
        transport.setAnswer([](const HttpRequest& request) {
            if (request.url.path() == QLatin1String("/api/me"))
                return FakeTransport::reply(200, R"({"activeOrganizationId":"o1","permissions":["organization.manage"],
                    "modules":["home","payroll"],"memberships":[{"organizationId":"o1",
                    "organization":{"name":"Bengkel Maju","timezone":"Asia/Jakarta"}}]})");
            if (request.url.path() == QLatin1String("/api/employees") && request.method == "GET")
                return FakeTransport::reply(200, R"([{"id":"e1"}])");
            if (request.url.path() == QLatin1String("/api/employees"))
                return FakeTransport::reply(201, R"({"id":"e2"})");
            if (request.url.path() == QLatin1String("/api/branches"))
                return FakeTransport::reply(503, "Service Unavailable");
            return FakeTransport::reply(404, R"({"error":{"code":"NOT_FOUND","message":"Tidak ada."}})");
        });
        // A loopback http base passes the base-address check, requests go only through the
        // injected fake transport, and tokens are kept in memory.
        ClientCore::Config config;
        config.baseUrl = QStringLiteral("http://127.0.0.1:9");
        config.transport = &transport;
        config.tokenStore.backend = TokenStore::Backend::Memory;
        ClientCore core(config);
        core.start();
        // The token is set before the QML loads, so Session.refreshMe and the Query run as a
        // signed-in client.
        core.tokens()->setToken(QStringLiteral("t"));

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The component uses the elements and singletons as an app would. Both Mutations report
        // through Connections into string properties. The branches Query has retry 0, so its
        // failure shows after a single request. refreshMe runs once the object is complete.
        component.setData(R"(
            import QtQml
            import Lumora.Core
            QtObject {
                property Query employees: Query { key: ["employees"]; path: "/api/employees" }
                property Mutation remove: Mutation { failureText: "Gagal."; invalidates: ["employees"] }
                property Mutation create: Mutation { successText: "Karyawan ditambahkan."; invalidates: ["employees"] }
                property Query branches: Query { key: ["branches"]; path: "/api/branches"; retry: 0 }
                property string created: ""
                property string failure: ""
                property bool signedIn: Session.state === SessionState.SignedIn
                property string role: Permissions.roleKind
                property string emailCheck: AuthRules.validateEmail(" ")
                property int zones: AuthRules.timeZones.length
                property Connections c: Connections {
                    target: remove
                    function onFailed(text, error) { failure = text + "/" + error.code }
                }
                property Connections c2: Connections {
                    target: create
                    function onSucceeded(data, text) { created = text + "/" + data.id }
                }
                Component.onCompleted: Session.refreshMe()
            }
        )", QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        auto* employees = root->property("employees").value<QObject*>();
        // QTRY_ macros spin the event loop until the fake transport's asynchronous answers have
        // been applied.
        QTRY_COMPARE(employees->property("data").toList().size(), 1);
        QTRY_VERIFY(root->property("signedIn").toBool());
        // With only organization.manage among the permissions from /api/me, Permissions reports
        // the role kind 'admin'.
        QCOMPARE(root->property("role").toString(), QStringLiteral("admin"));
        QCOMPARE(core.session()->organizationName(), QStringLiteral("Bengkel Maju"));
        QCOMPARE(root->property("emailCheck").toString(), QStringLiteral("Email wajib diisi."));
        QCOMPARE(root->property("zones").toInt(), 3);

        auto* remove = root->property("remove").value<QObject*>();
        // The failure text is the server's envelope message, not the Mutation's own failureText
        // 'Gagal.', and the error code travels with it.
        QMetaObject::invokeMethod(remove, "run", Q_ARG(QString, "DELETE"), Q_ARG(QString, "/api/employees/e9"),
                                  Q_ARG(QVariant, QVariant()));
        QTRY_COMPARE(root->property("failure").toString(), QStringLiteral("Tidak ada./NOT_FOUND"));

        auto* create = root->property("create").value<QObject*>();
        // The QVariantMap body must reach the wire as compact JSON with its nested list intact, as
        // the POST body comparison below checks.
        const QVariant body = QVariantMap{{"name", "Agus"}, {"tags", QVariantList{1, 2}}};
        QMetaObject::invokeMethod(create, "run", Q_ARG(QString, "POST"), Q_ARG(QString, "/api/employees"),
                                  Q_ARG(QVariant, body));
        QTRY_COMPARE(root->property("created").toString(), QStringLiteral("Karyawan ditambahkan./e2"));
        const auto posted = std::find_if(transport.requests().cbegin(), transport.requests().cend(),
                                         [](const HttpRequest& r) { return r.method == "POST"; });
        QVERIFY(posted != transport.requests().cend());
        QCOMPARE(posted->body, QByteArray(R"({"name":"Agus","tags":[1,2]})"));
        // The three counted requests are the first GET, the POST, and the GET caused by the create
        // Mutation's invalidates list.
        QTRY_COMPARE(transport.count("/api/employees"), 3); // the list refetched

        auto* branches = root->property("branches").value<QObject*>();
        // With retry 0, the single 503 answer is enough to set failed.
        QTRY_VERIFY(branches->property("failed").toBool());
        QString text;
        QMetaObject::invokeMethod(branches, "errorText", Q_RETURN_ARG(QString, text), Q_ARG(QString, "Gagal memuat cabang."));
        QCOMPARE(text, QStringLiteral("503")); // an answer without envelope shows its status
    }
};

QTEST_MAIN(TestCoreQml)
#include "tst_core_qml.moc"
