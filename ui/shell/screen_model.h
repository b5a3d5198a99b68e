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

namespace lumora::shell {

// What every screen model stands on: the client core whose cache it reads
// and whose current user decides what it shows, the screen's load state, and
// the one way a change ends. QML gets the running core; tests hand in their
// own with setCore before anything else.
//
// The load state follows the query the screen stands on (setLoadQuery):
// ShellScreen { model: … } draws it (the failure with "Coba lagi", or
// "Kembali" for a record that does not exist) in place of the content.
class ScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen's own model derives from ScreenModel")
    // Nothing to show yet and nothing failed.
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY loadChanged)
    // The load failed and there is nothing to show instead.
    Q_PROPERTY(bool failed READ failed NOTIFY loadChanged)
    // Failed because the record does not exist (only when the screen gave a
    // text for it).
    Q_PROPERTY(bool notFound READ notFound NOTIFY loadChanged)
    // The failure's text; empty while nothing failed.
    Q_PROPERTY(QString errorText READ errorText NOTIFY loadChanged)

public:
    explicit ScreenModel(QObject* parent = nullptr);

    void setCore(ClientCore* core);
    ClientCore* core() const { return m_core; }
    QueryCache* cache() const;
    CurrentUser user() const;
    // The organization's zone (empty when unknown).
    QString organizationZone() const;

    bool loading() const;
    bool hasData() const;
    bool failed() const;
    bool notFound() const;
    QString errorText() const;
    // "Coba lagi": fetches the screen's query again.
    Q_INVOKABLE void retry();

signals:
    void loadChanged();

protected:
    // The current user or the core changed: recompute what depends on them.
    virtual void onUserChanged() {}
    // Points observer at querySpec on this model's cache (or stops it for an
    // empty key).
    void observe(QueryObserver& observer, const QuerySpec& querySpec) const;
    // The query whose state is the screen's load state, with the texts of a
    // failed load and of a missing record (empty: a 404 is a failure like
    // any other).
    void setLoadQuery(QueryObserver* observer, const QString& failureText,
                      const QString& notFoundText = {});
    // The answer breaks a rule the screen reads it by (a faulty amount): the
    // screen fails like a failed load, with the same text.
    void setDataFault(bool fault);

    // How every change ends: the toast, then (on success, when given) the
    // address that replaces the screen. The toast always shows; the router
    // moves only for a model a QML screen made, so a model a test made
    // leaves the router alone and reports through its own signals.
    void changeSucceeded(const QString& text, const QString& leaveFor = {}) const;
    void changeFailed(const QString& text) const;

private:
    QPointer<ClientCore> m_core;
    QPointer<QueryObserver> m_loadQuery;
    QString m_failureText;
    QString m_notFoundText;
    bool m_dataFault = false;
};

} // namespace lumora::shell
