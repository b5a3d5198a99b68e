#pragma once

#include "service/http/gates.h"
#include "service/jobs/rules.h"
#include "service/jobs/store.h"

#include <cstdint>
#include <optional>
#include <string>

// The inbox messages jobs send, written inside the change's transaction.
namespace lumora::service::jobs {

std::string jobLink(const std::string& jobId);

// A job recorded: its assignees hear of it unless they recorded it
// themselves, and while it waits for a cashier, those who accept jobs do.
void tellOfNewJob(Connection& db, const Member& actor, const store::Job& job, std::int64_t now);

// Accepted, rejected or cancelled: the assignees hear of it, except the one
// who made the decision.
void tellOfDecision(Connection& db, const Member& actor, Action action, const store::Job& job,
                    const std::optional<std::string>& reason, std::int64_t now);

} // namespace lumora::service::jobs
