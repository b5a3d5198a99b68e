#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

namespace lumora::console {

// The members tab: every account of one organization, narrowed by a text,
// a role and the login state (kept on the page, not in the address).
class OrganizationMembersModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orgId READ orgId WRITE setOrgId NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY changed)
    // "2 dari 5 anggota", or "5 anggota" with nothing narrowed.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantList roleOptions READ roleOptions NOTIFY changed)
    Q_PROPERTY(QVariantList loginOptions READ loginOptions NOTIFY changed)
    // {userId, name, detail, role, lastSeen, loginLabel, loginTone, address}
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)

public:
    explicit OrganizationMembersModel(QObject* parent = nullptr);

    QString orgId() const { return m_orgId; }
    void setOrgId(const QString& id);
    QString query() const { return m_query; }
    void setQuery(const QString& text);
    QString role() const { return m_role; }
    void setRole(const QString& role);
    QString login() const { return m_login; }
    void setLogin(const QString& login);

    QString title() const;
    QVariantList roleOptions() const;
    QVariantList loginOptions() const;
    QVariantList rows() const;
    int total() const;

signals:
    void changed();

protected:
    void onUserChanged() override;

private:
    QJsonArray members() const;

    QString m_orgId;
    QString m_query;
    QString m_role;
    QString m_login;
    QueryObserver m_members;
};

} // namespace lumora::console
