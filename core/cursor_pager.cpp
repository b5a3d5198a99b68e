/*
 * Loads a cursor-paginated list through the query cache and appends each page's items to one list
 * that QML can read. reload increments a generation counter, clears the state and starts with no
 * cursor. loadMore continues from the stored nextCursor. Both go through fetchPage, whose callback
 * drops answers from an older generation. A settings change only emits settingsChanged and never
 * refetches by itself.
 */
#include "core/cursor_pager.h"

#include "core/api_client.h"
#include "core/query_cache.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumora {

CursorPager::CursorPager(QObject* parent) : QObject(parent) {}

void CursorPager::setCache(QueryCache* cache)
{
    m_cache = cache;
}

// Each generated setter ignores an equal value, so re-assigning the same binding does not emit
// settingsChanged.
#define LUMORA_SETTER(Type, name, member)   \
    void CursorPager::name(Type value)      \
    {                                       \
        if (member == value)                \
            return;                         \
        member = value;                     \
        emit settingsChanged();             \
    }

LUMORA_SETTER(const QStringList&, setKey, m_key)
LUMORA_SETTER(const QString&, setPath, m_path)
LUMORA_SETTER(const QVariantMap&, setParams, m_params)
LUMORA_SETTER(const QString&, setCursorParam, m_cursorParam)
LUMORA_SETTER(const QString&, setItemsField, m_itemsField)
LUMORA_SETTER(bool, setKeepNullParams, m_keepNull)
#undef LUMORA_SETTER

void CursorPager::reload()
{
    ++m_generation;
    m_items.clear();
    m_nextCursor.clear();
    m_error.clear();
    m_loading = false;
    // Invalidating the key + ["page"] prefix drops every cached page of this list, so the first
    // page is fetched fresh instead of coming from the cache.
    if (m_cache)
        m_cache->invalidate(m_key + QStringList{QStringLiteral("page")});
    fetchPage(QString());
}

void CursorPager::loadMore()
{
    if (m_loading || m_nextCursor.isEmpty())
        return;
    fetchPage(m_nextCursor);
}

void CursorPager::fetchPage(const QString& cursor)
{
    // Without a cache, key or path nothing is sent, and loading stays false.
    if (!m_cache || m_key.isEmpty() || m_path.isEmpty())
        return;
    QueryParams params = toQueryParams(m_params);
    if (!cursor.isEmpty())
        params.append({m_cursorParam, cursor});
    const QString path = m_path + (m_keepNull ? buildQueryKeepingNull(params) : buildQuery(params));

    QuerySpec querySpec;
    // The cursor is part of the cache key, so each page is cached on its own; the first page uses
    // an empty cursor part.
    querySpec.key = m_key + QStringList{QStringLiteral("page"), cursor};
    querySpec.options = defaultQueryOptions(m_key);
    querySpec.fetch = QueryFetch::call([path](ApiClient& api, QObject* context, auto done) {
        api.apiJson(path, RequestOptions{}, context, std::move(done));
    });

    m_loading = true;
    m_error.clear();
    emit changed();
    const int generation = m_generation;
    m_cache->fetchQuery(querySpec, this, [this, generation](const ApiResult& result) {
        if (generation != m_generation)
            return; // a reload started meanwhile
        m_loading = false;
        // A discarded result only clears loading; it leaves items and error untouched.
        if (result.isDiscarded()) {
            emit changed();
            return;
        }
        if (!result.ok()) {
            m_error = result.errorMap();
            emit changed();
            return;
        }
        const QJsonObject page = result.json.toObject();
        m_items.append(page.value(m_itemsField).toArray().toVariantList());
        const QJsonValue next = page.value(QLatin1String("nextCursor"));
        // nextCursor may arrive as text or as a number: 1700 becomes "1700". Null or an absent
        // value gives empty text, which hasMore reads as the end of the list.
        m_nextCursor = next.isString() ? next.toString()
                       : next.isDouble() ? QString::number(next.toInteger())
                                         : QString();
        emit changed();
    });
}

} // namespace lumora
