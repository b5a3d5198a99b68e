#pragma once

namespace lumora::service {

class SeedContext;

// Bengkel Maju with its two branches, the demo logins, their memberships and
// employee records, and the platform operator.
void seedDemoOrganization(SeedContext& ctx);

} // namespace lumora::service
