#pragma once

#include "core/api_error.h"
#include "core/http_transport.h"

#include <QJsonValue>
#include <QVariant>

namespace lumora {

// The outcome of a service call. A network failure (no answer) is kept apart
// from an ApiError (an answer with a non-2xx status): screens show the
// service's message for the latter and their own fallback text otherwise.
struct ApiResult
{
    enum class Kind {
        Ok,
        ApiFailure,     // non-2xx answer: see error
        NetworkFailure, // no answer: see networkMessage
        ParseFailure,   // 2xx other than 204 whose body is not JSON
        Discarded,      // the session was reset while the call ran
    };

    Kind kind = Kind::Ok;
    int status = 0;
    QJsonValue json;     // parsed body (Undefined for 204 and binary answers)
    QByteArray bytes;    // raw body of binary downloads
    HttpHeaders headers;
    ApiError error;      // meaningful for ApiFailure
    QString networkMessage;

    bool ok() const { return kind == Kind::Ok; }
    bool isApiError() const { return kind == Kind::ApiFailure; }
    bool isNetworkError() const { return kind == Kind::NetworkFailure; }
    bool isDiscarded() const { return kind == Kind::Discarded; }

    // The ApiError's message when there is one, otherwise the fallback.
    QString messageOr(const QString& fallback) const;
    // For QML: {} on success; {code, message, status, network} otherwise.
    QVariantMap errorMap() const;
    QVariant dataVariant() const { return json.toVariant(); }

    static ApiResult fromResponse(const HttpResponse& response, bool binary);
    static ApiResult discarded();
};

} // namespace lumora
