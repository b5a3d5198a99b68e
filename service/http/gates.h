#pragma once

#include "service/http/request_context.h"
#include "service/organization/tenant.h"
#include "service/store/tenant_scope.h"

#include <initializer_list>
#include <string_view>

namespace lumora::service {

// The caller as an active member who passed a gate: what he may do, and the
// scope every query of his organization's data runs in. Only the gates below
// make one, and only a Member makes a TenantScope.
class Member
{
  public:
    const Tenant& tenant() const { return *m_tenant; }
    const TenantScope& scope() const { return m_scope; }
    bool holds(std::string_view permission) const { return m_tenant->holds(permission); }
    const std::string& userId() const { return m_tenant->userId; }
    // The caller's own employee record id, or "" without one.
    std::string employeeId() const;

  private:
    explicit Member(const Tenant& tenant)
        : m_tenant(&tenant), m_scope(TenantScope::Key(), tenant.organizationId)
    {
    }
    friend Member requireMember(const RequestContext& ctx);

    const Tenant* m_tenant;
    TenantScope m_scope;
};

// The gate for data every member of the organization may read: an active
// membership, or 403 (NO_ORGANIZATION, ACCOUNT_DISABLED).
Member requireMember(const RequestContext& ctx);

// The gate in front of organization data: an active member holding the
// permission key (a key from the catalogue; an unknown key is a programming
// error). Refuses with 403.
Member requirePermission(const RequestContext& ctx, std::string_view permission);

// The same gate for data several permissions open: holding any one of them is
// enough. Refuses with 403 FORBIDDEN, or `message` when given.
Member requireAnyPermission(const RequestContext& ctx,
                            std::initializer_list<std::string_view> permissions,
                            std::string_view message = {});

} // namespace lumora::service
