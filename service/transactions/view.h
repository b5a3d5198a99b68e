#pragma once

#include "service/transactions/store.h"

#include <nlohmann/json.hpp>

// The wire form of till transactions.
namespace lumora::service::transactions {

nlohmann::json transactionJson(const store::Transaction& transaction);
nlohmann::json summaryJson(const Summary& summary);

} // namespace lumora::service::transactions
