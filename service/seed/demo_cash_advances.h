#pragma once

namespace lumora::service {

class SeedContext;

// Advances of Bengkel Maju in every status, with ledgers that match their
// balances, dated in the weeks before the day of seeding.
void seedDemoCashAdvances(SeedContext& ctx);

} // namespace lumora::service
