#pragma once

namespace lumora::shell {
class FeatureRegistry;
}

namespace lumora::jobs {

// What jobs add to the shell: the "Pekerjaan" navigation and quick-create
// entries, the route prefetches, the job address and the settings' cache
// options.
void registerJobs(shell::FeatureRegistry& registry);

} // namespace lumora::jobs
