#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "service/app/services.h"
#include "service/auth/sessions.h"
#include "service/auth/users.h"
#include "service/organization/tenant.h"
#include "service/store/database.h"

namespace lumora::service {

// Everything a handler knows about one request. For signed-in routes the
// router resolves token -> session -> user -> active organization -> role and
// permissions before the handler runs; handlers reach organization data only
// through requirePermission() (or requireMember()), which hand out the Tenant
// whose organizationId every query must filter by.
class RequestContext
{
public:
    RequestContext(const httplib::Request& http, Services& services, std::int64_t now);

    const httplib::Request& http() const { return m_http; }
    Services& services() const { return m_services; }
    std::int64_t now() const { return m_now; }
    Database::Handle db() const { return m_services.database.lock(); }

    // The request body as a JSON object (parsed once; 400 when it is not one).
    const nlohmann::json& body();
    // The n-th capture group of the route pattern (1-based).
    std::string pathPart(std::size_t index) const;
    std::string clientAddress() const { return m_http.remote_addr; }
    std::string userAgent() const;
    // The bearer token sent, or "".
    std::string bearerToken() const;

    bool signedIn() const { return m_user.has_value(); }
    // Throws 401 when the request is not signed in.
    const users::User& user() const;
    const sessions::Session& session() const;
    // The caller's membership in the active organization, also when that
    // membership is disabled; null without an organization.
    const Tenant* membership() const { return m_tenant ? &*m_tenant : nullptr; }

    // Used by the router: resolves the bearer token or throws 401.
    void resolveCaller();
    // Re-reads the membership after a handler changed it (e.g. a new organization).
    void reloadMembership();

private:
    const httplib::Request& m_http;
    Services& m_services;
    std::int64_t m_now;
    std::optional<nlohmann::json> m_body;
    std::optional<sessions::Session> m_session;
    std::optional<users::User> m_user;
    std::optional<Tenant> m_tenant;
};

// The one gate in front of organization data: the caller must be an active
// member of an organization and hold the permission key (a key from the
// catalogue; an unknown key is a programming error). Refuses with 403.
const Tenant& requirePermission(const RequestContext& ctx, std::string_view permission);

// The same gate for data every member of the organization may read.
const Tenant& requireMember(const RequestContext& ctx);

} // namespace lumora::service
