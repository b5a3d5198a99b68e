#pragma once

#include "service/branches/branches.h"

#include <nlohmann/json.hpp>

namespace lumora::service::branches {

// The wire form of a branch; `rule` only when the branch has one.
nlohmann::json branchJson(const Branch& branch);

} // namespace lumora::service::branches
