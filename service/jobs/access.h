#pragma once

#include "service/http/gates.h"
#include "service/jobs/rules.h"
#include "service/jobs/store.h"

#include <string>

// The caller's standing towards jobs, shared by the jobs routes.
namespace lumora::service::jobs {

inline constexpr const char* kJobNotFound = "Pekerjaan tidak ditemukan.";

Actor actorOf(const Member& member);
store::Visibility visibilityOf(const Member& member);
JobFacts factsOf(const store::Job& job);

// The job if the caller may see it; another organization's job, or someone
// else's outside the caller's view, is as unknown as a missing one (404).
store::Job visibleJob(Connection& db, const Member& member, const std::string& id);

// 403 or 409 for a refused decision; nothing when allowed.
void enforce(const Decision& decision);

} // namespace lumora::service::jobs
