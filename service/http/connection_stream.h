#pragma once

#include <chrono>
#include <string>

#include <httplib.h>

#include "service/http/transport_limits.h"

namespace lumora::service {

// One client connection as cpp-httplib reads and writes it. Unlike the
// library's own stream it lives as long as the connection, so bytes a client
// sent ahead (pipelined requests) stay buffered for the next request instead
// of being dropped. It also enforces the per-request deadlines for headers and
// body and the body cap, whatever the body's framing.
class ConnectionStream final : public httplib::Stream
{
public:
    ConnectionStream(int fd, const TransportLimits& limits);

    // Starts the next request: its header deadline runs from now.
    void beginRequest();
    bool hasBufferedBytes() const { return m_begin < m_end; }
    // A read failed or was cut off (deadline, body cap); the connection's
    // position in the byte stream is unknown and it must be closed.
    bool broken() const { return m_broken; }
    bool bodyTooLarge() const { return m_bodyTooLarge; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_fd; }

private:
    using Clock = std::chrono::steady_clock;

    int millisecondsLeft() const;
    void consumed(const char* bytes, std::size_t count);

    int m_fd;
    const TransportLimits& m_limits;
    char m_buffer[16 * 1024];
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    Clock::time_point m_deadline;
    bool m_inHeaders = true;
    unsigned m_lineBreakState = 0;
    std::size_t m_headerBytes = 0;
    std::size_t m_bodyBytes = 0;
    bool m_broken = false;
    bool m_bodyTooLarge = false;
};

} // namespace lumora::service
