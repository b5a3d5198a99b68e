/*
 * Turns the request's signed-in user into an Operator only when the account has platformOwner set,
 * otherwise throws forbidden; actor names prefer the display name.
 */
#include "service/platform/operator_gate.h"

#include "service/http/api_error.h"

namespace lumora::service::platform {

Actor Operator::actor() const
{
    return {m_user.id, m_user.displayName.empty() ? m_user.name : m_user.displayName, m_user.email};
}

Operator requireOperator(const RequestContext& ctx)
{
    const users::User& user = ctx.user();
    if (!user.platformOwner)
        throw forbidden("Hanya pengelola layanan yang bisa membuka konsol.");
    return Operator(user);
}

} // namespace lumora::service::platform
