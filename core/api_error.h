#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace lumora {

// Every failed service call reaches screens as an ApiError. Checks the client
// makes before a call use the same type so they surface the same way.
struct ApiError
{
    QString code = QStringLiteral("INTERNAL");
    QString message;
    int status = 0;

    static ApiError validation(const QString& message);
    static ApiError conflict(const QString& message);

    // {code, message, status} for QML.
    QVariantMap toVariantMap() const;
    bool operator==(const ApiError&) const = default;
};

// Builds an ApiError from a failed answer of a data endpoint, whose body
// carries {"error": {"code", "message"}}.
ApiError toApiError(int status, const QByteArray& body);

// The auth endpoints answer failures with code and message at the top level.
ApiError toAuthError(int status, const QByteArray& body);

} // namespace lumora

Q_DECLARE_METATYPE(lumora::ApiError)
