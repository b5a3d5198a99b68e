#pragma once

namespace lumora::service {

class SeedContext;

// Pay of Bengkel Maju: the attendance-bonus rule, last month paid (its kasbon
// deductions booked on the demo advances) and this month open with a few
// adjustments made by hand.
void seedDemoPayroll(SeedContext& ctx);

} // namespace lumora::service
