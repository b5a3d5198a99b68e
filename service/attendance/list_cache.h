#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace lumora::service::attendance {

// Record list answers as sent, each with the organization's attendance
// version it was made at (attendance_versions, kept by triggers). Screens
// ask for the same few lists again and again between changes; an answer is
// served again only while the version is unchanged.
class ListCache
{
public:
    std::optional<std::string> find(const std::string& key, std::int64_t version) const;
    void keep(const std::string& key, std::int64_t version, const std::string& answer);

private:
    struct Entry
    {
        std::int64_t version = 0;
        std::string answer;
    };
    // A list answer is up to a few hundred kilobytes; this bounds the memory.
    static constexpr std::size_t kMaxEntries = 64;

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace lumora::service::attendance
