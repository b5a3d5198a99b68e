#pragma once

#include "service/platform/operator_gate.h"
#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// Operators' internal notes on an organization: only the console reads them,
// never the organization itself.
namespace lumora::service::platform {

inline constexpr std::size_t kMaxNoteBody = 2000;

// Pinned notes first, then the newest.
nlohmann::json notesJson(Connection& db, const PlatformScope& scope, const std::string& organizationId);

std::string addNote(Connection& db, const PlatformScope& scope, const std::string& organizationId,
                    const Actor& author, const std::string& body, bool pinned, std::int64_t now);

// False when the organization has no such note.
bool pinNote(Connection& db, const PlatformScope& scope, const std::string& organizationId,
             const std::string& noteId, bool pinned);
bool deleteNote(Connection& db, const PlatformScope& scope, const std::string& organizationId,
                const std::string& noteId);

} // namespace lumora::service::platform
