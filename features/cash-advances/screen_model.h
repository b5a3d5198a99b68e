#pragma once

#include "core/client_core.h"
#include "core/current_user.h"
#include "core/query_key.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lumora {
class QueryCache;
class QueryObserver;
}

namespace lumora::cash_advances {

// What every screen model of the feature stands on: the client core whose
// cache it reads and whose current user decides what it shows. QML gets the
// running core; tests hand in their own with setCore before anything else.
class ScreenModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ScreenModel(QObject* parent = nullptr);

    void setCore(ClientCore* core);
    ClientCore* core() const { return m_core; }
    QueryCache* cache() const;
    CurrentUser user() const;
    // The organization's zone (empty when unknown).
    QString organizationZone() const;

protected:
    // The current user or the core changed: recompute what depends on them.
    virtual void onUserChanged() {}
    // Points observer at querySpec on this model's cache (or stops it for an
    // empty key).
    void observe(QueryObserver& observer, const QuerySpec& querySpec) const;

private:
    QPointer<ClientCore> m_core;
};

} // namespace lumora::cash_advances
