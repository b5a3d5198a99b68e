/*
 * Runs one account change at a time through a single MutationRunner that this object owns. run and
 * revokeSession check their input and choose the method and path. send then gives the runner its
 * cache, invalidation keys and toast texts, and starts it. The runner's signals drive the busy
 * state, the toast and the outgoing succeeded and failed signals. m_action and m_userId remember
 * the last started call so the handlers report against it; m_running mirrors the action only while
 * the runner is busy.
 */
#include "features/console/user_actions.h"

#include "core/mutation_runner.h"
#include "core/query_cache.h"
#include "features/console/console_navigation.h"
#include "features/console/user_actions_rules.h"
#include "features/console/users_queries.h"

#include <QJsonObject>

namespace lumora::console {

UserActions::UserActions(QObject* parent) : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // Clearing m_running when the runner goes idle keeps running and runningSession empty between
    // calls. busyChanged is re-emitted because both of those properties use it as their notify
    // signal.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        if (!m_runner->busy())
            m_running.clear();
        emit busyChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        // m_action is never cleared, so it still names the call this answer belongs to. cache()
        // can be null, in which case the removal is skipped.
        if (m_action == u"delete") {
            // The account is gone: its own entries would only answer 404.
            if (cache()) {
                cache()->remove(userQuery(m_userId).key);
                cache()->remove(userSessionsQuery(m_userId).key);
            }
            // Passing the users list address makes the screen leave the detail page of the account
            // that no longer exists.
            changeSucceeded(text, kUsersAddress);
        } else {
            changeSucceeded(text);
        }
        emit succeeded(m_action, m_userId);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
        emit failed(m_action, text);
    });
    setCore(ClientCore::instance());
}

bool UserActions::busy() const
{
    return m_runner->busy();
}

QString UserActions::ownAccountNote() const
{
    return kOwnAccountNote;
}

QVariantList UserActions::itemsFor(const QVariantMap& user, bool onDetailPage) const
{
    // A list row carries the shown name and the login flag under its own
    // keys; an answer's user carries the service's fields.
    QJsonObject account = QJsonObject::fromVariantMap(user);
    if (user.contains(QStringLiteral("name")))
        account.insert(QStringLiteral("displayName"), user.value(QStringLiteral("name")).toString());
    if (user.contains(QStringLiteral("loginActive")))
        account.insert(QStringLiteral("membershipStatus"),
                       user.value(QStringLiteral("loginActive")).toBool() ? QStringLiteral("active")
                                                                           : QStringLiteral("disabled"));
    const QString id = account.value(QLatin1String("userId")).toString();
    // An empty id never counts as the operator's own account, so a row without userId still gets
    // its entries.
    return userActionItems(account, onDetailPage, !id.isEmpty() && id == this->user().userId());
}

bool UserActions::run(const QString& action, const QString& userId)
{
    // A refused call returns before m_userId changes, so the action still running keeps reporting
    // against its own user.
    if (userId.isEmpty() || busy())
        return false;
    m_userId = userId;
    const QVariantMap empty{};
    if (action == u"revokeAll")
        return send(action, QStringLiteral("POST"), userPath(userId, QStringLiteral("sessions/revoke")), empty);
    if (action == u"reset")
        return send(action, QStringLiteral("POST"), userPath(userId, QStringLiteral("password-reset")), empty);
    // For "disable" and "enable", the action name itself is the path suffix.
    if (action == u"disable" || action == u"enable")
        return send(action, QStringLiteral("POST"), userPath(userId, action), empty);
    if (action == u"delete")
        return send(action, QStringLiteral("DELETE"), userPath(userId), {});
    // Any unknown action name sends nothing.
    return false;
}

bool UserActions::revokeSession(const QString& userId, const QString& sessionId)
{
    if (userId.isEmpty() || sessionId.isEmpty() || busy())
        return false;
    m_userId = userId;
    m_sessionId = sessionId;
    return send(QStringLiteral("revokeSession"), QStringLiteral("DELETE"), userSessionPath(userId, sessionId), {});
}

bool UserActions::send(const QString& action, const QString& method, const QString& path, const QVariant& body)
{
    if (busy())
        return false;
    const UserActionTexts texts = userActionTexts(action);
    m_runner->setCache(cache());
    // Every action invalidates the same keysAfterUserChange set, whatever it changed.
    m_runner->setInvalidateKeys(keysAfterUserChange());
    m_runner->setSuccessText(texts.success);
    m_runner->setFailureText(texts.failure);
    // m_action and m_running are set only once the runner has accepted the request, so a refused
    // start leaves the earlier state intact.
    if (!m_runner->run(method, path, body))
        return false;
    m_action = action;
    m_running = action;
    // Emitted here so that bound views see the new running value; any busyChanged sent while the
    // runner started would have come before m_running was assigned.
    emit busyChanged();
    return true;
}

} // namespace lumora::console
