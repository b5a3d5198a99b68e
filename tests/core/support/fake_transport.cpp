/*
 * send() records every request. If an answer function is set, it builds the response at once and
 * delivers it on a zero-delay timer; if not, it parks the callback in m_pending until respond() is
 * called. Both paths keep a QPointer to the caller's context and skip the callback when a non-null
 * context has since been destroyed, while a null context always gets its answer.
 */
#include "fake_transport.h"

#include <QTimer>

using namespace lumora;

HttpResponse FakeTransport::reply(int status, const QByteArray& body, const HttpHeaders& headers)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    response.headers = headers;
    return response;
}

HttpResponse FakeTransport::networkFailure()
{
    HttpResponse response;
    response.networkError = QStringLiteral("Connection refused");
    return response;
}

int FakeTransport::count(const QString& pathAndQuery) const
{
    int n = 0;
    // Scheme and host are removed, so a path and query match whatever base URL the client used.
    for (const HttpRequest& request : m_requests) {
        if (request.url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority) == pathAndQuery)
            ++n;
    }
    return n;
}

void FakeTransport::send(const HttpRequest& request, QObject* context, Done done)
{
    m_requests.append(request);
    if (m_answer) {
        const HttpResponse response = m_answer(request);
        const QPointer<QObject> guard(context);
        const bool hadContext = context != nullptr;
        // Delivery waits for a later turn of the event loop, so a caller never receives the answer
        // inside send() itself.
        QTimer::singleShot(0, [guard, hadContext, done, response]() {
            if (!hadContext || guard)
                done(response);
        });
        return;
    }
    m_pending.append({context, context != nullptr, std::move(done)});
}

void FakeTransport::respond(const HttpResponse& response, int index)
{
    // An index past the end, including when nothing waits, does nothing.
    if (index >= m_pending.size())
        return;
    const Pending pending = m_pending.takeAt(index);
    if (!pending.hadContext || pending.context)
        pending.done(response);
}
