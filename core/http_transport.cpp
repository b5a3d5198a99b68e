/*
 * Sends HTTP requests through a QNetworkAccessManager and hands each reply to a callback as an
 * HttpResponse. start sets a fixed User-Agent and a timeout on the request. On a redirect status
 * it calls itself with a rewritten request and one redirect fewer allowed, and it strips
 * credentials when the origin changes. When a context object is given and is gone by the time the
 * reply finishes, nothing is delivered. Header names are compared without regard to case.
 */
#include "core/http_transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Picked at compile time from the Qt platform macros; any other system reports Linux.
QByteArray systemToken()
{
#if defined(Q_OS_ANDROID)
    return "Android";
#elif defined(Q_OS_IOS)
    return "iPhone";
#elif defined(Q_OS_MACOS)
    return "Macintosh; Mac OS X";
#elif defined(Q_OS_WIN)
    return "Windows";
#else
    return "Linux";
#endif
}

} // namespace

namespace lumora {

QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name)
{
    // When a name repeats, the first matching header wins.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool hasHeader(const HttpHeaders& headers, const QByteArray& name)
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const auto defaultPort = [](const QUrl& u) { return u.scheme() == QLatin1String("https") ? 443 : 80; };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

void removeHeader(HttpHeaders& headers, const QByteArray& name)
{
    headers.removeIf([&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

NetworkTransport::NetworkTransport(QObject* owner) : m_manager(new QNetworkAccessManager(owner))
{
    // Redirects are followed in start() so credentials can be stripped.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// The manager is deleted here only when no owner was given; otherwise the owner frees it.
NetworkTransport::~NetworkTransport()
{
    if (!m_manager->parent())
        delete m_manager;
}

void NetworkTransport::send(const HttpRequest& request, QObject* context, Done done)
{
    // hadContext records that a context was passed, so a null QPointer later means that object was
    // destroyed, not that none was given.
    start(request, QPointer<QObject>(context), context != nullptr, std::move(done), MaxRedirects);
}

void NetworkTransport::start(HttpRequest request, QPointer<QObject> context, bool hadContext,
                             Done done, int redirectsLeft)
{
    QNetworkRequest qreq(request.url);
    // The service lists an account's sessions by device; this names the
    // desktop program and its system there.
    static const QByteArray userAgent = QByteArrayLiteral("Lumora/1 (") + systemToken() + ')';
    qreq.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    for (const auto& [name, value] : request.headers)
        qreq.setRawHeader(name, value);
    qreq.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A timeout of 0 or less falls back to DefaultTimeoutMs, which is 30 seconds.
    qreq.setTransferTimeout(request.timeoutMs > 0 ? request.timeoutMs : DefaultTimeoutMs);

    // A GET with a body, and every other method, goes through sendCustomRequest so that the body
    // is sent.
    QNetworkReply* reply = request.body.isEmpty() && request.method == "GET"
                               ? m_manager->get(qreq)
                               : m_manager->sendCustomRequest(qreq, request.method, request.body);

    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, request, context,
                                                                hadContext, done, redirectsLeft]() {
        // deleteLater is scheduled first, so the reply is freed on every return path below.
        reply->deleteLater();
        if (hadContext && !context)
            return;

        HttpResponse response;
        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status attribute no HTTP answer arrived, so status stays 0 and only
        // networkError is filled in.
        if (!statusAttr.isValid()) {
            response.networkError = reply->errorString();
            done(response);
            return;
        }
        response.status = statusAttr.toInt();
        response.headers = reply->rawHeaderPairs();
        response.body = reply->readAll();

        const bool isRedirect = response.status == 301 || response.status == 302 || response.status == 303
                                || response.status == 307 || response.status == 308;
        const QByteArray location = response.header("location");
        // A redirect status without a Location header is returned as an ordinary response.
        if (!isRedirect || location.isEmpty()) {
            done(response);
            return;
        }
        if (redirectsLeft <= 0) {
            done(HttpResponse{0, {}, {}, QStringLiteral("Terlalu banyak pengalihan.")});
            return;
        }
        HttpRequest next = request;
        next.url = request.url.resolved(QUrl::fromEncoded(location));
        // A redirect from https to any other scheme ends the chain with status 0.
        if (request.url.scheme() == QLatin1String("https") && next.url.scheme() != QLatin1String("https")) {
            done(HttpResponse{0, {}, {}, QStringLiteral("Pengalihan ke alamat tanpa https ditolak.")});
            return;
        }
        // Credentials belong to the origin they were issued for.
        if (!sameOrigin(request.url, next.url)) {
            removeHeader(next.headers, "authorization");
            removeHeader(next.headers, "cookie");
        }
        // A 303, and a 301 or 302 answering a POST, become a GET without a body; a 307 or 308
        // keeps the method and the body.
        const bool toGet = response.status == 303
                           || ((response.status == 301 || response.status == 302) && request.method == "POST");
        if (toGet) {
            next.method = "GET";
            next.body.clear();
            removeHeader(next.headers, "content-type");
        }
        // The same context and callback go along with the follow-up request, so done runs once for
        // the whole chain.
        start(next, context, hadContext, done, redirectsLeft - 1);
    });
}

} // namespace lumora
