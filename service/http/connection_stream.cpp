/*
 * Implements the per-connection stream. Reads go through a 16 KiB buffer that outlives a single
 * request, and every byte handed to the library passes through a small scanner that finds the
 * blank line ending the headers. Until that line, the header deadline and a 64 KiB header cap
 * apply. After it, the body deadline starts and body bytes are counted against the body cap plus a
 * framing allowance. A timeout, a cap breach or a failed or closed receive marks the stream
 * broken, after which every read returns -1. beginRequest resets the deadline and counters for the
 * next request.
 */
#include "service/http/connection_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lumora::service {

namespace {

// The library caps each header line, not their number.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Chunk sizes and line breaks of a chunked body are counted with it.
constexpr std::size_t kFramingAllowance = 64 * 1024;

// Returns poll's count: 0 on timeout, negative on an error other than EINTR. An interrupted poll
// is retried with the same full timeout.
int waitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

// For an address family other than IPv4 or IPv6, ip becomes empty (the buffer is zero-filled) and
// port is left unchanged.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

ConnectionStream::ConnectionStream(int fd, const TransportLimits& limits)
    : m_fd(fd), m_limits(limits)
{
    beginRequest();
}

void ConnectionStream::beginRequest()
{
    m_deadline = Clock::now() + m_limits.headerDeadline;
    m_inHeaders = true;
    m_lineBreakState = 0;
    m_headerBytes = 0;
    m_bodyBytes = 0;
}

int ConnectionStream::millisecondsLeft() const
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
    // A deadline already past gives 0, so poll returns at once. The one-day ceiling keeps the
    // value within int.
    return static_cast<int>(std::clamp<long long>(left, 0, 24 * 3600 * 1000));
}

bool ConnectionStream::is_readable() const
{
    // Buffered bytes count as readable without polling, so pipelined data is never waited on.
    return hasBufferedBytes() || waitFor(m_fd, POLLIN, millisecondsLeft()) > 0;
}

bool ConnectionStream::is_writable() const
{
    // Each write gets the full write timeout anew; it is not a deadline for the whole reply.
    return waitFor(m_fd, POLLOUT, static_cast<int>(m_limits.writeTimeout.count())) > 0;
}

void ConnectionStream::consumed(const char* bytes, std::size_t count)
{
    if (!m_inHeaders) {
        m_bodyBytes += count;
        return;
    }
    // The headers end at the first empty line ("\r\n\r\n", or bare "\n\n").
    m_headerBytes += count;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        // State 1 means the last byte other than '\r' was '\n', and a '\r' never resets it. For
        // "\r\n\r\n", the first '\n' sets 1, the second '\r' keeps it, and the second '\n' ends
        // the headers.
        if (c == '\n') {
            if (m_lineBreakState == 1) {
                m_inHeaders = false;
                m_deadline = Clock::now() + m_limits.bodyDeadline;
                // Bytes after the blank line in this same read are already body. In a 10-byte read
                // whose blank line ends at i = 5, the remaining 4 bytes start the body count.
                m_bodyBytes = count - i - 1;
                return;
            }
            m_lineBreakState = 1;
        } else if (c != '\r') {
            m_lineBreakState = 0;
        }
    }
}

ssize_t ConnectionStream::read(char* ptr, size_t size)
{
    if (m_broken)
        return -1;
    if (!hasBufferedBytes()) {
        if (!is_readable()) {
            m_broken = true;
            return -1;
        }
        ssize_t n;
        do {
            // recv fills the whole buffer even when the caller asked for less. The surplus stays
            // for later reads, including the next request.
            n = ::recv(m_fd, m_buffer, sizeof m_buffer, 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            m_broken = true;
            // An orderly close returns 0 and an error returns -1; both mark the stream broken.
            return n < 0 ? -1 : 0;
        }
        m_begin = 0;
        m_end = static_cast<std::size_t>(n);
    }
    const std::size_t count = std::min(size, m_end - m_begin);
    std::memcpy(ptr, m_buffer + m_begin, count);
    // The scanner sees exactly the bytes handed to the library, so its idea of where the headers
    // end matches the library's.
    consumed(m_buffer + m_begin, count);
    m_begin += count;
    // Counted here, not from Content-Length, so a chunked body meets the same cap.
    if (!m_inHeaders && m_bodyBytes > m_limits.maxBodyBytes + kFramingAllowance) {
        m_bodyTooLarge = true;
        m_broken = true;
        return -1;
    }
    if (m_inHeaders && m_headerBytes > kMaxHeaderBytes) {
        m_broken = true;
        return -1;
    }
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size)
{
    if (!is_writable())
        return -1;
    ssize_t n;
    do {
        // MSG_NOSIGNAL makes writing to a closed peer fail with an error instead of raising
        // SIGPIPE. The byte count may be less than size.
        n = ::send(m_fd, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

} // namespace lumora::service
