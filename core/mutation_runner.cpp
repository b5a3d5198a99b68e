/*
 * Runs one change request at a time and, on success, invalidates cached queries so that screens
 * showing them fetch again. run sets the busy latch and sends the request through the cache's
 * ApiClient. When the answer arrives it clears busy and ignores answers from a session that has
 * ended. It then either emits failed, or invalidates the configured keys and the payroll family
 * and emits succeeded. reject emits the same failed signal without sending anything.
 */
#include "core/mutation_runner.h"

#include "core/api_client.h"
#include "core/query_cache.h"
#include "core/shared_queries.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace lumora {

MutationRunner::MutationRunner(QObject* parent) : QObject(parent) {}

void MutationRunner::setCache(QueryCache* cache)
{
    m_cache = cache;
}

void MutationRunner::setInvalidates(const QVariantList& keys)
{
    if (keys == m_invalidates)
        return;
    m_invalidates = keys;
    emit invalidatesChanged();
}

// Typed keys are stored as variants, so both setters fill one list and raise one change signal.
void MutationRunner::setInvalidateKeys(const QList<QueryKey>& keys)
{
    QVariantList list;
    for (const QueryKey& key : keys)
        list.append(key);
    setInvalidates(list);
}

void MutationRunner::setInvalidatesPayroll(bool on)
{
    if (on == m_payroll)
        return;
    m_payroll = on;
    emit invalidatesChanged();
}

void MutationRunner::setSuccessText(const QString& text)
{
    if (text == m_successText)
        return;
    m_successText = text;
    emit textsChanged();
}

void MutationRunner::setFailureText(const QString& text)
{
    if (text == m_failureText)
        return;
    m_failureText = text;
    emit textsChanged();
}

void MutationRunner::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

bool MutationRunner::run(const QString& method, const QString& path, const QVariant& body)
{
    // Also returns false, sending nothing, when there is no cache or no ApiClient.
    if (m_busy || !m_cache || !m_cache->api())
        return false;
    ApiClient* api = m_cache->api();
    RequestOptions options;
    options.method = method.toUtf8();
    if (body.isValid() && !body.isNull()) {
        const QJsonValue json = QJsonValue::fromVariant(body);
        // Only an object or an array becomes a JSON body; a scalar such as a number or a text is
        // dropped, and the request goes without a body.
        if (json.isObject() || json.isArray())
            options.body = RequestBody::json(json);
    }
    setBusy(true);
    // The session epoch is captured here, so an answer that arrives after the session changed
    // neither invalidates nor signals.
    const int epoch = api->sessionEpoch();
    // Mutations are never retried: a change must not be applied twice.
    api->apiJson(path, options, this, [this, api, epoch](const ApiResult& result) {
        // Busy is cleared before the epoch check, so the latch is released even for an answer that
        // is ignored.
        setBusy(false);
        if (api->sessionEpoch() != epoch)
            return; // answered for a session that has ended
        if (!result.ok()) {
            emit failed(result.messageOr(m_failureText), result.errorMap());
            return;
        }
        if (m_cache) {
            for (const QVariant& item : std::as_const(m_invalidates)) {
                // A bare text item is a key with one part, and anything else is read as a list of
                // parts; a key that comes out empty is skipped.
                const QStringList key = item.typeId() == QMetaType::QString ? QStringList{item.toString()}
                                                                            : item.toStringList();
                if (!key.isEmpty())
                    m_cache->invalidate(key);
            }
            if (m_payroll)
                m_cache->invalidateAll(queries::payrollFamily());
        }
        // An undefined answer body, as with a 204, is reported as an invalid QVariant.
        emit succeeded(result.json.isUndefined() ? QVariant() : result.json.toVariant(), m_successText);
    });
    return true;
}

void MutationRunner::reject(const QString& message)
{
    const ApiError error = ApiError::validation(message);
    QVariantMap map = error.toVariantMap();
    // network is set to false, so a client-side check reads as a refusal rather than a network
    // failure.
    map.insert(QStringLiteral("network"), false);
    emit failed(message, map);
}

} // namespace lumora
