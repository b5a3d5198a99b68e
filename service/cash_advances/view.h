#pragma once

#include "service/cash_advances/store.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace lumora::service::cash_advances {

// The wire form of an advance; with the ledger (oldest first) on the
// single-advance answer only.
nlohmann::json advanceJson(const store::Advance& advance);
nlohmann::json advanceJson(const store::Advance& advance,
                           const std::vector<store::LedgerEntry>& ledger);

nlohmann::json summaryJson(const store::Summary& summary);

} // namespace lumora::service::cash_advances
