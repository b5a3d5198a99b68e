#pragma once

#include "service/store/database.h"

#include <cstdint>
#include <optional>
#include <string>

// Profile photos. A photo belongs to the person (the login), so his profile
// and every staff list show the same one.
namespace lumora::service::avatars {

// Stores the photo and gives it a new version token; returns the token.
std::string save(Connection& db, const std::string& userId, const std::string& contentType,
                 const std::string& bytes, std::int64_t now);

struct Photo
{
    std::string contentType;
    std::string bytes;
    std::string version;
};
std::optional<Photo> find(Connection& db, const std::string& userId);

// The version of the person's photo, nothing without one.
std::optional<std::string> version(Connection& db, const std::string& userId);

} // namespace lumora::service::avatars
