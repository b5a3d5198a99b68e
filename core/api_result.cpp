/*
 * Turns a transport answer into the one ApiResult a screen reads, choosing its Kind in a fixed
 * order: no answer, non-2xx status, binary download, 204, then JSON parsing. messageOr and
 * errorMap then flatten that Kind into fallback text and a QML map.
 */
#include "core/api_result.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace lumora {

QString ApiResult::messageOr(const QString& fallback) const
{
    // Only an ApiFailure carries a service message. Network, parse and discarded results yield the
    // fallback, and so does an ApiFailure whose message is empty.
    if (kind == Kind::ApiFailure && !error.message.isEmpty())
        return error.message;
    return fallback;
}

QVariantMap ApiResult::errorMap() const
{
    if (kind == Kind::Ok)
        return {};
    QVariantMap map;
    if (kind == Kind::ApiFailure) {
        map = error.toVariantMap();
        map.insert(QStringLiteral("network"), false);
    } else {
        // Discarded results also land here: they read as code NETWORK with network false and an
        // empty message.
        map.insert(QStringLiteral("code"), kind == Kind::ParseFailure ? QStringLiteral("PARSE")
                                                                       : QStringLiteral("NETWORK"));
        map.insert(QStringLiteral("message"), networkMessage);
        map.insert(QStringLiteral("status"), status);
        map.insert(QStringLiteral("network"), kind == Kind::NetworkFailure);
    }
    return map;
}

ApiResult ApiResult::fromResponse(const HttpResponse& response, bool binary)
{
    ApiResult result;
    // Status and headers are copied before any branch, so every kind keeps them, a network failure
    // included.
    result.status = response.status;
    result.headers = response.headers;
    if (!response.answered()) {
        result.kind = Kind::NetworkFailure;
        result.networkMessage = response.networkError;
        return result;
    }
    if (!response.isSuccess()) {
        result.kind = Kind::ApiFailure;
        result.error = toApiError(response.status, response.body);
        return result;
    }
    if (binary) {
        result.bytes = response.body;
        return result;
    }
    // A 204 stays Ok with json left Undefined, because its empty body would not parse as JSON.
    if (response.status == 204)
        return result;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.kind = Kind::ParseFailure;
        result.networkMessage = QStringLiteral("Jawaban server tidak bisa dibaca.");
        return result;
    }
    // An array body is kept as an array; any other document is stored as its object.
    result.json = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    return result;
}

ApiResult ApiResult::discarded()
{
    ApiResult result;
    result.kind = Kind::Discarded;
    return result;
}

} // namespace lumora
