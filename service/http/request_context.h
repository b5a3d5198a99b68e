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

class Member;

// Everything a handler knows about one request. For signed-in routes the
// router resolves token -> session -> user -> active organization -> role and
// permissions before the handler runs; handlers reach organization data only
// through the gates of http/gates.h, which hand out the Member whose
// TenantScope every store function over organization data takes.
class RequestContext
{
public:
    RequestContext(const httplib::Request& http, Services& services, std::int64_t now);

    const httplib::Request& http() const { return m_http; }
    Services& services() const { return m_services; }
    std::int64_t now() const { return m_now; }
    // The database lock. Not while a change route reads its request (see
    // Change in http/router.h): nothing slow may run while others wait for it.
    Database::Handle db() const;

    // The request body as a JSON object, parsed once (readJsonBody: 400, 413, 415).
    // Read before the database is first taken, so parsing a large or hostile
    // body never holds the lock; asking later is a programming error.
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
    // Whether the caller's membership in the active organization is disabled.
    bool membershipDisabled() const { return m_tenant && m_tenant->disabled(); }

    // Used by the router: resolves the bearer token or throws 401.
    void resolveCaller();
    // Re-reads the membership after a handler changed it (e.g. a new organization).
    void reloadMembership();

    // Used by the router around a change route's two steps.
    enum class Stage {
        Open,     // a plain handler: body before the database
        Reading,  // the request is read and checked; no database
        Applying, // the change runs; the body was read already
    };
    void enterStage(Stage stage) { m_stage = stage; }

private:
    // The caller's membership in the active organization, also when that
    // membership is disabled; null without an organization. Only the member
    // gate, and /api/me describing the caller to himself, read it.
    const Tenant* membership() const { return m_tenant ? &*m_tenant : nullptr; }
    friend Member requireMember(const RequestContext& ctx);
    friend nlohmann::json currentUserJson(const RequestContext& ctx);

    Database::Handle lockDatabase() const { return m_services.database.lock(); }

    const httplib::Request& m_http;
    Services& m_services;
    std::int64_t m_now;
    std::optional<nlohmann::json> m_body;
    std::optional<sessions::Session> m_session;
    std::optional<users::User> m_user;
    std::optional<Tenant> m_tenant;
    Stage m_stage = Stage::Open;
    mutable bool m_databaseTaken = false;
};

} // namespace lumora::service
