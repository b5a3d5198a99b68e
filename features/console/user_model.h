#pragma once

#include "ui/shell/screen_model.h"

#include "core/cursor_pager.h"
#include "core/query_observer.h"

#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

namespace lumora::console {

// One account: its facts, the devices it is signed in on, and what
// operators did to it (twenty entries a page).
class UserModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    // userRow of the account; empty until it arrives.
    Q_PROPERTY(QVariantMap account READ account NOTIFY accountChanged)
    Q_PROPERTY(bool self READ self NOTIFY accountChanged)

    // [{id, device, deviceKind, current, ip, active, signedIn, expires, revokeName}]
    Q_PROPERTY(QVariantList sessions READ sessions NOTIFY sessionsChanged)
    Q_PROPERTY(bool sessionsLoading READ sessionsLoading NOTIFY sessionsChanged)
    Q_PROPERTY(bool sessionsFailed READ sessionsFailed NOTIFY sessionsChanged)

    // [{id, actor, action, time, tooltip}]
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY historyChanged)
    Q_PROPERTY(bool historyFailed READ historyFailed NOTIFY historyChanged)
    Q_PROPERTY(bool historyHasMore READ historyHasMore NOTIFY historyChanged)

public:
    explicit UserModel(QObject* parent = nullptr);

    QString userId() const { return m_userId; }
    void setUserId(const QString& userId);
    QVariantMap account() const;
    bool self() const;

    QVariantList sessions() const;
    bool sessionsLoading() const { return !m_sessions.hasData() && !m_sessions.failed(); }
    bool sessionsFailed() const { return m_sessions.failed() && !m_sessions.hasData(); }

    QVariantList history() const;
    bool historyLoading() const { return m_history.loading(); }
    bool historyFailed() const { return m_history.failed() && m_history.items().isEmpty(); }
    bool historyHasMore() const { return m_history.hasMore(); }

    // "Muat ulang": everything an action on an account can change.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retrySessions();
    Q_INVOKABLE void retryHistory();
    Q_INVOKABLE void loadMoreHistory();
    // Puts the account's e-mail on the clipboard; the outcome is a toast.
    Q_INVOKABLE void copyEmail();

signals:
    void userIdChanged();
    void accountChanged();
    void sessionsChanged();
    void historyChanged();

protected:
    void onUserChanged() override;

private:
    void restart();

    QString m_userId;
    QueryObserver m_detail;
    QueryObserver m_sessions;
    CursorPager m_history;
    QTimer m_clock;
};

} // namespace lumora::console
