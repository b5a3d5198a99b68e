/*
 * A hand-driven HTTP/1.1 client over a plain socket. The constructor binds to the chosen loopback
 * source address and connects. `send` writes out raw request text that `request` builds. `read`
 * alternates `parse` and `fill` until one whole response sits at the front of `m_buffer` or the
 * deadline passes. `fill` is the only method that adds bytes to `m_buffer`; `parse` only removes
 * bytes once a response is complete, so later pipelined responses stay buffered. `m_eof` records
 * that the peer closed the connection, and `parse` needs it to end a body that has no length.
 */
#include "raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

// Works on a copy. Each char is passed to tolower as unsigned char, because a negative char value
// would be out of tolower's range.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// The key must already be lower case, because parse stores names lowered. A missing header gives
// an empty string, so missing and empty read alike. With a repeated header, multimap::find may
// return any one of its values.
std::string RawConnection::Response::header(const std::string& lowerName) const
{
    const auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

RawConnection::RawConnection(int port, const std::string& fromAddress)
{
    // SOCK_CLOEXEC keeps processes started with exec from inheriting the socket. If socket fails,
    // m_fd stays negative and connected() reports false.
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    // The source port stays zero, so the kernel picks one. Binding before connect fixes only the
    // source address, which lets a test arrive from another 127.x.y.z address.
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, fromAddress.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // On a bind or connect failure the socket is closed and m_fd is reset to -1. This keeps the
    // destructor from closing it again and makes connected() false.
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

RawConnection::~RawConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Loops because send may accept only part of the bytes. MSG_NOSIGNAL makes writing to a closed
// peer return an error instead of raising SIGPIPE. An error or a zero-byte write returns false.
bool RawConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Waits up to failAfterMs for data, then does one recv of at most 16 KiB. A timeout or poll
// failure returns false and leaves m_eof unset. Only a closed or failed recv sets m_eof, which
// lets callers tell a timeout from a close.
bool RawConnection::fill(int failAfterMs)
{
    if (m_eof)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, failAfterMs) <= 0)
        return false;
    char chunk[16 * 1024];
    const auto n = ::recv(m_fd, chunk, sizeof chunk, 0);
    if (n <= 0) {
        m_eof = true;
        return false;
    }
    m_buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
}

// Takes one complete response from the front of m_buffer. While it is incomplete, the method
// returns nullopt and leaves the buffer untouched, so it can simply be called again after more
// bytes arrive. The status is the number after the first space: "HTTP/1.1 204 No Content" gives
// atoi("204 No Content") = 204.
std::optional<RawConnection::Response> RawConnection::parse()
{
    const auto headEnd = m_buffer.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return std::nullopt;
    Response r;
    std::size_t at = m_buffer.find("\r\n");
    const std::string statusLine = m_buffer.substr(0, at);
    const auto space = statusLine.find(' ');
    if (space == std::string::npos)
        return std::nullopt;
    r.status = std::atoi(statusLine.c_str() + space + 1);
    // `at` points at the CRLF that ends each line, and the header line lies between it and the
    // next CRLF. The walk stops at headEnd, whose CRLF opens the blank line. Lines without a colon
    // are skipped. Only leading spaces are stripped from a value.
    while (at < headEnd) {
        const auto next = m_buffer.find("\r\n", at + 2);
        const std::string line = m_buffer.substr(at + 2, next - at - 2);
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            const auto value = line.find_first_not_of(' ', colon + 1);
            r.headers.emplace(lower(line.substr(0, colon)),
                              value == std::string::npos ? std::string() : line.substr(value));
        }
        at = next;
    }
    const std::size_t bodyStart = headEnd + 4;
    const std::string length = r.header("content-length");
    // The method waits until the whole body is buffered, then erases exactly the head and the
    // body. For example, headEnd 40 and length 5 give bodyStart 44 and need 49 bytes. Any bytes
    // after that remain for the next response.
    if (!length.empty()) {
        const auto size = static_cast<std::size_t>(std::stoull(length));
        if (m_buffer.size() < bodyStart + size)
            return std::nullopt;
        r.body = m_buffer.substr(bodyStart, size);
        m_buffer.erase(0, bodyStart + size);
        return r;
    }
    // Each chunk is a hex size line, the data and a CRLF. For example, "5\r\nhello\r\n" moves pos
    // on by 3 + 5 + 2 = 10. A zero size ends the body. Until the whole chunked body is buffered,
    // the method returns nullopt and restarts from the head on the next call.
    if (lower(r.header("transfer-encoding")) == "chunked") {
        std::size_t pos = bodyStart;
        std::string body;
        for (;;) {
            const auto lineEnd = m_buffer.find("\r\n", pos);
            if (lineEnd == std::string::npos)
                return std::nullopt;
            const auto size = std::stoull(m_buffer.substr(pos, lineEnd - pos), nullptr, 16);
            if (m_buffer.size() < lineEnd + 2 + size + 2)
                return std::nullopt;
            body += m_buffer.substr(lineEnd + 2, size);
            pos = lineEnd + 2 + size + 2;
            if (size == 0)
                break;
        }
        r.body = std::move(body);
        m_buffer.erase(0, pos);
        return r;
    }
    // Neither length nor chunks: the body runs until the peer closes.
    if (!m_eof)
        return std::nullopt;
    // With neither framing header, everything after the head up to the close is the body.
    r.body = m_buffer.substr(bodyStart);
    m_buffer.clear();
    return r;
}

// One deadline covers the whole wait. The remaining time is recomputed on each pass, so a peer
// that trickles bytes cannot stretch the wait. After a close, one last parse lets a body that ends
// at the close come back as a response.
std::optional<RawConnection::Response> RawConnection::read(int failAfterMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(failAfterMs);
    for (;;) {
        if (auto r = parse())
            return r;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0 || !fill(static_cast<int>(left))) {
            if (m_eof)
                return parse();
            return std::nullopt;
        }
    }
}

// Keeps reading, and buffering, whatever still arrives until the peer closes. It returns false
// when the deadline passes, or when fill fails without a close.
bool RawConnection::closedByPeer(int failAfterMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(failAfterMs);
    while (!m_eof) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0 || (!fill(static_cast<int>(left)) && !m_eof))
            return false;
    }
    return true;
}

// The Host header is fixed. Content-Length is added only for a non-empty body when the caller
// wrote neither framing header, so conflicting or hand-framed headers go out verbatim. The check
// is case-sensitive.
std::string RawConnection::request(const std::string& method, const std::string& path,
                                   const std::string& headerLines, const std::string& body)
{
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headerLines;
    if (!body.empty() && headerLines.find("Content-Length") == std::string::npos &&
        headerLines.find("Transfer-Encoding") == std::string::npos)
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + body;
}
