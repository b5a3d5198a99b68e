#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A plain TCP connection to the service, for what an HTTP client library does
// not send: pipelined requests, conflicting headers, hand-framed bodies, idle
// or trickling connections, other source addresses on the loopback network.
// Waits are bounded only so a broken service fails the test instead of
// hanging it; no test passes because time went by.
class RawConnection
{
public:
    struct Response
    {
        int status = 0;
        std::multimap<std::string, std::string> headers; // names in lower case
        std::string body;

        std::string header(const std::string& lowerName) const;
    };

    static constexpr int kFailAfterMs = 10'000;

    // Connects to 127.0.0.1:`port` from `fromAddress` (any 127.x.y.z).
    explicit RawConnection(int port, const std::string& fromAddress = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return m_fd >= 0; }
    bool send(std::string_view bytes);
    // The next complete response, or nullopt when the peer closed first or
    // nothing complete arrived within `failAfterMs`.
    std::optional<Response> read(int failAfterMs = kFailAfterMs);
    // True once the peer has closed the connection (all pending bytes read).
    bool closedByPeer(int failAfterMs = kFailAfterMs);

    // A request with the given extra header lines ("Name: value\r\n" each).
    static std::string request(const std::string& method, const std::string& path,
                               const std::string& headerLines = {}, const std::string& body = {});

private:
    bool fill(int failAfterMs);
    std::optional<Response> parse();

    int m_fd = -1;
    bool m_eof = false;
    std::string m_buffer;
};
