/*
 * Runs the authentication operations and mirrors the cached "me" entry into m_user. Each public
 * operation validates its input, sets busy through begin, sends its request and ends in finish,
 * which clears busy and emits succeeded or failed. While busy, every operation returns false
 * without sending anything. syncUser is the single place m_user and the session state change. It
 * runs on token changes, on changes to the me entry and on cache clears, and it emits meChanged
 * and stateChanged only when something actually differs.
 */
#include "core/session.h"

#include "core/api_client.h"
#include "core/auth_rules.h"
#include "core/query_cache.h"
#include "core/token_store.h"

#include <QJsonObject>

namespace lumora {

namespace {

// This caps the wait for the service's sign-out answer; the local session ends in the request's
// callback whatever comes back.
constexpr int SignOutTimeoutMs = 5000;

QString authFailureText(Session::Operation operation, const ApiError& error)
{
    // authPost is called only for sign-in, registration and password reset, so the default branch
    // serves the reset.
    switch (operation) {
    case Session::Operation::SignIn: return auth::loginErrorText(error);
    case Session::Operation::Register: return auth::registerErrorText(error);
    default: return auth::resetErrorText(error);
    }
}

} // namespace

const QueryKey& Session::meKey()
{
    // A function-local static, so the returned reference stays valid for every caller.
    static const QueryKey key{QStringLiteral("me")};
    return key;
}

QuerySpec Session::meSpec()
{
    return QuerySpec::get(meKey(), QStringLiteral("/api/me"));
}

Session::Session(ApiClient* api, QueryCache* cache, QObject* parent)
    : QObject(parent), m_api(api), m_cache(cache)
{
    // Without a token store there is nothing to watch, and hasToken then stays false.
    if (TokenStore* tokens = m_api->tokenStore()) {
        connect(tokens, &TokenStore::tokenChanged, this, [this]() {
            emit tokenChanged();
            // A new or cleared token can change the state even when the user is unchanged.
            syncUser();
        });
    }
    // epoch is read from ApiClient, so each session reset is forwarded as epochChanged.
    connect(m_api, &ApiClient::sessionReset, this, &Session::epochChanged);
    connect(m_cache, &QueryCache::entryChanged, this, [this](const QStringList& key) {
        if (key == meKey())
            syncUser();
    });
    // A cleared cache no longer holds the me entry, so the user and the state are recomputed.
    connect(m_cache, &QueryCache::cleared, this, &Session::syncUser);
    // This picks up a user that was already cached before the Session was created.
    syncUser();
}

bool Session::hasToken() const
{
    return m_api->tokenStore() && m_api->tokenStore()->hasToken();
}

bool Session::apiConfigured() const
{
    return m_api->isApiConfigured();
}

int Session::epoch() const
{
    return m_api->sessionEpoch();
}

SessionState Session::state() const
{
    return sessionStateOf(hasToken(), m_user);
}

QVariantMap Session::meMap() const
{
    return m_user.json().toVariantMap();
}

QVariantMap Session::activeMembership() const
{
    return m_user.activeMembership().toVariantMap();
}

void Session::syncUser()
{
    const QueryCache::State s = m_cache->state(meKey());
    // A missing, dropped or data-less entry counts as no user, an empty object.
    const QJsonObject json = s.hasData ? s.data.toObject() : QJsonObject();
    // Comparing the JSON keeps meChanged from firing when a refetch returns the same user.
    if (json != m_user.json()) {
        m_user = CurrentUser(json);
        emit meChanged();
    }
    const SessionState now = state();
    // m_lastState starts as SignedOut, so the first sync emits only when the state is already
    // something else.
    if (now != m_lastState) {
        m_lastState = now;
        emit stateChanged();
    }
}

bool Session::begin(Operation)
{
    // The public operations check m_busy themselves first; this guard returns false without any
    // signal.
    if (m_busy)
        return false;
    m_busy = true;
    emit busyChanged();
    return true;
}

void Session::finish(Operation operation, bool ok, const QString& text)
{
    // busy is cleared before the outcome signal, so a handler can start the next operation at
    // once.
    m_busy = false;
    emit busyChanged();
    if (ok)
        emit succeeded(operation, text);
    else
        emit failed(operation, text);
}

void Session::authPost(Operation operation, const QString& path, const QJsonObject& body)
{
    RequestOptions options;
    options.method = "POST";
    options.body = RequestBody::json(body);
    options.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    m_api->apiRequest(path, options, this, [this, operation](const HttpResponse& response) {
        // When there is no answer at all, the generic network text is shown rather than any
        // service message.
        if (!response.answered()) {
            finish(operation, false, auth::networkErrorText());
            return;
        }
        if (!response.isSuccess()) {
            finish(operation, false, authFailureText(operation, toAuthError(response.status, response.body)));
            return;
        }
        // A reset request ends here; it involves no new session, so nothing is reset or fetched.
        if (operation == Operation::PasswordReset) {
            finish(operation, true, auth::resetSentText());
            return;
        }
        // Nothing cached under the sign-in page's session may survive into
        // the new one.
        m_api->resetSession();
        // The screen lands by the fetched user; a failure to fetch it is not
        // shown (the guards decide from there).
        m_cache->fetchQuery(meSpec(), this, [this, operation](const ApiResult&) {
            // Success is reported whatever the user fetch returned, because the result is ignored.
            finish(operation, true, QString());
        });
    });
}

bool Session::signIn(const QString& email, const QString& password)
{
    if (m_busy)
        return false;
    // Checks stop at the first problem, in the order email, password, then configuration; e.g. an
    // empty email and an empty password report only the email.
    QString problem = auth::validateEmail(email);
    if (problem.isEmpty())
        problem = auth::validatePassword(password);
    if (problem.isEmpty() && !apiConfigured())
        problem = auth::notConnectedCaption();
    if (!problem.isEmpty()) {
        emit failed(Operation::SignIn, problem);
        return false;
    }
    // begin cannot refuse here, because m_busy was checked above.
    begin(Operation::SignIn);
    // The old token is cleared and the session reset before the request, so even a failed sign-in
    // leaves no earlier token or cached data behind.
    if (TokenStore* tokens = m_api->tokenStore())
        tokens->clear();
    m_api->resetSession();
    authPost(Operation::SignIn, QStringLiteral("/api/auth/sign-in/email"),
             {{QStringLiteral("email"), email.trimmed()}, {QStringLiteral("password"), password}});
    return true;
}

bool Session::registerOwner(const QString& name, const QString& email, const QString& password)
{
    if (m_busy)
        return false;
    QString problem = auth::validatePersonName(name);
    if (problem.isEmpty())
        problem = auth::validateEmail(email);
    if (problem.isEmpty())
        problem = auth::validatePassword(password);
    if (problem.isEmpty() && !apiConfigured())
        problem = auth::notConnectedCaption();
    if (!problem.isEmpty()) {
        emit failed(Operation::Register, problem);
        return false;
    }
    begin(Operation::Register);
    if (TokenStore* tokens = m_api->tokenStore())
        tokens->clear();
    m_api->resetSession();
    authPost(Operation::Register, QStringLiteral("/api/auth/sign-up/email"),
             {{QStringLiteral("name"), name.trimmed()},
              {QStringLiteral("email"), email.trimmed()},
              {QStringLiteral("password"), password}});
    return true;
}

bool Session::requestPasswordReset(const QString& email)
{
    if (m_busy)
        return false;
    QString problem = auth::validateEmail(email);
    if (problem.isEmpty() && !apiConfigured())
        problem = auth::notConnectedCaption();
    if (!problem.isEmpty()) {
        emit failed(Operation::PasswordReset, problem);
        return false;
    }
    begin(Operation::PasswordReset);
    authPost(Operation::PasswordReset, QStringLiteral("/api/auth/request-password-reset"),
             {{QStringLiteral("email"), email.trimmed()}});
    return true;
}

bool Session::createOrganization(const QString& name, const QString& timeZone)
{
    if (m_busy)
        return false;
    QString problem = auth::validateOrganizationName(name);
    const auto zones = auth::organizationTimeZones();
    // The zone must be one of the offered choices; an unknown zone gets the generic
    // creation-failure text rather than a field message.
    const bool knownZone = std::any_of(zones.cbegin(), zones.cend(),
                                       [&](const auth::TimeZoneChoice& c) { return c.zone == timeZone; });
    if (problem.isEmpty() && !knownZone)
        problem = auth::createOrganizationFailedText();
    if (!problem.isEmpty()) {
        emit failed(Operation::CreateOrganization, problem);
        return false;
    }
    begin(Operation::CreateOrganization);
    RequestOptions options;
    options.method = "POST";
    options.body = RequestBody::json(QJsonObject{{QStringLiteral("name"), name.trimmed()},
                                                 {QStringLiteral("timezone"), timeZone}});
    m_api->apiJson(QStringLiteral("/api/organizations"), options, this, [this](const ApiResult& result) {
        if (!result.ok()) {
            // Any failure, whatever the service said, shows the same text.
            finish(Operation::CreateOrganization, false, auth::createOrganizationFailedText());
            return;
        }
        // The user now has an organization; the guards fetch the fresh record.
        m_cache->remove(meKey());
        finish(Operation::CreateOrganization, true, QString());
    });
    return true;
}

bool Session::signOut()
{
    if (m_busy)
        return false;
    begin(Operation::SignOut);
    // The token is cleared before resetSession, as in sign-in, and finish comes last, so succeeded
    // fires only after the local session is gone.
    const auto end = [this]() {
        if (TokenStore* tokens = m_api->tokenStore())
            tokens->clear();
        m_api->resetSession();
        finish(Operation::SignOut, true, QString());
    };
    RequestOptions options;
    options.method = "POST";
    options.body = RequestBody::text("{}");
    options.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    options.timeoutMs = SignOutTimeoutMs;
    // The service is told first; whatever it answers, the session ends here.
    m_api->apiRequest(QStringLiteral("/api/auth/sign-out"), options, this, [end](const HttpResponse&) { end(); });
    return true;
}

void Session::ensureMe(QObject* context, std::function<void(const ApiResult&)> done)
{
    // meSpec applies the "me" rule: a 60 s stale time, and the entry is never dropped.
    m_cache->ensureQueryData(meSpec(), context, std::move(done));
}

void Session::refreshMe()
{
    ensureMe(this, [this](const ApiResult& result) {
        // Discarded results are not reported; only real failures reach meFailed.
        if (!result.ok() && !result.isDiscarded())
            emit meFailed(result.errorMap());
    });
}

void Session::forgetMe()
{
    m_cache->remove(meKey());
}

} // namespace lumora
