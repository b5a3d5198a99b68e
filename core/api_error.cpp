/*
 * Builds ApiError values: two fixed-status constructors and readers for error bodies from the
 * service. toApiError looks only inside an "error" object, toAuthError accepts that or a bare
 * object, and both end in fromEnvelope.
 */
#include "core/api_error.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace lumora {

ApiError ApiError::validation(const QString& message)
{
    return {QStringLiteral("VALIDATION"), message, 400};
}

ApiError ApiError::conflict(const QString& message)
{
    return {QStringLiteral("CONFLICT"), message, 409};
}

QVariantMap ApiError::toVariantMap() const
{
    return {{QStringLiteral("code"), code},
            {QStringLiteral("message"), message},
            {QStringLiteral("status"), status}};
}

namespace {

ApiError fromEnvelope(int status, const QJsonObject& envelope)
{
    ApiError error;
    error.status = status;
    const QString code = envelope.value(QLatin1String("code")).toString();
    const QString message = envelope.value(QLatin1String("message")).toString();
    // A missing or empty code leaves the error's default code in place.
    if (!code.isEmpty())
        error.code = code;
    // Invalid JSON or an empty message falls back to the status, so a 502 with no body reads
    // "502".
    error.message = message.isEmpty() ? QString::number(status) : message;
    return error;
}

} // namespace

ApiError toApiError(int status, const QByteArray& body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    return fromEnvelope(status, doc.object().value(QLatin1String("error")).toObject());
}

ApiError toAuthError(int status, const QByteArray& body)
{
    const QJsonObject root = QJsonDocument::fromJson(body).object();
    // Some deployments wrap auth failures like every other endpoint.
    if (root.value(QLatin1String("error")).isObject())
        return fromEnvelope(status, root.value(QLatin1String("error")).toObject());
    return fromEnvelope(status, root);
}

} // namespace lumora
