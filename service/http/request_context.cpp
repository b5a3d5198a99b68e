#include "service/http/request_context.h"

#include <stdexcept>

#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/organization/catalog.h"

namespace lumora::service {

RequestContext::RequestContext(const httplib::Request& http, Services& services, std::int64_t now)
    : m_http(http), m_services(services), m_now(now)
{
}

const nlohmann::json& RequestContext::body()
{
    if (!m_body)
        m_body = parseObjectBody(m_http.body);
    return *m_body;
}

std::string RequestContext::pathPart(std::size_t index) const
{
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
    auto db = this->db();
    auto session = sessions::findLive(*db, token, m_now);
    if (!session)
        throw unauthorized();
    auto user = users::findById(*db, session->userId);
    if (!user)
        throw unauthorized();
    sessions::noteActivity(*db, *session, m_now);
    m_tenant = loadTenant(*db, user->id, user->activeOrganizationId);
    m_session = std::move(session);
    m_user = std::move(user);
}

void RequestContext::reloadMembership()
{
    auto db = this->db();
    m_user = users::findById(*db, user().id);
    if (!m_user)
        throw unauthorized();
    m_tenant = loadTenant(*db, m_user->id, m_user->activeOrganizationId);
}

const Tenant& requireMember(const RequestContext& ctx)
{
    (void)ctx.user();
    const Tenant* tenant = ctx.membership();
    if (!tenant)
        throw ApiError(403, "NO_ORGANIZATION", "Kamu belum tergabung di usaha mana pun.");
    if (tenant->disabled())
        throw ApiError(403, "ACCOUNT_DISABLED", "Akun dinonaktifkan. Hubungi Owner.");
    return *tenant;
}

const Tenant& requirePermission(const RequestContext& ctx, std::string_view permission)
{
    if (!catalog::isPermission(permission))
        throw std::logic_error("unknown permission key: " + std::string(permission));
    const Tenant& tenant = requireMember(ctx);
    if (!tenant.holds(permission))
        throw forbidden();
    return tenant;
}

} // namespace lumora::service
