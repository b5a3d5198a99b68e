// Raw request bytes through the service's connection loop: request line,
// headers, query strings, Content-Length and chunked bodies, pipelined
// requests, multipart forms (the library's parser), the request guard and the
// JSON body reader. The bytes arrive on a socket whose other end is closed
// after them, so nothing waits.
#include <cstdint>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

#include "service/http/api_error.h"
#include "service/http/http_server.h"
#include "service/http/json_body.h"
#include "service/http/request_guard.h"

using namespace lumora::service;

namespace {

class FuzzServer : public HttpServer
{
public:
    FuzzServer() : HttpServer(limits())
    {
        set_pre_routing_handler(guardRequest);
        Post("/json", [](const httplib::Request& req, httplib::Response& res) {
            try {
                const auto body = readJsonBody(req);
                res.set_content(std::to_string(body.size()), "text/plain");
            } catch (const ApiError& e) {
                res.status = e.status();
            }
        });
        Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::size_t bytes = 0;
            for (const auto& [name, file] : req.files)
                bytes += name.size() + file.filename.size() + file.content.size();
            res.set_content(std::to_string(bytes), "text/plain");
        });
        Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            std::string echoed;
            for (const auto& [key, value] : req.params)
                echoed += key + "=" + value + ";";
            res.set_content(echoed, "text/plain");
        });
    }

    void serve(int fd) { process_and_close_socket(fd); }

private:
    static TransportLimits limits()
    {
        TransportLimits l;
        l.workers = 1;
        l.maxBodyBytes = 64 * 1024;
        l.writeTimeout = std::chrono::milliseconds(200);
        return l;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzServer server;
    // Larger inputs would not fit the socket buffer in one write.
    if (size > 128 * 1024)
        return 0;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return 0;
    const int buffer = 1024 * 1024;
    ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    ::setsockopt(fds[0], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    ::setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    std::size_t sent = 0;
    while (sent < size) {
        const auto n = ::send(fds[0], data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fds[0], SHUT_WR);
    server.serve(fds[1]); // closes fds[1]
    ::close(fds[0]);
    return 0;
}
