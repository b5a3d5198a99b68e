#pragma once

namespace lumora::service {

class SeedContext;

// Full staff records for the demo workshop: contact data, pay schemes of every
// type with job rates and one change of pay, photos, and a helper without a
// login.
void seedDemoEmployees(SeedContext& ctx);

} // namespace lumora::service
