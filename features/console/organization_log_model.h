#pragma once

#include "ui/shell/screen_model.h"

#include <QVariantList>

namespace lumora {
class CursorPager;
}

namespace lumora::console {

// One organization's own change log (what its owner and staff did), a page
// at a time, grouped by the local calendar day.
class OrganizationLogModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orgId READ orgId WRITE setOrgId NOTIFY changed)
    // [{heading, entries: [{id, actor, action, known, entity, time, ago}]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool pageLoading READ pageLoading NOTIFY changed)
    Q_PROPERTY(bool pageFailed READ pageFailed NOTIFY changed)
    Q_PROPERTY(QString pageError READ pageError NOTIFY changed)

public:
    explicit OrganizationLogModel(QObject* parent = nullptr);

    QString orgId() const { return m_orgId; }
    void setOrgId(const QString& id);
    QVariantList groups() const;
    int count() const;
    bool hasMore() const;
    bool pageLoading() const;
    bool pageFailed() const;
    QString pageError() const;

    // "Muat ulang" and "Coba lagi": the first page again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();

signals:
    void changed();

protected:
    void onUserChanged() override;

private:
    QString m_orgId;
    CursorPager* m_pager;
};

} // namespace lumora::console
