#pragma once

#include "core/api_result.h"
#include "core/current_user.h"
#include "core/query_key.h"
#include "core/session_state.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace lumora {

class ApiClient;
class QueryCache;

// Sign-in, registration, password reset, first organization and sign-out,
// plus the current user every guard and screen reads. One operation runs at
// a time (busy); each ends in succeeded or failed with the text to show.
class Session : public QObject
{
    Q_OBJECT
    Q_PROPERTY(lumora::SessionStates::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool hasToken READ hasToken NOTIFY tokenChanged)
    Q_PROPERTY(bool apiConfigured READ apiConfigured CONSTANT)
    Q_PROPERTY(int epoch READ epoch NOTIFY epochChanged)
    Q_PROPERTY(bool meLoaded READ meLoaded NOTIFY meChanged)
    Q_PROPERTY(QVariantMap me READ meMap NOTIFY meChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY meChanged)
    Q_PROPERTY(QString email READ email NOTIFY meChanged)
    Q_PROPERTY(QString roleName READ roleName NOTIFY meChanged)
    Q_PROPERTY(QVariantMap activeMembership READ activeMembership NOTIFY meChanged)
    Q_PROPERTY(QString organizationName READ organizationName NOTIFY meChanged)
    Q_PROPERTY(QString organizationTimeZone READ organizationTimeZone NOTIFY meChanged)
    Q_PROPERTY(bool platformOwner READ platformOwner NOTIFY meChanged)

public:
    enum class Operation { SignIn, Register, PasswordReset, CreateOrganization, SignOut };
    Q_ENUM(Operation)

    static const QueryKey& meKey();
    static QuerySpec meSpec();

    Session(ApiClient* api, QueryCache* cache, QObject* parent = nullptr);

    SessionState state() const;
    bool busy() const { return m_busy; }
    bool hasToken() const;
    bool apiConfigured() const;
    int epoch() const;

    CurrentUser currentUser() const { return m_user; }
    bool meLoaded() const { return !m_user.isNull(); }
    QVariantMap meMap() const;
    QString displayName() const { return m_user.displayName(); }
    QString email() const { return m_user.email(); }
    QString roleName() const { return m_user.roleName(); }
    QVariantMap activeMembership() const;
    QString organizationName() const { return m_user.organizationName(); }
    QString organizationTimeZone() const { return m_user.organizationTimeZone(); }
    bool platformOwner() const { return m_user.isPlatformOwner(); }

    // Each returns false (after emitting failed, or nothing when busy) when
    // nothing was sent.
    Q_INVOKABLE bool signIn(const QString& email, const QString& password);
    Q_INVOKABLE bool registerOwner(const QString& name, const QString& email, const QString& password);
    Q_INVOKABLE bool requestPasswordReset(const QString& email);
    Q_INVOKABLE bool createOrganization(const QString& name, const QString& timeZone);
    Q_INVOKABLE bool signOut();

    // The current user: the cached one at once (refreshed in the background
    // when stale), otherwise fetched.
    void ensureMe(QObject* context, std::function<void(const ApiResult&)> done);
    // ensureMe for QML; the outcome arrives through meChanged / meFailed.
    Q_INVOKABLE void refreshMe();
    // Drops the cached user after a change to the user's own rights; the next
    // ensureMe fetches it again.
    Q_INVOKABLE void forgetMe();

signals:
    void stateChanged();
    void busyChanged();
    void tokenChanged();
    void epochChanged();
    void meChanged();
    void meFailed(const QVariantMap& error);
    // text: the success note (password reset), otherwise empty.
    void succeeded(lumora::Session::Operation operation, const QString& text);
    void failed(lumora::Session::Operation operation, const QString& text);

private:
    bool begin(Operation operation);
    void finish(Operation operation, bool ok, const QString& text);
    void authPost(Operation operation, const QString& path, const QJsonObject& body);
    void syncUser();

    ApiClient* m_api;
    QueryCache* m_cache;
    CurrentUser m_user;
    SessionState m_lastState = SessionState::SignedOut;
    bool m_busy = false;
};

} // namespace lumora
