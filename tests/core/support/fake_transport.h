#pragma once

#include "core/http_transport.h"

#include <QList>
#include <QPointer>

#include <functional>

// A transport the test answers. With an answer function set, every request
// is answered from it on the next turn of the event loop; without one,
// requests wait until the test calls respond().
class FakeTransport : public lumora::HttpTransport
{
public:
    using Answer = std::function<lumora::HttpResponse(const lumora::HttpRequest&)>;

    static lumora::HttpResponse reply(int status, const QByteArray& body = "{}",
                                      const lumora::HttpHeaders& headers = {});
    static lumora::HttpResponse networkFailure();

    void setAnswer(Answer answer) { m_answer = std::move(answer); }

    void send(const lumora::HttpRequest& request, QObject* context, Done done) override;

    const QList<lumora::HttpRequest>& requests() const { return m_requests; }
    lumora::HttpRequest last() const { return m_requests.isEmpty() ? lumora::HttpRequest{} : m_requests.last(); }
    // Requests whose URL path (with query) is exactly pathAndQuery.
    int count(const QString& pathAndQuery) const;
    int pendingCount() const { return int(m_pending.size()); }
    // Answers the oldest waiting request (or the one at index).
    void respond(const lumora::HttpResponse& response, int index = 0);

private:
    struct Pending
    {
        QPointer<QObject> context;
        bool hadContext;
        Done done;
    };
    Answer m_answer;
    QList<lumora::HttpRequest> m_requests;
    QList<Pending> m_pending;
};
