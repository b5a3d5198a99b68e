#include "service/http/http_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "service/http/connection_stream.h"
#include "service/http/worker_pool.h"

namespace lumora::service {

namespace {

// The connection this thread is answering a request on, if any.
struct ThreadConnection
{
    ConnectionStream* stream = nullptr;
    bool closeAfterReply = false;
};
thread_local ThreadConnection t_connection;

enum class Wait { Request, Close };

// Waits for the first byte of the next request; an idle connection closes
// when its keep-alive time is up, when the server stops, or - once it has
// been answered at least once - when a new connection waits for a worker.
Wait awaitRequest(const ConnectionStream& stream, const ConnectionSignals& signals,
                  const TransportLimits& limits, bool answeredBefore)
{
    if (stream.hasBufferedBytes())
        return Wait::Request;
    const auto deadline = std::chrono::steady_clock::now() + limits.idleKeepAlive;
    for (;;) {
        if (signals.stopping() || (answeredBefore && signals.workerWanted()))
            return Wait::Close;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return Wait::Close;
        // A new connection does not give way (closing it before its first
        // answer would leave that client with none), and the signal stays
        // raised while a worker is wanted: then it watches only its socket,
        // looking for a stop between short waits.
        const bool watchSignals = answeredBefore || !signals.workerWanted();
        pollfd fds[2] = {{stream.socket(), POLLIN, 0}, {signals.fd(), POLLIN, 0}};
        const int n = ::poll(fds, watchSignals ? 2 : 1,
                             static_cast<int>(watchSignals ? left : std::min<long long>(left, 50)));
        if (n < 0 && errno != EINTR)
            return Wait::Close;
        if (n > 0 && fds[0].revents != 0)
            return Wait::Request;
    }
}

// After refusing a request whose body was not read to its end, the client may
// still be sending it. Closing at once would reset the connection and could
// destroy the refusal before the client reads it, so the rest is read and
// dropped for a short while first.
void lingerBeforeClose(int sock)
{
    constexpr std::size_t kMaxDrainBytes = 64 * 1024 * 1024;
    ::shutdown(sock, SHUT_WR);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    char sink[16 * 1024];
    std::size_t drained = 0;
    while (drained < kMaxDrainBytes) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd p{sock, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            return;
        const auto n = ::recv(sock, sink, sizeof sink, 0);
        if (n <= 0)
            return;
        drained += static_cast<std::size_t>(n);
    }
}

} // namespace

void closeConnectionAfterReply()
{
    t_connection.closeAfterReply = true;
}

bool requestBodyWasTooLarge()
{
    return t_connection.stream && t_connection.stream->bodyTooLarge();
}

HttpServer::HttpServer(TransportLimits limits)
    : m_limits(limits), m_signals(std::make_shared<ConnectionSignals>())
{
    const std::size_t workers = m_limits.workerCount();
    new_task_queue = [workers, signals = m_signals] { return new WorkerPool(workers, signals); };
    set_payload_max_length(m_limits.maxBodyBytes);
    set_tcp_nodelay(true);
    set_keep_alive_max_count(m_limits.maxRequestsPerConnection);
}

HttpServer::~HttpServer()
{
    shutdown();
}

int HttpServer::bind(const std::string& host, int port)
{
    int bound = port;
    if (port == 0)
        bound = bind_to_any_port(host);
    else if (!bind_to_port(host, port))
        bound = -1;
    if (bound <= 0)
        return -1;
    // The library listens with a backlog of 5: a burst of new connections
    // overflows it and the kernel drops their handshakes, which clients only
    // retry after a second. Listening again on the bound socket widens it.
    ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

bool HttpServer::run()
{
    return listen_after_bind();
}

void HttpServer::shutdown()
{
    m_signals->stop();
    stop();
}

bool HttpServer::process_and_close_socket(socket_t sock)
{
    ConnectionStream stream(sock, m_limits);
    bool ok = true;
    bool answeredBefore = false;
    for (std::size_t left = m_limits.maxRequestsPerConnection; left > 0; --left) {
        if (awaitRequest(stream, *m_signals, m_limits, answeredBefore) == Wait::Close)
            break;
        stream.beginRequest();
        t_connection = {&stream, false};
        bool clientClosing = false;
        const bool lastOne = left == 1 || m_signals->stopping();
        ok = process_request(stream, lastOne, clientClosing, nullptr);
        const bool closeNow = t_connection.closeAfterReply;
        t_connection = {};
        answeredBefore = true;
        if (closeNow || stream.broken()) {
            lingerBeforeClose(sock);
            break;
        }
        if (!ok || clientClosing || lastOne)
            break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace lumora::service
