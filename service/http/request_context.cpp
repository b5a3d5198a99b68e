/*
 * Holds one request's view and enforces the order of its reads. body() must come before db(), and
 * the change-route stage set by enterStage forbids the database while reading and the body while
 * applying. resolveCaller fills the session, user and tenant, which user(), session() and
 * membershipDisabled() then expose.
 */
#include "service/http/request_context.h"

#include <stdexcept>

#include "service/http/api_error.h"
#include "service/http/json_body.h"

namespace lumora::service {

RequestContext::RequestContext(const httplib::Request& http, Services& services, std::int64_t now)
    : m_http(http), m_services(services), m_now(now)
{
}

Database::Handle RequestContext::db() const
{
    if (m_stage == Stage::Reading)
        throw std::logic_error("a change route's read step took the database");
    // Set even if nothing is read through the handle, so any later body() call throws.
    m_databaseTaken = true;
    return lockDatabase();
}

const nlohmann::json& RequestContext::body()
{
    if (m_stage == Stage::Applying)
        throw std::logic_error("a change route's apply step read the body");
    if (m_databaseTaken)
        throw std::logic_error("request body read after the database was taken");
    // Parsed once; later calls return the cached object.
    if (!m_body)
        m_body = readJsonBody(m_http);
    return *m_body;
}

std::string RequestContext::pathPart(std::size_t index) const
{
    // Index 0 is the whole match, so the first capture group is 1.
    if (index >= m_http.matches.size())
        throw std::logic_error("route pattern has no capture " + std::to_string(index));
    return m_http.matches[index].str();
}

std::string RequestContext::userAgent() const
{
    return m_http.get_header_value("User-Agent");
}

std::string RequestContext::bearerToken() const
{
    const std::string value = m_http.get_header_value("Authorization");
    constexpr std::string_view scheme = "bearer ";
    // Needs at least one character after "bearer ". The scheme is matched without regard to case
    // and the rest is trimmed, so "Bearer  abc " gives "abc".
    if (value.size() <= scheme.size())
        return {};
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(value[i])) != scheme[i])
            return {};
    }
    return trimmed(std::string_view(value).substr(scheme.size()));
}

const users::User& RequestContext::user() const
{
    if (!m_user)
        throw unauthorized();
    return *m_user;
}

const sessions::Session& RequestContext::session() const
{
    if (!m_session)
        throw unauthorized();
    return *m_session;
}

void RequestContext::resolveCaller()
{
    const std::string token = bearerToken();
    if (token.empty())
        throw unauthorized();
    auto db = lockDatabase();
    auto session = sessions::findLive(*db, token, m_now);
    if (!session)
        throw unauthorized();
    auto user = users::findById(*db, session->userId);
    if (!user)
        throw unauthorized();
    sessions::noteActivity(*db, *session, m_now);
    m_tenant = loadTenant(*db, user->id, user->activeOrganizationId);
    // The members are assigned only after every lookup has succeeded, so a 401 leaves the context
    // signed out.
    m_session = std::move(session);
    m_user = std::move(user);
}

void RequestContext::reloadMembership()
{
    auto db = lockDatabase();
    // user() reads the old m_user for the id before it is replaced. If the user is gone, m_user
    // ends empty and the request answers 401.
    m_user = users::findById(*db, user().id);
    if (!m_user)
        throw unauthorized();
    m_tenant = loadTenant(*db, m_user->id, m_user->activeOrganizationId);
}

} // namespace lumora::service
