#pragma once

#include "core/api_result.h"
#include "core/api_url.h"
#include "core/multipart_form.h"

#include <QJsonValue>
#include <QObject>

#include <functional>
#include <memory>

namespace lumora {

class TokenStore;

struct RequestBody
{
    enum class Kind { None, Text, Multipart, Raw };
    Kind kind = Kind::None;
    QByteArray bytes;
    QByteArray contentType; // set for Multipart and Raw

    static RequestBody json(const QJsonValue& value); // objects and arrays
    static RequestBody text(const QByteArray& jsonText);
    static RequestBody multipart(const MultipartForm& form);
    static RequestBody raw(const QByteArray& bytes, const QByteArray& contentType);
};

struct RequestOptions
{
    QByteArray method = "GET";
    HttpHeaders headers;
    RequestBody body;
    int timeoutMs = 0; // 0: the transport's default
};

// Builds URLs, attaches the session token, turns failures into ApiError and
// ends the session when the service rejects the token still held.
class ApiClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString baseUrl READ baseUrl CONSTANT)
    Q_PROPERTY(bool apiConfigured READ isApiConfigured CONSTANT)
    Q_PROPERTY(int sessionEpoch READ sessionEpoch NOTIFY sessionReset)

public:
    using ResponseCallback = std::function<void(const HttpResponse&)>;
    using ResultCallback = std::function<void(const ApiResult&)>;

    // The base URL of the build (LUMORA_API_BASE_URL), unless the environment
    // variable LUMORA_API_URL overrides it.
    static QString configuredBaseUrl();

    // transport: nullptr for the real network; a given transport is not owned.
    ApiClient(const QString& baseUrl, TokenStore* tokens, HttpTransport* transport = nullptr,
              QObject* parent = nullptr);
    ~ApiClient() override;

    QString baseUrl() const { return m_baseUrl; }
    // A base URL that would expose the token (plain http to another machine)
    // is refused: problem says why, and no request leaves the client.
    QString baseUrlProblem() const { return m_problem; }
    bool isApiConfigured() const { return !m_baseUrl.isEmpty() && m_problem.isEmpty(); }
    QString apiUrl(const QString& path) const;

    TokenStore* tokenStore() const { return m_tokens; }
    HttpTransport* transport() const { return m_transport; }

    int sessionEpoch() const { return m_epoch; }
    // Advances the epoch; the query cache empties itself on sessionReset.
    void resetSession();

    // Sends the request with the token held now; every answer passes through
    // handleAuthHeaders. done is not called when context is destroyed first.
    void apiRequest(const QString& path, const RequestOptions& options, QObject* context,
                    ResponseCallback done);
    // JSON call: Content-Type "application/json" for text bodies unless set;
    // the result is parsed JSON, nothing for 204, or the failure.
    void apiJson(const QString& path, const RequestOptions& options, QObject* context,
                 ResultCallback done);
    // Binary download with the given Accept ("image/*", "application/pdf"):
    // the result carries the raw bytes and the response headers.
    void download(const QString& path, const QByteArray& accept, QObject* context,
                  ResultCallback done);

    // Token rotation and the 401 rule; sentToken is the token the request
    // carried (empty when none).
    void handleAuthHeaders(const HttpResponse& response, const QString& sentToken);

signals:
    void sessionReset(int epoch);

private:
    QString m_baseUrl;
    QString m_problem;
    TokenStore* m_tokens;
    std::unique_ptr<HttpTransport> m_ownedTransport;
    HttpTransport* m_transport;
    int m_epoch = 0;
};

} // namespace lumora
