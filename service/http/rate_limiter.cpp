/*
 * Keeps, per key, a deque of event times in the order they were taken, all under one mutex. take()
 * first asks waitLocked about every counter and records through recordLocked only when all of them
 * have room, so a request counts on all its keys or on none. giveBack removes one recorded time
 * again. Old times are pruned per key on each check, and whole idle keys are swept once the map
 * reaches kPruneThreshold.
 */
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
    // An event exactly windowMs old has left the window, so the window is half-open.
    while (!events.empty() && events.front() <= now - policy.windowMs)
        events.pop_front();
}

std::int64_t RateLimiter::waitLocked(const std::string& key, const RatePolicy& policy,
                                     std::int64_t now)
{
    const auto it = m_events.find(key);
    if (it == m_events.end())
        return 0;
    prune(it->second, policy, now);
    const auto count = static_cast<int>(it->second.size());
    if (count < policy.maxEvents)
        return 0;
    // The key is free again once enough old events have left the window.
    const auto oldestThatMustExpire = it->second[static_cast<std::size_t>(count - policy.maxEvents)];
    // The wait is at least 1, so a full key never reports 0, which take() reads as taken.
    return std::max<std::int64_t>(1, oldestThatMustExpire + policy.windowMs - now);
}

void RateLimiter::recordLocked(const std::string& key, const RatePolicy& policy, std::int64_t now)
{
    // The widest window is tracked across all policies, so dropIdleKeys removes only keys that
    // have been idle longer than any window seen.
    m_longestWindowMs = std::max(m_longestWindowMs, policy.windowMs);
    if (m_events.size() >= kPruneThreshold)
        dropIdleKeys(now);
    auto& events = m_events[key];
    prune(events, policy, now);
    events.push_back(now);
}

std::int64_t RateLimiter::take(const std::vector<RateCounter>& counters, std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    std::int64_t wait = 0;
    for (const auto& c : counters)
        wait = std::max(wait, waitLocked(c.key, c.policy, now));
    if (wait > 0)
        return wait;
    for (const auto& c : counters)
        recordLocked(c.key, c.policy, now);
    return 0;
}

void RateLimiter::giveBack(const std::vector<RateCounter>& counters, std::int64_t takenAt)
{
    std::lock_guard lock(m_mutex);
    for (const auto& c : counters) {
        const auto it = m_events.find(c.key);
        if (it == m_events.end())
            continue;
        auto& events = it->second;
        const auto last = std::find(events.rbegin(), events.rend(), takenAt);
        if (last != events.rend())
            events.erase(std::next(last).base());
    }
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
