#pragma once

#include "service/platform/platform_scope.h"
#include "service/store/database.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The health of the service as the console shows it: database latency by a
// real query, row counts of the main tables, active sessions and the latest
// schema migrations.
namespace lumora::service::platform {

struct ServiceIdentity
{
    std::string name;
    std::string version;
    std::string environment; // "production", "development"
};

// The version this service was built as.
std::string serviceVersion();

nlohmann::json systemJson(Connection& db, const PlatformScope& scope,
                          const ServiceIdentity& identity, std::int64_t now);

} // namespace lumora::service::platform
