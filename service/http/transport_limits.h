#pragma once

#include <chrono>
#include <cstddef>

namespace lumora::service {

// How long and how much one connection may take. Idle keep-alive connections
// and slow senders each hold a worker thread, so every wait is bounded and an
// idle connection gives its worker up as soon as a new client waits for one.
struct TransportLimits
{
    // Worker threads; 0: sized for the machine (see workerCount()).
    std::size_t workers = 0;
    // A kept-alive connection with no new request is closed after this.
    std::chrono::milliseconds idleKeepAlive{3'000};
    // From a request's first byte to the end of its headers...
    std::chrono::milliseconds headerDeadline{10'000};
    // ...and from there to the end of its body (a few MB on a slow link).
    std::chrono::milliseconds bodyDeadline{60'000};
    // One write of the answer may wait this long for the client to read.
    std::chrono::milliseconds writeTimeout{10'000};
    // Requests per connection before it is closed (Connection: close).
    std::size_t maxRequestsPerConnection = 100;
    // The largest body any route takes (photo uploads); routes cap their own
    // bodies lower. Applies to every framing, chunked included.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;

    std::size_t workerCount() const;
};

} // namespace lumora::service
