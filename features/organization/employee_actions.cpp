/*
 * Sends the employee screen's four POST requests through a single MutationRunner. Each public
 * action checks its input and then calls send, which sets the runner's cache, invalidation keys
 * and toast texts for that action and starts it. m_action records which action the runner is
 * serving, so the shared success and failure handlers can report it. m_running mirrors it only
 * while the request is in flight and is cleared when the runner goes idle. Because there is one
 * runner, a second action is refused while one is busy.
 */
#include "features/organization/employee_actions.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "core/session.h"
#include "features/organization/employee_rules.h"
#include "features/organization/organization_queries.h"

#include <QJsonObject>

namespace lumora::organization {

namespace {

struct Texts
{
    QString success;
    QString failure;
};

// Only send calls this, with one of the four action names; the final return serves deleteLogin.
Texts textsFor(const QString& action)
{
    if (action == u"disable")
        return {QStringLiteral("Karyawan dinonaktifkan."), QStringLiteral("Tidak bisa menonaktifkan karyawan ini.")};
    if (action == u"enable")
        return {QStringLiteral("Karyawan diaktifkan."), QStringLiteral("Tidak bisa mengaktifkan karyawan ini.")};
    if (action == u"createLogin")
        return {QStringLiteral("Akun masuk dibuat."), QStringLiteral("Gagal membuat akun masuk.")};
    return {QStringLiteral("Akun masuk dihapus."), QStringLiteral("Gagal menghapus akun.")};
}

// disable and enable share the same refreshes; the two login actions each have their own.
QList<QueryKey> keysFor(const QString& action, const QString& employeeId)
{
    if (action == u"createLogin")
        return keysAfterLoginCreated(employeeId);
    if (action == u"deleteLogin")
        return keysAfterLoginDeleted(employeeId);
    return keysAfterStatusChange(employeeId);
}

} // namespace

EmployeeActions::EmployeeActions(QObject* parent)
    : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // m_running is cleared before busyChanged fires, so QML reading running on idle sees it empty.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        if (!m_runner->busy())
            m_running.clear();
        emit busyChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        // Switching someone off or on can touch the viewer's own rights
        // (his organization's seats, his own team): the guards read anew.
        if ((m_action == u"disable" || m_action == u"enable") && core()) {
            core()->session()->forgetMe();
            core()->session()->refreshMe();
        }
        changeSucceeded(text);
        // Passes m_action, which still holds the finished action because send sets it only when a
        // new request starts.
        emit succeeded(m_action);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
        emit failed(m_action, text);
    });
    setCore(ClientCore::instance());
}

bool EmployeeActions::busy() const
{
    return m_runner->busy();
}

bool EmployeeActions::disable(const QString& employeeId)
{
    return send(QStringLiteral("disable"), employeeId, employeePath(employeeId, QStringLiteral("disable")), {});
}

bool EmployeeActions::enable(const QString& employeeId)
{
    return send(QStringLiteral("enable"), employeeId, employeePath(employeeId, QStringLiteral("enable")), {});
}

// The record's stored e-mail is passed along with the typed one; loginEmail decides which goes
// into the body.
bool EmployeeActions::createLogin(const QVariantMap& employee, const QString& typedEmail,
                                  const QString& password, const QString& repeat)
{
    if (busy())
        return false;
    const QJsonObject record = QJsonObject::fromVariantMap(employee);
    // A password mismatch is checked first and surfaced as an error through reject, with m_action
    // set to createLogin beforehand; any other unready input only returns false, with no message.
    if (password != repeat) {
        m_action = QStringLiteral("createLogin");
        m_runner->reject(passwordMismatchMessage());
        return false;
    }
    if (!organization::loginReady(record, typedEmail, password, repeat))
        return false;
    QJsonObject body{{QStringLiteral("password"), password}};
    const QString email = loginEmail(record, typedEmail);
    // The body always has the password; the email key is added only when loginEmail returns a
    // non-empty address.
    if (!email.isEmpty())
        body.insert(QStringLiteral("email"), email);
    const QString id = record.value(QLatin1String("id")).toString();
    // The id comes from the record, so a record without one makes send return false.
    return send(QStringLiteral("createLogin"), id, employeePath(id, QStringLiteral("account")), body);
}

bool EmployeeActions::deleteLogin(const QString& employeeId, const QString& typed)
{
    if (!organization::deleteConfirmed(typed))
        return false;
    // The body carries kDeleteWord rather than the typed text; deleteConfirmed has already checked
    // what was typed.
    return send(QStringLiteral("deleteLogin"), employeeId, employeePath(employeeId, QStringLiteral("account/delete")),
                {{QStringLiteral("confirm"), kDeleteWord}});
}

bool EmployeeActions::loginReady(const QVariantMap& employee, const QString& typedEmail,
                                 const QString& password, const QString& repeat) const
{
    return organization::loginReady(QJsonObject::fromVariantMap(employee), typedEmail, password, repeat);
}

bool EmployeeActions::deleteConfirmed(const QString& typed) const
{
    return organization::deleteConfirmed(typed);
}

// The runner is reconfigured on every call because one runner serves all four actions with
// different keys and texts.
bool EmployeeActions::send(const QString& action, const QString& employeeId, const QString& path,
                           const QJsonObject& body)
{
    // Refuses without touching m_action when a request is running or the id is empty.
    if (busy() || employeeId.isEmpty())
        return false;
    m_runner->setCache(cache());
    m_runner->setInvalidateKeys(keysFor(action, employeeId));
    const Texts texts = textsFor(action);
    m_runner->setSuccessText(texts.success);
    m_runner->setFailureText(texts.failure);
    m_action = action;
    // An empty body becomes a null QVariant, so disable and enable send no body at all rather than
    // an empty object.
    if (!m_runner->run(QStringLiteral("POST"), path, body.isEmpty() ? QVariant() : QVariant(body.toVariantMap())))
        return false;
    // run may already have emitted busyChanged before m_running was set, so busyChanged is emitted
    // again once running holds the action; if run fails, m_running is left unchanged.
    m_running = action;
    emit busyChanged();
    return true;
}

} // namespace lumora::organization
