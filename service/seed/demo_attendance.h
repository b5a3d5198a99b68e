#pragma once

namespace lumora::service {

class SeedContext;

// Pins and attendance rules for both branches, and four weeks of attendance
// for every employee who must attend: mostly on time, some late, several
// records waiting for review with different flags, one generated absence, one
// day left without clock-out, and a selfie for every clock event.
void seedDemoAttendance(SeedContext& ctx);

} // namespace lumora::service
