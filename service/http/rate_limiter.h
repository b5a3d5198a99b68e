#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumora::service {

// How many counted events a key may collect within a sliding window.
struct RatePolicy
{
    int maxEvents;
    std::int64_t windowMs;
};

// One key ("sign-in:x@y|127.0.0.1", "auth-failures:127.0.0.1", ...) under its policy.
struct RateCounter
{
    std::string key;
    RatePolicy policy;
};

// Counts events (failed sign-ins, reset mails sent, ...) per key in memory. A
// restart of the service forgets them, which is acceptable for a local
// stand-in.
class RateLimiter
{
public:
    // Records one event on every counter, or on none when any of them is
    // full: 0 when taken, else the milliseconds until all have room. Checking
    // and recording under one lock is what keeps parallel attempts from all
    // passing a check made before their slow part (a password hash) ran.
    std::int64_t take(const std::vector<RateCounter>& counters, std::int64_t now);
    // Undoes take() for counters whose event did not happen after all (the
    // attempt succeeded, or failed for a reason that is not counted).
    void giveBack(const std::vector<RateCounter>& counters, std::int64_t takenAt);
    void clear(const std::string& key);

private:
    std::int64_t waitLocked(const std::string& key, const RatePolicy& policy, std::int64_t now);
    void recordLocked(const std::string& key, const RatePolicy& policy, std::int64_t now);
    void prune(std::deque<std::int64_t>& events, const RatePolicy& policy, std::int64_t now);
    void dropIdleKeys(std::int64_t now);

    std::mutex m_mutex;
    std::unordered_map<std::string, std::deque<std::int64_t>> m_events;
    std::int64_t m_longestWindowMs = 0;
};

} // namespace lumora::service
