/*
 * Runs the keyboard audit on every routed screen under each account that may open it. screen_data
 * builds one row per role and route pattern, grouped by role so that become signs in or out only
 * when the role changes. screen opens the route's address and waits for the router to decide. It
 * skips the row when the screen file is absent or the role is sent elsewhere, then gathers the
 * walkWindow and checkDialogs problems into one failure. addressOf fills $ parameters with ids
 * fetched from the API for the current account, falling back to ids the owner saw, then to a
 * placeholder.
 */
#include "core/api_client.h"
#include "core/api_result.h"
#include "core/client_core.h"
#include "tests/ui/screen_audit.h"
#include "ui/shell/route_table.h"
#include "ui/shell/router.h"

#include <QAccessible>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using lumora::shell::Route;
using lumora::shell::RouteLayout;
using lumora::uitest::KeyboardAudit;
using lumora::uitest::UiDriver;

namespace {

// Fails the test with the driver's last error when a driver call returns false; QVERIFY2 returns
// from the enclosing test function.
#define DRIVE(call) QVERIFY2(call, qPrintable(m_ui.error()))

// Role key for no signed-in account; become signs out for it instead of signing in.
const QString SignedOut = QStringLiteral("tamu");

QString emailOf(const QString& role)
{
    // The operator has a mailbox on its own domain; every other role uses its role name as the
    // mailbox on a shared domain.
    return role == u"operator" ? QStringLiteral("operator@lumora.test")
                               : role + QStringLiteral("@bengkel-maju.test");
}

// Who opens which kind of route: the organization's people the signed-in
// shell, the operator the console, nobody the sign-in screens.
QStringList rolesFor(const Route& route)
{
    // These two patterns are checked before the layout, so their own role lists override it.
    if (route.pattern == u"/disabled")
        return {QStringLiteral("nonaktif")};
    if (route.pattern == u"/privacy")
        return {QStringLiteral("owner"), SignedOut};
    switch (route.layout) {
    case RouteLayout::App:
        return {QStringLiteral("owner"), QStringLiteral("supervisor"), QStringLiteral("kasir"),
                QStringLiteral("budi")};
    case RouteLayout::Console:
        return {QStringLiteral("operator")};
    case RouteLayout::Auth:
        return {SignedOut};
    case RouteLayout::Bare:
        // Bare routes fall through to an empty list, so they get no rows.
        break;
    }
    return {};
}

// Where a route parameter's id comes from: the list the account sees, its
// first entry.
struct IdSource
{
    // API path to fetch, and the key of the array in its JSON answer.
    const char* path;
    const char* list;
};

const QHash<QString, IdSource>& idSources()
{
    // Parameters not in this table get an empty id from fetchFirstId.
    static const QHash<QString, IdSource> sources = {
        {QStringLiteral("recordId"), {"/api/attendance/records?limit=5", "records"}},
        {QStringLiteral("jobId"), {"/api/jobs", "jobs"}},
        {QStringLiteral("advanceId"), {"/api/cash-advances", "advances"}},
        {QStringLiteral("transactionId"), {"/api/transactions", "transactions"}},
        {QStringLiteral("periodId"), {"/api/payroll/periods", "periods"}},
        {QStringLiteral("employeeId"), {"/api/employees", "employees"}},
        {QStringLiteral("branchId"), {"/api/branches", "branches"}},
        {QStringLiteral("roleId"), {"/api/roles", "roles"}},
        {QStringLiteral("orgId"), {"/api/platform/organizations", "organizations"}},
        {QStringLiteral("userId"), {"/api/platform/users", "users"}},
    };
    return sources;
}

} // namespace

ScreenAudit::ScreenAudit(QSize windowSize) : m_windowSize(windowSize) {}

void ScreenAudit::initTestCase()
{
    // What a screen reader turns on: controls then publish their names.
    QAccessible::setActive(true);
    // A failure here ends initTestCase, and QtTest then runs none of the rows.
    DRIVE(m_ui.start());
    DRIVE(m_ui.resize(m_windowSize));
    // Recorded as signed out, so become does nothing for the guest rows until another role has
    // signed in.
    m_role = SignedOut;
}

void ScreenAudit::screen_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("pattern");

    // Rows grouped by account, so each signs in once.
    QStringList roles;
    // The first pass collects roles in the order routes first name them; the second emits each
    // role's routes together.
    for (const Route& route : lumora::shell::routes()) {
        for (const QString& role : rolesFor(route)) {
            if (!roles.contains(role))
                roles << role;
        }
    }
    for (const QString& role : std::as_const(roles)) {
        for (const Route& route : lumora::shell::routes()) {
            // Routes without a screen URL make no row.
            if (route.screenUrl.isEmpty() || !rolesFor(route).contains(role))
                continue;
            QTest::addRow("%s %s", qPrintable(role), qPrintable(route.pattern))
                << role << route.pattern;
        }
    }
}

void ScreenAudit::screen()
{
    QFETCH(QString, role);
    QFETCH(QString, pattern);

    const Route* route = lumora::shell::routeByPattern(pattern);
    QVERIFY(route);
    // Replaces the first four characters with ':' to get a resource path, e.g. a URL of the form
    // qrc:/a.qml becomes :/a.qml for QFile.
    if (!QFile::exists(u':' + route->screenUrl.mid(4)))
        QSKIP(qPrintable(QStringLiteral("%1 has no screen yet (%2)").arg(pattern, route->screenUrl)));

    // Popups left over from the previous row are closed before the account switch.
    DRIVE(m_ui.closePopups());
    DRIVE(become(role));
    DRIVE(m_ui.resize(m_windowSize));
    const QString address = addressOf(pattern);
    m_ui.open(address);
    // Any status other than starting or pending counts, whatever the outcome of routing.
    DRIVE(m_ui.waitUntil(
        [] {
            const QString status = lumora::shell::Router::instance()->status();
            return status != u"starting" && status != u"pending";
        },
        QStringLiteral("the router never decided on %1").arg(address)));
    // A different path after routing means this role was sent elsewhere; the row is skipped, not
    // failed.
    if (m_ui.path() != address)
        QSKIP(qPrintable(QStringLiteral("%1 may not open %2: it leads to %3")
                             .arg(role, address, m_ui.path())));
    DRIVE(m_ui.waitUntilSettled(UiDriver::DefaultTimeoutMs, 50));

    QStringList problems = m_audit.walkWindow();
    // checkDialogs opens dialogs from the stops walkWindow just recorded, so it must run second.
    problems += m_audit.checkDialogs();
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 as %2:\n  ").arg(address, role) +
                        problems.join(QStringLiteral("\n  "))));
}

bool ScreenAudit::become(const QString& role)
{
    // Same role: no sign-in, and the cached ids stay.
    if (role == m_role)
        return true;
    // Ids belong to an account, so they are cleared before the switch, even if it then fails.
    m_ids.clear();
    const bool done = role == SignedOut ? m_ui.signOut() : m_ui.signIn(emailOf(role));
    // m_role changes only on success, so a failed switch is tried again on the next row.
    if (done)
        m_role = role;
    return done;
}

QString ScreenAudit::addressOf(const QString& pattern)
{
    // Replaces each segment starting with $ by an id, e.g. /jobs/$jobId becomes /jobs/ followed by
    // the first job id.
    QStringList parts = pattern.split(u'/');
    for (QString& part : parts) {
        if (part.startsWith(u'$'))
            part = idFor(part.mid(1));
    }
    return parts.join(u'/');
}

QString ScreenAudit::idFor(const QString& parameter)
{
    // Fetched once per parameter per account; an empty result is cached as well.
    if (!m_ids.contains(parameter))
        m_ids.insert(parameter, fetchFirstId(parameter));
    // Ids the owner saw are kept across accounts as a fallback for roles whose own list is empty.
    if (m_role == u"owner")
        m_ownerIds.insert(parameter, m_ids.value(parameter));
    QString id = m_ids.value(parameter);
    if (id.isEmpty())
        id = m_ownerIds.value(parameter);
    // An id nobody has: the screen's missing-record state.
    return id.isEmpty() ? QStringLiteral("tidak-ada") : id;
}

QString ScreenAudit::fetchFirstId(const QString& parameter)
{
    const auto source = idSources().constFind(parameter);
    if (source == idSources().constEnd())
        return {};
    bool answered = false;
    QString id;
    // A stack QObject is passed as the context; waitUntil turns the event loop until the callback
    // sets answered.
    QObject context;
    m_ui.core()->api()->apiJson(QString::fromLatin1(source->path), {}, &context,
                                [&](const lumora::ApiResult& result) {
                                    answered = true;
                                    const QJsonArray list = result.json.toObject()
                                                                .value(QLatin1String(source->list))
                                                                .toArray();
                                    // A failed call or an empty or missing list leaves id empty,
                                    // and idFor then falls back.
                                    if (!list.isEmpty())
                                        id = list.first().toObject().value("id").toString();
                                });
    // On timeout the empty id is returned, and idFor falls back as for an empty list.
    m_ui.waitUntil([&] { return answered; }, QStringLiteral("no answer from %1").arg(source->path));
    return id;
}

