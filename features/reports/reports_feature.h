#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::reports {

// What the reports and the home screen add to the shell: the "/laporan"
// prefetch of the kind the screen opens with, for the current month, and the
// home screen's first reads, by the viewer's role.
void registerReports(shell::FeatureRegistry& registry);

} // namespace lumora::reports
