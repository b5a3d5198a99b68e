#pragma once

#include <memory>
#include <string>

#include <httplib.h>

#include "service/http/transport_limits.h"

namespace lumora::service {

class ConnectionSignals;

// cpp-httplib's server with our own connection handling: bounded waits for
// every phase of a request (TransportLimits), pipelined requests answered in
// order, idle keep-alive connections that give their worker up as soon as a
// new client waits and close at once when the server stops, and a listen
// backlog sized for bursts of new connections. The service and the load
// benchmark's bare handler both run on it.
class HttpServer : public httplib::Server
{
public:
    explicit HttpServer(TransportLimits limits = {});
    ~HttpServer() override;

    // Binds and listens; port 0 picks a free port. Returns the port, or -1.
    int bind(const std::string& host, int port);
    // Serves until shutdown(); call after bind().
    bool run();
    // Stops accepting, closes idle connections at once and lets requests in
    // progress finish (their answer says Connection: close).
    void shutdown();

    const TransportLimits& limits() const { return m_limits; }

protected:
    // Serves one accepted connection to its end and closes it.
    bool process_and_close_socket(socket_t sock) override;

private:
    TransportLimits m_limits;
    std::shared_ptr<ConnectionSignals> m_signals;
};

// For handlers and the server's own checks, on the thread answering a request:
// the connection is closed once this answer has been written (a refused
// request whose framing cannot be trusted).
void closeConnectionAfterReply();
// Whether the request being answered on this thread lost its body to the
// body cap (the library reports it as an unreadable request).
bool requestBodyWasTooLarge();

} // namespace lumora::service
