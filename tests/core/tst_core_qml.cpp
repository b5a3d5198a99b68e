// The QML face of the core: the elements and singletons load and reach the
// running ClientCore.
#include "core/client_core.h"
#include "core/session.h"
#include "support/fake_transport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Lumora_CorePlugin)

using namespace lumora;

class TestCoreQml : public QObject
{
    Q_OBJECT

private slots:
    void elementsReachTheCore()
    {
        FakeTransport transport;
        transport.setAnswer([](const HttpRequest& request) {
            if (request.url.path() == QLatin1String("/api/me"))
                return FakeTransport::reply(200, R"({"activeOrganizationId":"o1","permissions":["organization.manage"],
                    "modules":["home","payroll"],"memberships":[{"organizationId":"o1",
                    "organization":{"name":"Bengkel Maju","timezone":"Asia/Jakarta"}}]})");
            if (request.url.path() == QLatin1String("/api/employees"))
                return FakeTransport::reply(200, R"([{"id":"e1"}])");
            return FakeTransport::reply(404, R"({"error":{"code":"NOT_FOUND","message":"Tidak ada."}})");
        });
        ClientCore::Config config;
        config.baseUrl = QStringLiteral("http://127.0.0.1:9");
        config.transport = &transport;
        config.tokenStore.backend = TokenStore::Backend::Memory;
        ClientCore core(config);
        core.start();
        core.tokens()->setToken(QStringLiteral("t"));

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Lumora.Core
            QtObject {
                property Query employees: Query { key: ["employees"]; path: "/api/employees" }
                property Mutation remove: Mutation { failureText: "Gagal."; invalidates: ["employees"] }
                property string failure: ""
                property bool signedIn: Session.state === SessionState.SignedIn
                property string role: Permissions.roleKind
                property string emailCheck: AuthRules.validateEmail(" ")
                property int zones: AuthRules.timeZones.length
                property Connections c: Connections {
                    target: remove
                    function onFailed(text, error) { failure = text + "/" + error.code }
                }
                Component.onCompleted: Session.refreshMe()
            }
        )", QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        auto* employees = root->property("employees").value<QObject*>();
        QTRY_COMPARE(employees->property("data").toList().size(), 1);
        QTRY_VERIFY(root->property("signedIn").toBool());
        QCOMPARE(root->property("role").toString(), QStringLiteral("admin"));
        QCOMPARE(core.session()->organizationName(), QStringLiteral("Bengkel Maju"));
        QCOMPARE(root->property("emailCheck").toString(), QStringLiteral("Email wajib diisi."));
        QCOMPARE(root->property("zones").toInt(), 3);

        auto* remove = root->property("remove").value<QObject*>();
        QMetaObject::invokeMethod(remove, "run", Q_ARG(QString, "DELETE"), Q_ARG(QString, "/api/employees/e9"),
                                  Q_ARG(QVariant, QVariant()));
        QTRY_COMPARE(root->property("failure").toString(), QStringLiteral("Tidak ada./NOT_FOUND"));
    }
};

QTEST_MAIN(TestCoreQml)
#include "tst_core_qml.moc"
