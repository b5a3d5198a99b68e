// The account pages against lumora-service with the demo data, signed in as
// the demo operator: the list's search, filters and export; one account's
// facts, devices and history; and the actions, each ending in its toast and
// a refreshed page. The operator's own account offers nothing.
#include "core/client_core.h"
#include "core/session.h"
#include "features/console/user_actions.h"
#include "features/console/user_model.h"
#include "features/console/users_model.h"
#include "host/services/testing/recording_file_saver.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"
#include "ui/shell/toasts.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::console;

namespace {

// Timeout in milliseconds for every QTRY wait and for signing in, 20 seconds, because the service
// runs as a separate process and answers arrive only as the event loop turns.
constexpr int Wait = 20000;
// Operator is the account the shared client signs in as; Orphan and Member are demo accounts that
// the tests find by e-mail. Orphan's account is deleted by one test, so no later test may depend
// on it.
const QString Operator = QStringLiteral("operator@lumora.test");
const QString Orphan = QStringLiteral("rizky.ananda@contoh.test");
const QString Member = QStringLiteral("rina@salon-cantika.test");

// Gives the newest toast from the shared Toasts singleton as "kind:text", so one comparison checks
// both the kind and the wording. It returns an empty string while no toast exists. Toasts from
// earlier tests stay in the list, so only the row at count - 1 is read.
QString lastToast()
{
    shell::Toasts* toasts = shell::Toasts::instance();
    if (toasts->count() == 0)
        return {};
    const QModelIndex last = toasts->index(toasts->count() - 1);
    return toasts->data(last, shell::Toasts::KindRole).toString() + u':'
           + toasts->data(last, shell::Toasts::TextRole).toString();
}

// Keeps row order, so comparing the result also checks the order in which the list returned the
// accounts.
QStringList emails(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& row : rows)
        out << row.toMap().value("email").toString();
    return out;
}

// Collects the "key" of each offered action in order, so the set of offered actions and their
// sequence can be compared as one string list.
QStringList keys(const QVariantList& items)
{
    QStringList out;
    for (const QVariant& item : items)
        out << item.toMap().value("key").toString();
    return out;
}

} // namespace

class TestConsoleUsersScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listSearchesFiltersAndExports();
    void ownAccountOffersNothing();
    void memberLoginIsSwitchedOffAndOn();
    void orphanSessionIsRevokedThenAccountDeleted();
    void refusalShowsServiceMessage();

private:
    // Resolves an e-mail to its userId through the list's search. The result is empty when the
    // first row is not that exact address.
    QString idOf(const QString& email);

    // The service process and the one signed-in operator client live for the whole test case and
    // are shared by every test slot.
    ServiceProcess m_service;
    std::unique_ptr<ClientCore> m_operator;
};

void TestConsoleUsersScreens::initTestCase()
{
    // If this fails, QtTest runs none of the other slots, and the service's own error text becomes
    // the failure message.
    QVERIFY2(m_service.start(QStringLiteral(LUMORA_SERVICE_BINARY)), qPrintable(m_service.error()));
    m_operator = signedInClient(m_service, Operator, Wait);
    QVERIFY(m_operator);
}

QString TestConsoleUsersScreens::idOf(const QString& email)
{
    UsersModel list;
    list.setCore(m_operator.get());
    list.setSearch({{"q", email}});
    // QTRY_VERIFY_WITH_TIMEOUT returns from the enclosing function when it fails, and that cannot
    // compile in a function that returns QString, so the check runs inside a void lambda that is
    // called at once. Waiting for !refreshing makes the rows belong to this query rather than to
    // the first load.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(list.hasData() && !list.refreshing(), Wait); }();
    // With no hits, value(0) is an invalid QVariant, so the map is empty, the e-mail check below
    // fails and an empty id comes back.
    const QVariantMap row = list.rows().value(0).toMap();
    // The exact-address check stops a looser match from returning another account's id.
    return row.value("email") == email ? row.value("userId").toString() : QString();
}

void TestConsoleUsersScreens::listSearchesFiltersAndExports()
{
    UsersModel list;
    list.setCore(m_operator.get());
    QTRY_VERIFY_WITH_TIMEOUT(list.hasData(), Wait);
    // With no search set, the total and the number of shown rows must agree.
    const int all = list.total();
    QVERIFY2(all >= 20, qPrintable(QString::number(all)));
    QCOMPARE(list.count(), all);

    // One letter changes nothing; two search.
    list.setSearch({{"q", "c"}});
    // A one-letter term leaves query() empty, so nothing is requested and the total stays
    // unchanged without any wait.
    QCOMPARE(list.query(), QString());
    QCOMPARE(list.total(), all);
    list.setSearch({{"q", "contoh"}});
    // The total falling below the full count shows that the two-letter term reached the service.
    QTRY_VERIFY_WITH_TIMEOUT(list.hasData() && list.total() < all, Wait);
    QCOMPARE(emails(list.rows()), (QStringList{"dewi.pratama@contoh.test", Orphan}));

    // The kind narrows the loaded answer without asking again.
    list.setSearch({{"q", "contoh"}, {"kind", "member"}});
    // Filtering by kind hides both rows locally, while the footer still reports the search's total
    // of 2.
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.footer(), QStringLiteral("0 dari 2 pengguna"));
    // searchWithCard returns the current search with its kind replaced by the card's key, as the
    // next assertion shows. Both matches are orphans, so both rows come back.
    list.setSearch(list.searchWithCard("orphan"));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.searchWithCard("orphan"), (QVariantMap{{"q", "contoh"}, {"kind", "orphan"}}));

    testing::RecordingFileSaver saver;
    // The recording saver replaces the shared FileSaver only around the export, so the file is
    // captured in memory. Resetting it to nullptr stops the stack-local saver from being reached
    // after this test returns.
    FileSaver::setShared(&saver);
    list.exportCsv();
    FileSaver::setShared(nullptr);
    QCOMPARE(lastToast(), QStringLiteral("success:File CSV diunduh."));
    QCOMPARE(saver.saved.size(), 1);
    QVERIFY(saver.saved.first().name.startsWith("pengguna-lumora-"));
    // Two CRLF pairs tie the file to the two filtered rows rather than to the full list of at
    // least 20 accounts.
    QCOMPARE(saver.saved.first().bytes.count("\r\n"), 2);
}

void TestConsoleUsersScreens::ownAccountOffersNothing()
{
    UserModel own;
    own.setCore(m_operator.get());
    // The session's current user id points the detail model at the operator's own account.
    own.setUserId(m_operator->session()->currentUser().userId());
    QTRY_VERIFY_WITH_TIMEOUT(own.hasData(), Wait);
    QVERIFY(own.self());
    QCOMPARE(own.account().value("kindLabel").toString(), QStringLiteral("Pengelola layanan"));

    UserActions actions;
    actions.setCore(m_operator.get());
    // For the operator's own account, itemsFor returns no actions at all.
    QVERIFY(actions.itemsFor(own.account(), true).isEmpty());
    // The operator's own session is marked as this one.
    QTRY_VERIFY_WITH_TIMEOUT(!own.sessions().isEmpty(), Wait);
    // The test passes if any one of the sessions carries the current flag.
    bool current = false;
    for (const QVariant& session : own.sessions())
        current = current || session.toMap().value("current").toBool();
    QVERIFY(current);
}

void TestConsoleUsersScreens::memberLoginIsSwitchedOffAndOn()
{
    const QString id = idOf(Member);
    QVERIFY(!id.isEmpty());
    UserModel detail;
    detail.setCore(m_operator.get());
    detail.setUserId(id);
    QTRY_VERIFY_WITH_TIMEOUT(detail.hasData(), Wait);
    // The demo operator once revoked her sessions.
    QTRY_VERIFY_WITH_TIMEOUT(!detail.history().isEmpty(), Wait);
    // Only checks that the first history entry has a non-empty action; it does not check which
    // action.
    QCOMPARE(detail.history().first().toMap().value("action").toString().isEmpty(), false);

    UserActions actions;
    actions.setCore(m_operator.get());
    // An active member is offered exactly these three actions, in this order.
    QCOMPARE(keys(actions.itemsFor(detail.account(), true)), (QStringList{"revokeAll", "reset", "disable"}));
    // run returns true when it starts a request. A second call while the first is pending returns
    // false, so "enable" is never sent here.
    QVERIFY(actions.run("disable", id));
    QVERIFY(!actions.run("enable", id)); // one action at a time
    QTRY_COMPARE_WITH_TIMEOUT(lastToast(), QStringLiteral("success:Masuk dinonaktifkan. Data usaha tetap."), Wait);
    // The detail model shows the change without the test reloading it.
    QTRY_VERIFY_WITH_TIMEOUT(!detail.account().value("loginActive").toBool(), Wait);
    // With login off, "enable" takes the place of "disable" and the other two actions stay.
    QCOMPARE(keys(actions.itemsFor(detail.account(), true)), (QStringList{"revokeAll", "reset", "enable"}));

    // The first action has finished by now, since its toast was seen, so a new run is accepted.
    // Turning login back on leaves the member as the later refusal test expects to find it.
    QVERIFY(actions.run("enable", id));
    QTRY_COMPARE_WITH_TIMEOUT(lastToast(), QStringLiteral("success:Masuk diaktifkan."), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(detail.account().value("loginActive").toBool(), Wait);
}

void TestConsoleUsersScreens::orphanSessionIsRevokedThenAccountDeleted()
{
    const QString id = idOf(Orphan);
    QVERIFY(!id.isEmpty());
    // The person signs in with this program, which names itself to the service.
    auto person = signedInClient(m_service, Orphan, Wait);
    // The second client is held until the test ends, so the session it opened stays alive for the
    // detail model to list.
    QVERIFY(person);

    UserModel detail;
    detail.setCore(m_operator.get());
    detail.setUserId(id);
    // Exactly one session is expected: the one just opened by the second client.
    QTRY_VERIFY_WITH_TIMEOUT(detail.sessions().size() == 1, Wait);
    const QVariantMap session = detail.sessions().first().toMap();
    QVERIFY2(session.value("device").toString().startsWith("Aplikasi Lumora"),
             qPrintable(session.value("device").toString()));
    QCOMPARE(session.value("deviceKind").toString(), QStringLiteral("computer"));

    UserActions actions;
    actions.setCore(m_operator.get());
    // The session is named by its own id, together with the account's id.
    QVERIFY(actions.revokeSession(id, session.value("id").toString()));
    QTRY_COMPARE_WITH_TIMEOUT(lastToast(), QStringLiteral("success:Sesi dicabut."), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(detail.sessions().isEmpty(), Wait);

    QVERIFY(keys(actions.itemsFor(detail.account(), true)).contains("delete"));
    // The spy counts completed actions, so the toast is compared right after the first emission
    // without a further wait.
    QSignalSpy done(&actions, &UserActions::succeeded);
    QVERIFY(actions.run("delete", id));
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, Wait);
    QCOMPARE(lastToast(), QStringLiteral("success:Akun dihapus."));
    // Once the account is deleted, the search finds no exact match, so idOf returns an empty id.
    QVERIFY(idOf(Orphan).isEmpty());
}

void TestConsoleUsersScreens::refusalShowsServiceMessage()
{
    const QString id = idOf(Member);
    UserActions actions;
    actions.setCore(m_operator.get());
    QSignalSpy failed(&actions, &UserActions::failed);
    // Only accounts without an organization may go; the service says why.
    QVERIFY(actions.run("delete", id));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, Wait);
    // The first emission's second argument is the message that the test checks.
    const QString text = failed.first().at(1).toString();
    QVERIFY(!text.isEmpty());
    // The message must not be this generic wording, so the refusal text shown is the service's
    // own.
    QVERIFY(text != QStringLiteral("Gagal menghapus akun."));
    // The refusal becomes an error toast carrying the same text.
    QCOMPARE(lastToast(), QStringLiteral("error:") + text);
}

// QTEST_MAIN creates the application object whose event loop the QTRY macros spin while they wait.
QTEST_MAIN(TestConsoleUsersScreens)
#include "tst_console_users_screens.moc"
