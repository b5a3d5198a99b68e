#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <httplib.h>

#include "service/app/mail_outbox.h"
#include "service/app/services.h"
#include "service/auth/passwords.h"
#include "service/http/http_server.h"
#include "service/http/rate_limiter.h"
#include "service/http/router.h"
#include "service/store/clock.h"
#include "service/store/database.h"

namespace lumora::service {

struct ServiceConfig
{
    std::string databasePath;
    PasswordCost passwordCost = PasswordCost::Interactive;
    std::optional<std::filesystem::path> downloadsDir;
    std::optional<std::filesystem::path> mailDir;
    // Time source; the system clock when null. Tests pass their own.
    const Clock* clock = nullptr;
    std::string environment = "development";
    // What POST /api/platform/bootstrap must be sent to make the first
    // operator; empty: the bootstrap is closed.
    std::string bootstrapSecret;
    TransportLimits transport;
};

// One running service: the database (migrated on construction), the shared
// services and the HTTP server with every area's routes. main() and the
// in-process tests and benchmark build it the same way.
class Service
{
public:
    explicit Service(ServiceConfig config);
    ~Service();

    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds the listening socket; port 0 picks a free port. Returns the port,
    // or throws std::runtime_error when the address cannot be bound.
    int bind(const std::string& host, int port);
    // Serves until stop(); call after bind().
    bool run();
    void stop();
    bool isRunning() const { return m_http.is_running(); }

    Services& services() { return m_services; }
    const TransportLimits& transportLimits() const { return m_http.limits(); }
    // Every route of every area, in registration order.
    const std::vector<RouteEntry>& routes() const { return m_routes; }
    Database& database() { return m_database; }

private:
    SystemClock m_systemClock;
    Database m_database;
    PasswordHasher m_passwords;
    RateLimiter m_rateLimiter;
    MailOutbox m_mail;
    Services m_services;
    HttpServer m_http;
    std::vector<RouteEntry> m_routes;
};

} // namespace lumora::service
