#pragma once

namespace lumora::service {

class SeedContext;

// A month of till activity in both branches of the demo workshop, up to the
// moment of seeding, with a few voided receipts.
void seedDemoTransactions(SeedContext& ctx);

} // namespace lumora::service
