#pragma once

#include "service/auth/users.h"
#include "service/http/request_context.h"
#include "service/platform/platform_scope.h"

#include <string>

namespace lumora::service::platform {

// Who made a console action, as its log entry keeps him.
struct Actor
{
    std::string userId;
    std::string name;
    std::string email;
};

// The caller as an operator of the service who passed the console's gate.
class Operator
{
  public:
    const std::string& userId() const { return m_user.id; }
    Actor actor() const;
    const PlatformScope& scope() const { return m_scope; }

  private:
    explicit Operator(const users::User& user) : m_user(user), m_scope(PlatformScope::Key()) {}
    friend Operator requireOperator(const RequestContext& ctx);

    users::User m_user;
    PlatformScope m_scope;
};

// The gate of every console endpoint: a signed-in operator (platformOwner),
// else 403, whatever role the caller holds in an organization.
Operator requireOperator(const RequestContext& ctx);

} // namespace lumora::service::platform
