#pragma once

#include "core/query_cache.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace lumora {


// A list fetched page by page: the first page without a cursor, each next one
// with the nextCursor of the previous answer, until nextCursor is missing.
// Pages are cached under key + ["page", cursor].
class CursorPager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList key READ key WRITE setKey NOTIFY settingsChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY settingsChanged)
    Q_PROPERTY(QVariantMap params READ params WRITE setParams NOTIFY settingsChanged)
    Q_PROPERTY(QString cursorParam READ cursorParam WRITE setCursorParam NOTIFY settingsChanged)
    Q_PROPERTY(QString itemsField READ itemsField WRITE setItemsField NOTIFY settingsChanged)
    // Console activity filters send null values as "null".
    Q_PROPERTY(bool keepNullParams READ keepNullParams WRITE setKeepNullParams NOTIFY settingsChanged)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)

public:
    explicit CursorPager(QObject* parent = nullptr);

    void setCache(QueryCache* cache);

    QStringList key() const { return m_key; }
    void setKey(const QStringList& key);
    QString path() const { return m_path; }
    void setPath(const QString& path);
    QVariantMap params() const { return m_params; }
    void setParams(const QVariantMap& params);
    QString cursorParam() const { return m_cursorParam; }
    void setCursorParam(const QString& name);
    QString itemsField() const { return m_itemsField; }
    void setItemsField(const QString& name);
    bool keepNullParams() const { return m_keepNull; }
    void setKeepNullParams(bool on);

    QVariantList items() const { return m_items; }
    bool hasMore() const { return !m_nextCursor.isEmpty(); }
    bool loading() const { return m_loading; }
    bool failed() const { return !m_error.isEmpty(); }
    QVariantMap error() const { return m_error; }

    // Drops the loaded pages and fetches the first one again.
    Q_INVOKABLE void reload();
    // Fetches the next page; does nothing while loading or at the end.
    Q_INVOKABLE void loadMore();

signals:
    void settingsChanged();
    void changed();

private:
    void fetchPage(const QString& cursor);

    QPointer<QueryCache> m_cache;
    QStringList m_key;
    QString m_path;
    QVariantMap m_params;
    QString m_cursorParam = QStringLiteral("before");
    QString m_itemsField = QStringLiteral("entries");
    bool m_keepNull = false;
    QVariantList m_items;
    QString m_nextCursor;
    bool m_loading = false;
    QVariantMap m_error;
    int m_generation = 0;
};

} // namespace lumora
