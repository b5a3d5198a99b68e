#pragma once

#include <string>
#include <utility>

namespace lumora::service {

class Member;
class SeedContext;
namespace assistant {
class AssistantCaller;
}

// The organization a piece of work is limited to. Every store function over a
// table with an organization_id takes one and filters by it, so a query
// without the organization cannot be written by accident. Only the gates in
// front of request handlers (a Member is what a permission gate lets through),
// the assistant endpoint (for the organization of the token it was shown) and
// the demo seed hold the key that makes one.
class TenantScope
{
  public:
    class Key
    {
        Key() = default;
        friend class Member;
        friend class SeedContext;
        friend class assistant::AssistantCaller;
    };

    TenantScope(Key, std::string organizationId) : m_organizationId(std::move(organizationId)) {}

    const std::string& organizationId() const { return m_organizationId; }

  private:
    std::string m_organizationId;
};

} // namespace lumora::service
