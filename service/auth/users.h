#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/store/database.h"

namespace lumora::service::users {

struct User
{
    std::string id;
    std::string email;
    std::string name;
    std::string displayName;
    std::string passwordHash;
    bool platformOwner = false;
    std::string activeOrganizationId; // empty: none chosen
    std::int64_t createdAt = 0;
};

struct NewUser
{
    std::string email;
    std::string name;
    std::string displayName;
    std::string passwordHash;
    bool platformOwner = false;
};

// E-mail addresses are compared without case and stored trimmed, lower-cased.
std::string normalizeEmail(const std::string& email);
bool isValidEmail(const std::string& normalized);

std::optional<User> findById(Connection& db, const std::string& id);
std::optional<User> findByEmail(Connection& db, const std::string& normalizedEmail);

// Throws SQLite::Exception on a taken e-mail (unique constraint).
User create(Connection& db, const NewUser& user, std::int64_t now);

void setPasswordHash(Connection& db, const std::string& userId, const std::string& hash);
// Throws SQLite::Exception on a taken e-mail (unique constraint).
void setEmail(Connection& db, const std::string& userId, const std::string& normalizedEmail);

// Removes the account with its sessions and photo.
void remove(Connection& db, const std::string& userId);

void setActiveOrganization(Connection& db, const std::string& userId,
                           const std::string& organizationId);

} // namespace lumora::service::users
