#pragma once

#include "core/http_transport.h"

#include <QList>
#include <functional>

// Answers requests from a table instead of the network, later (never inside
// send), and keeps every request for the test to inspect.
class CannedTransport : public lumora::HttpTransport
{
public:
    using Answer = std::function<lumora::HttpResponse(const lumora::HttpRequest&)>;

    // status 0 stands for a request that got no answer (network failure).
    static lumora::HttpResponse reply(int status, const QByteArray& body = "{}",
                                      const lumora::HttpHeaders& headers = {});

    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    // Answers arrive this long after the request (0: on the next turn).
    void setDelayMs(int ms) { m_delayMs = ms; }
    const QList<lumora::HttpRequest>& requests() const { return m_requests; }
    // Requests whose URL path is exactly path.
    int count(const QString& path) const;

    void send(const lumora::HttpRequest& request, QObject* context, Done done) override;

private:
    Answer m_answer;
    int m_delayMs = 0;
    QList<lumora::HttpRequest> m_requests;
};
