#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

namespace lumora {
class MutationRunner;
}

namespace lumora::notifications {

// "/notifications": the inbox in day groups, the unread count, marking one or
// all read and following a message's link.
class NotificationsModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    // [{label, rows: [{id, title, body, link, unread, time, accessibleTitle}]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY listChanged)
    Q_PROPERTY(int unread READ unread NOTIFY listChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    Q_PROPERTY(bool markingAll READ markingAll NOTIFY busyChanged)

public:
    explicit NotificationsModel(QObject* parent = nullptr);

    QVariantList groups() const { return m_groups; }
    int unread() const;
    bool empty() const { return m_groups.isEmpty(); }
    bool markingAll() const;

    Q_INVOKABLE bool markAllRead();
    // Marks the message read when it is unread, then follows its link when
    // it is an in-app path; returns the address followed ("" for none).
    Q_INVOKABLE QString open(const QString& id, bool unread, const QString& link);

signals:
    void listChanged();
    void busyChanged();
    // The address a selected message leads to (the screen navigates).
    void follow(const QString& address);

protected:
    void onUserChanged() override;

private:
    void rebuild();

    QueryObserver m_inbox;
    MutationRunner* m_allReader;
    MutationRunner* m_oneReader;
    QVariantList m_groups;
};

} // namespace lumora::notifications
