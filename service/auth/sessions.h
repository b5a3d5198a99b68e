#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/store/database.h"

namespace lumora::service::sessions {

// A session lasts 30 days from sign-in; signing in again starts a new one.
constexpr std::int64_t kLifetimeMs = 30LL * 24 * 60 * 60 * 1000;

// What is kept about a session; the token itself is never kept.
struct Session
{
    std::string id;
    std::string userId;
    std::string userAgent; // empty when the client sent none
    std::string ipAddress;
    std::int64_t createdAt = 0;
    std::int64_t lastActiveAt = 0;
    std::int64_t expiresAt = 0;
};

struct Started
{
    std::string token; // handed to the client once, in set-auth-token
    Session session;
};

Started start(Connection& db, const std::string& userId, const std::string& userAgent,
              const std::string& ipAddress, std::int64_t now);

// The live session a token belongs to: known, not revoked, not expired.
std::optional<Session> findLive(Connection& db, const std::string& token, std::int64_t now);

// Notes activity on the session and its user. Written at most once a minute
// per session, so reading data does not turn every request into a write.
void noteActivity(Connection& db, const Session& session, std::int64_t now);

// Live sessions of a user, newest first (the operators' console lists them).
std::vector<Session> listLive(Connection& db, const std::string& userId, std::int64_t now);

// Ends one session of the user; false when there was no such live session.
bool revoke(Connection& db, const std::string& userId, const std::string& sessionId,
            std::int64_t now);

// Ends every live session of the user; returns how many ended.
int revokeAll(Connection& db, const std::string& userId, std::int64_t now);

} // namespace lumora::service::sessions
