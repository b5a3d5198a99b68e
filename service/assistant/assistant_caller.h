#pragma once

#include "service/assistant/tokens.h"
#include "service/store/tenant_scope.h"

#include <optional>
#include <string>

namespace lumora::service::assistant {

// An outside assistant that showed an active token: the organization it may
// read and nothing else. Session tokens are not assistant tokens and never
// make one; assistant tokens never pass the session check of /api/….
class AssistantCaller
{
  public:
    static std::optional<AssistantCaller> resolve(Connection& db, const std::string& token);

    const TenantScope& scope() const { return m_scope; }
    const tokens::Holder& holder() const { return m_holder; }

  private:
    explicit AssistantCaller(tokens::Holder holder)
        : m_holder(std::move(holder)), m_scope(TenantScope::Key(), m_holder.organizationId)
    {
    }

    tokens::Holder m_holder;
    TenantScope m_scope;
};

} // namespace lumora::service::assistant
