#pragma once

namespace lumora::service {

class SeedContext;

namespace platform {

class Operator;
class BootstrapClaim;

// Work over every organization at once. Only the operator gate, the claim of
// the first operator and the demo seed hold the key that makes one, so the
// console's cross-organization store functions, which take it, cannot be
// reached from a member's handler.
class PlatformScope
{
  public:
    class Key
    {
        Key() = default;
        friend class Operator;
        friend class BootstrapClaim;
        friend class lumora::service::SeedContext;
    };
    explicit PlatformScope(Key) {}
};

} // namespace platform
} // namespace lumora::service
