/*
 * Builds request bodies and sends authenticated requests through an HttpTransport. The constructor
 * checks and normalizes the base URL once; apiRequest refuses to send when that check failed or no
 * URL is set, and otherwise assembles method, URL, headers and the held token and hands them to
 * the transport. apiJson and download only adjust headers and turn the HttpResponse into an
 * ApiResult. Every answer passes through handleAuthHeaders, which stores a rotated token and, on a
 * 401 for the token still held, clears it and advances the session epoch.
 */
#include "core/api_client.h"

#include "core/token_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#ifndef LUMORA_DEFAULT_API_BASE_URL
// With no build-time default the base URL is empty, and every request then fails with the
// not-configured message.
#define LUMORA_DEFAULT_API_BASE_URL ""
#endif

namespace lumora {

RequestBody RequestBody::json(const QJsonValue& value)
{
    RequestBody body;
    body.kind = Kind::Text;
    // Arrays serialize as arrays; anything else goes through toObject, so a string or number
    // becomes an empty object "{}".
    if (value.isArray())
        body.bytes = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        body.bytes = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return body;
}

RequestBody RequestBody::text(const QByteArray& jsonText)
{
    RequestBody body;
    body.kind = Kind::Text;
    body.bytes = jsonText;
    return body;
}

RequestBody RequestBody::multipart(const MultipartForm& form)
{
    RequestBody body;
    body.kind = Kind::Multipart;
    body.bytes = form.body();
    body.contentType = form.contentType();
    return body;
}

RequestBody RequestBody::raw(const QByteArray& bytes, const QByteArray& contentType)
{
    RequestBody body;
    body.kind = Kind::Raw;
    body.bytes = bytes;
    body.contentType = contentType;
    return body;
}

QString ApiClient::configuredBaseUrl()
{
    const QByteArray fromEnv = qgetenv("LUMORA_API_URL");
    // A variable holding only whitespace counts as unset; otherwise its untrimmed value is used.
    if (!fromEnv.trimmed().isEmpty())
        return QString::fromUtf8(fromEnv);
    return QStringLiteral(LUMORA_DEFAULT_API_BASE_URL);
}

ApiClient::ApiClient(const QString& baseUrl, TokenStore* tokens, HttpTransport* transport, QObject* parent)
    : QObject(parent), m_tokens(tokens), m_transport(transport)
{
    const BaseUrlCheck check = checkBaseUrl(baseUrl);
    m_baseUrl = check.normalized;
    m_problem = check.problem;
    if (!m_problem.isEmpty())
        std::fprintf(stderr, "lumora: %s\n", qPrintable(m_problem));
    // Only a transport created here is owned; a caller's transport must outlive this client.
    if (!m_transport) {
        m_ownedTransport = std::make_unique<NetworkTransport>();
        m_transport = m_ownedTransport.get();
    }
}

ApiClient::~ApiClient() = default;

QString ApiClient::apiUrl(const QString& path) const
{
    return lumora::apiUrl(m_baseUrl, path);
}

void ApiClient::resetSession()
{
    ++m_epoch;
    emit sessionReset(m_epoch);
}

void ApiClient::apiRequest(const QString& path, const RequestOptions& options, QObject* context,
                           ResponseCallback done)
{
    const QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    // Failures are posted to the event loop so done never runs inside apiRequest itself; a caller
    // that passed a context is skipped once that context is gone, while a null context always gets
    // its callback.
    const auto failLater = [this, guard, hadContext, done](const QString& message) {
        QMetaObject::invokeMethod(this, [guard, hadContext, done, message]() {
            if (hadContext && !guard)
                return;
            done(HttpResponse{0, {}, {}, message});
        }, Qt::QueuedConnection);
    };
    if (!m_problem.isEmpty()) {
        failLater(m_problem);
        return;
    }
    if (m_baseUrl.isEmpty()) {
        failLater(QStringLiteral("Alamat server belum diatur."));
        return;
    }

    HttpRequest request;
    request.method = options.method.toUpper();
    request.url = QUrl(apiUrl(path));
    request.headers = options.headers;
    request.body = options.body.bytes;
    request.timeoutMs = options.timeoutMs;
    // The body's own content type is added only when the caller set no Content-Type.
    if (!options.body.contentType.isEmpty() && !hasHeader(request.headers, "content-type"))
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(options.body.contentType)));

    // The token is read at send time and carried to the callback, where the 401 rule compares it
    // with the token held then.
    const QString sentToken = m_tokens ? m_tokens->token() : QString();
    if (!sentToken.isEmpty())
        request.headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer " + sentToken.toUtf8())));
    if (!hasHeader(request.headers, "accept"))
        request.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));

    const QPointer<ApiClient> self(this);
    // A client destroyed before the answer skips token handling but still calls done.
    m_transport->send(request, context, [self, sentToken, done](const HttpResponse& response) {
        if (self)
            self->handleAuthHeaders(response, sentToken);
        done(response);
    });
}

void ApiClient::apiJson(const QString& path, const RequestOptions& options, QObject* context,
                        ResultCallback done)
{
    RequestOptions withType = options;
    if (options.body.kind == RequestBody::Kind::Text && !hasHeader(withType.headers, "content-type"))
        withType.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    apiRequest(path, withType, context, [done](const HttpResponse& response) {
        done(ApiResult::fromResponse(response, false));
    });
}

void ApiClient::download(const QString& path, const QByteArray& accept, QObject* context,
                         ResultCallback done)
{
    RequestOptions options;
    options.headers.append(qMakePair(QByteArray("Accept"), QByteArray(accept)));
    apiRequest(path, options, context, [done](const HttpResponse& response) {
        done(ApiResult::fromResponse(response, true));
    });
}

void ApiClient::handleAuthHeaders(const HttpResponse& response, const QString& sentToken)
{
    if (!m_tokens)
        return;
    // Rotation runs before the 401 check, so a 401 that also carries a new token does not end the
    // session: the held token then differs from sentToken.
    const QByteArray rotated = response.header("set-auth-token").trimmed();
    if (!rotated.isEmpty())
        m_tokens->setToken(QString::fromUtf8(rotated));
    // Only the token this request carried may be ended by its 401: a late
    // answer for an earlier session must not sign out a newer one.
    if (response.status == 401 && !sentToken.isEmpty() && m_tokens->token() == sentToken) {
        // The token is cleared before sessionReset is emitted, so listeners already see no token.
        m_tokens->clear();
        resetSession();
    }
}

} // namespace lumora
