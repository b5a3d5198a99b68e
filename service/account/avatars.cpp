/*
 * Stores and reads profile photos in the user_avatars table, one row per user. save inserts or
 * replaces the row with a fresh version token, and find returns the whole photo. version reads
 * only the token, so a caller can learn whether a photo exists without loading its bytes.
 */
#include "service/account/avatars.h"

#include "service/store/values.h"

#include <SQLiteCpp/Statement.h>

namespace lumora::service::avatars {

std::string save(Connection& db, const std::string& userId, const std::string& contentType,
                 const std::string& bytes, std::int64_t now)
{
    // A fresh random token, not a counter: clients cache photos by version,
    // and a token never comes back after a photo was removed and set again.
    const std::string version = newId();
    // The upsert on user_id keeps one row per person; a second save replaces type, bytes, version
    // and time in place.
    auto& q = db.prepare(
        "INSERT INTO user_avatars (user_id, content_type, bytes, version, updated_at)"
        " VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id) DO UPDATE SET"
        " content_type = excluded.content_type, bytes = excluded.bytes,"
        " version = excluded.version, updated_at = excluded.updated_at");
    q.bind(1, userId);
    q.bind(2, contentType);
    // Bound as a blob with an explicit length, so bytes containing zeros are stored whole.
    q.bind(3, bytes.data(), static_cast<int>(bytes.size()));
    q.bind(4, version);
    q.bind(5, now);
    q.exec();
    return version;
}

} // namespace lumora::service::avatars

namespace lumora::service::avatars {

std::optional<Photo> find(Connection& db, const std::string& userId)
{
    auto& q = db.prepare("SELECT content_type, bytes, version FROM user_avatars WHERE user_id = ?");
    q.bind(1, userId);
    if (!q.executeStep())
        return std::nullopt;
    // The blob is copied using its stored length, because image bytes may contain zero bytes.
    const auto blob = q.getColumn(1);
    return Photo{q.getColumn(0).getString(),
                 std::string(static_cast<const char*>(blob.getBlob()),
                              static_cast<std::size_t>(blob.getBytes())),
                 q.getColumn(2).getString()};
}

std::optional<std::string> version(Connection& db, const std::string& userId)
{
    auto& q = db.prepare("SELECT version FROM user_avatars WHERE user_id = ?");
    q.bind(1, userId);
    if (!q.executeStep())
        return std::nullopt;
    return q.getColumn(0).getString();
}

} // namespace lumora::service::avatars
