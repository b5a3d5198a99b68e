#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lumora::service {

class Clock;
class Database;
class MailOutbox;
class PasswordHasher;
class RateLimiter;

// What every area's handlers may use. Areas receive it in their
// registerXRoutes function and keep no other global state.
struct Services
{
    Database& database;
    const Clock& clock;
    const PasswordHasher& passwords;
    RateLimiter& rateLimiter;
    MailOutbox& mail;
    // Folder served under /unduh/ (update manifest and packages); none: 404.
    std::optional<std::filesystem::path> downloadsDir;
    // "production" or "development": what the console's status page reports.
    std::string environment;
};

} // namespace lumora::service
