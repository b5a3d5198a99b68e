#pragma once

#include "core/query_cache.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace lumora {

// A change: one request at a time (busy latch), then invalidation of the
// declared keys (prefixes), then a text for the toast. The C++ side of the
// QML Mutation element, and the one way screen models send changes.
class MutationRunner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Each item a root text or a list of key parts.
    Q_PROPERTY(QVariantList invalidates READ invalidates WRITE setInvalidates NOTIFY invalidatesChanged)
    Q_PROPERTY(bool invalidatesPayroll READ invalidatesPayroll WRITE setInvalidatesPayroll NOTIFY invalidatesChanged)
    Q_PROPERTY(QString successText READ successText WRITE setSuccessText NOTIFY textsChanged)
    Q_PROPERTY(QString failureText READ failureText WRITE setFailureText NOTIFY textsChanged)

public:
    explicit MutationRunner(QObject* parent = nullptr);

    void setCache(QueryCache* cache);
    QueryCache* cache() const { return m_cache; }

    bool busy() const { return m_busy; }
    QVariantList invalidates() const { return m_invalidates; }
    void setInvalidates(const QVariantList& keys);
    void setInvalidateKeys(const QList<QueryKey>& keys);
    bool invalidatesPayroll() const { return m_payroll; }
    void setInvalidatesPayroll(bool on);
    QString successText() const { return m_successText; }
    void setSuccessText(const QString& text);
    QString failureText() const { return m_failureText; }
    void setFailureText(const QString& text);

    // Sends method path with body (an object or array becomes JSON; nothing
    // for an invalid QVariant). Returns false, sending nothing, while busy.
    Q_INVOKABLE bool run(const QString& method, const QString& path, const QVariant& body = {});
    // Reports a client-side check as the same failure a service refusal gives.
    Q_INVOKABLE void reject(const QString& message);

signals:
    void busyChanged();
    void invalidatesChanged();
    void textsChanged();
    // text: successText; data: the parsed answer (invalid for 204).
    void succeeded(const QVariant& data, const QString& text);
    // text: the ApiError's message, or failureText; error: {code, message,
    // status, network}.
    void failed(const QString& text, const QVariantMap& error);

private:
    void setBusy(bool busy);

    QPointer<QueryCache> m_cache;
    QVariantList m_invalidates;
    bool m_payroll = false;
    QString m_successText;
    QString m_failureText;
    bool m_busy = false;
};

} // namespace lumora
