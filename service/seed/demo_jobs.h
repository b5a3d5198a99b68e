#pragma once

namespace lumora::service {

class SeedContext;

// Jobs of the demo workshop over this month and the last: every status, some
// split among two or three people, some with a receipt photo.
void seedDemoJobs(SeedContext& ctx);

} // namespace lumora::service
