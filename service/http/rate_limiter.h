#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumora::service {

// How many counted events a key may collect within a sliding window.
struct RatePolicy
{
    int maxEvents;
    std::int64_t windowMs;
};

// Counts events (failed sign-ins, reset mails sent, ...) per key, such as
// "sign-in:email:x@y" or "auth:address:127.0.0.1", in memory. A restart of the
// service forgets them, which is acceptable for a local stand-in.
class RateLimiter
{
public:
    // Milliseconds until the key may try again, or 0 when it is not limited.
    std::int64_t retryAfterMs(const std::string& key, const RatePolicy& policy, std::int64_t now);
    void record(const std::string& key, const RatePolicy& policy, std::int64_t now);
    void clear(const std::string& key);

private:
    void prune(std::deque<std::int64_t>& events, const RatePolicy& policy, std::int64_t now);
    void dropIdleKeys(std::int64_t now);

    std::mutex m_mutex;
    std::unordered_map<std::string, std::deque<std::int64_t>> m_events;
    std::int64_t m_longestWindowMs = 0;
};

} // namespace lumora::service
