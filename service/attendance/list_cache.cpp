/*
 * A version-checked map of cached answers behind one mutex. find returns a copy only when the
 * stored version equals the caller's. keep overwrites an entry, or empties the whole map first
 * when it is full and the key is new.
 */
#include "service/attendance/list_cache.h"

namespace lumora::service::attendance {

std::optional<std::string> ListCache::find(const std::string& key, std::int64_t version) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.version != version)
        return std::nullopt;
    return it->second.answer;
}

void ListCache::keep(const std::string& key, std::int64_t version, const std::string& answer)
{
    std::lock_guard lock(m_mutex);
    if (m_entries.size() >= kMaxEntries && !m_entries.count(key))
        m_entries.clear(); // old versions pile up; start over rather than track age
    m_entries[key] = {version, answer};
}

} // namespace lumora::service::attendance
