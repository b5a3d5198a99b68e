#pragma once

#include "service/store/database.h"

#include <cstdint>
#include <string>

// Profile photos. A photo belongs to the person (the login), so his profile
// and every staff list show the same one.
namespace lumora::service::avatars {

// Stores the photo and gives it a new version token; returns the token.
std::string save(Connection& db, const std::string& userId, const std::string& contentType,
                 const std::string& bytes, std::int64_t now);

} // namespace lumora::service::avatars
