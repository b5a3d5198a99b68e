#include "service/http/rate_limiter.h"

#include <algorithm>

namespace lumora::service {

namespace {
// Keys are dropped once idle for longer than any window, so addresses and
// e-mails that tried once do not pile up in memory.
constexpr std::size_t kPruneThreshold = 4096;
} // namespace

void RateLimiter::prune(std::deque<std::int64_t>& events, const RatePolicy& policy,
                        std::int64_t now)
{
    while (!events.empty() && events.front() <= now - policy.windowMs)
        events.pop_front();
}

std::int64_t RateLimiter::retryAfterMs(const std::string& key, const RatePolicy& policy,
                                       std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_events.find(key);
    if (it == m_events.end())
        return 0;
    prune(it->second, policy, now);
    const auto count = static_cast<int>(it->second.size());
    if (count < policy.maxEvents)
        return 0;
    // The key is free again once enough old events have left the window.
    const auto oldestThatMustExpire = it->second[static_cast<std::size_t>(count - policy.maxEvents)];
    return std::max<std::int64_t>(1, oldestThatMustExpire + policy.windowMs - now);
}

void RateLimiter::record(const std::string& key, const RatePolicy& policy, std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    m_longestWindowMs = std::max(m_longestWindowMs, policy.windowMs);
    if (m_events.size() >= kPruneThreshold)
        dropIdleKeys(now);
    auto& events = m_events[key];
    prune(events, policy, now);
    events.push_back(now);
}

void RateLimiter::clear(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    m_events.erase(key);
}

void RateLimiter::dropIdleKeys(std::int64_t now)
{
    for (auto it = m_events.begin(); it != m_events.end();) {
        if (it->second.empty() || it->second.back() <= now - m_longestWindowMs)
            it = m_events.erase(it);
        else
            ++it;
    }
}

} // namespace lumora::service
