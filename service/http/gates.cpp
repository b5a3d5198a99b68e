/*
 * Implements the gates that turn a request's membership into a Member. After looking up the
 * membership, a gate refuses, in order, a missing organization, a disabled account and a suspended
 * organization, then checks permission keys. Keys are checked against the catalogue before the
 * caller is looked at.
 */
#include "service/http/gates.h"

#include "service/http/api_error.h"
#include "service/http/suspension.h"
#include "service/organization/catalog.h"

#include <algorithm>
#include <stdexcept>

namespace lumora::service {

namespace {

void checkKnown(std::string_view permission)
{
    // An unknown key throws std::logic_error rather than an ApiError.
    if (!catalog::isPermission(permission))
        throw std::logic_error("unknown permission key: " + std::string(permission));
}

} // namespace

std::string Member::employeeId() const
{
    // Empty for a member without an employee record.
    return m_tenant->employee ? m_tenant->employee->id : std::string();
}

Member requireMember(const RequestContext& ctx)
{
    (void)ctx.user();
    const Tenant* tenant = ctx.membership();
    if (!tenant)
        throw ApiError(403, "NO_ORGANIZATION", "Kamu belum tergabung di usaha mana pun.");
    if (tenant->disabled())
        throw ApiError(403, "ACCOUNT_DISABLED", "Akun dinonaktifkan. Hubungi Owner.");
    // Until the operators activate it again, nobody works in a suspended
    // organization; its data stays as it was.
    if (tenant->organizationSuspended)
        throw organizationSuspended();
    return Member(*tenant);
}

Member requirePermission(const RequestContext& ctx, std::string_view permission)
{
    // The key check runs first, so a misspelled key fails even for a caller the membership check
    // would refuse.
    checkKnown(permission);
    Member member = requireMember(ctx);
    if (!member.holds(permission))
        throw forbidden();
    return member;
}

Member requireAnyPermission(const RequestContext& ctx,
                            std::initializer_list<std::string_view> permissions,
                            std::string_view message)
{
    for (const auto permission : permissions)
        checkKnown(permission);
    Member member = requireMember(ctx);
    // none_of over an empty list is true, so an empty permission list refuses every caller.
    if (std::none_of(permissions.begin(), permissions.end(),
                     [&](std::string_view key) { return member.holds(key); }))
        throw message.empty() ? forbidden() : forbidden(std::string(message));
    return member;
}

} // namespace lumora::service
