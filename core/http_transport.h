#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace lumora {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Case-insensitive header lookup; empty when absent.
QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name);
bool hasHeader(const HttpHeaders& headers, const QByteArray& name);

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    int timeoutMs = 0; // 0: the transport's default
};

struct HttpResponse
{
    // 0 when no answer arrived (network failure, timeout, refused redirect).
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    QString networkError;

    bool answered() const { return status != 0; }
    bool isSuccess() const { return status >= 200 && status < 300; }
    QByteArray header(const QByteArray& name) const { return headerValue(headers, name); }
};

// The one network seam of the client: the API client sends everything through
// it, and tests put a canned-reply double in its place.
class HttpTransport
{
public:
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~HttpTransport() = default;
    // Calls done exactly once, later (never inside send), on the caller's
    // thread; not at all when context is destroyed first.
    virtual void send(const HttpRequest& request, QObject* context, Done done) = 0;
};

// QNetworkAccessManager with a transfer timeout and redirects followed by hand,
// so that the Authorization header never reaches another origin.
class NetworkTransport : public HttpTransport
{
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr int MaxRedirects = 5;

    explicit NetworkTransport(QObject* owner = nullptr);
    ~NetworkTransport() override;

    void send(const HttpRequest& request, QObject* context, Done done) override;

private:
    void start(HttpRequest request, QPointer<QObject> context, bool hadContext, Done done,
               int redirectsLeft);

    QNetworkAccessManager* m_manager;
};

} // namespace lumora
