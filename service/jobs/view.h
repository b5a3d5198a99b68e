#pragma once

#include "service/jobs/store.h"

#include <nlohmann/json.hpp>

namespace lumora::service::jobs {

// The wire form of a job with its assignments; updatedAt is also the version
// a change sends back.
nlohmann::json jobJson(const store::Job& job);

} // namespace lumora::service::jobs
