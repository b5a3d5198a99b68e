#pragma once

namespace lumora::service {

class SeedContext;

// More organizations for the operators' console: different plans, segments
// and states (full, nearly full, behind on payment, quiet, suspended, new),
// with their owners, staff and a few months of clock-ins and till activity,
// two accounts without an organization, and the operator's console log.
void seedDemoPlatform(SeedContext& ctx);

} // namespace lumora::service
