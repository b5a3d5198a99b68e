/*
 * Implements a test HTTP transport. It records every request, builds a response from the installed
 * answer function or a default 200 reply, and delivers it through a single-shot timer on the
 * application object.
 */
#include "canned_transport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

lumora::HttpResponse CannedTransport::reply(int status, const QByteArray& body,
                                            const lumora::HttpHeaders& headers)
{
    lumora::HttpResponse response;
    response.status = status;
    // Status 0 yields a response carrying only the network error text, with no body or headers.
    if (status == 0) {
        response.networkError = QStringLiteral("Connection refused");
        return response;
    }
    response.body = body;
    response.headers = headers;
    // Content-Type is appended after the caller's headers, not replacing any of them.
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return response;
}

int CannedTransport::count(const QString& path) const
{
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(),
                             [&](const lumora::HttpRequest& r) { return r.url.path() == path; }));
}

void CannedTransport::send(const lumora::HttpRequest& request, QObject* context, Done done)
{
    m_requests.append(request);
    const lumora::HttpResponse response = m_answer ? m_answer(request) : reply(200);
    // guard becomes null if context is destroyed before the timer fires. hadContext is kept
    // separately so that a null context from the start still gets its callback.
    const QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    QTimer::singleShot(m_delayMs, QCoreApplication::instance(), [=]() {
        if (hadContext && !guard)
            return;
        done(response);
    });
}
