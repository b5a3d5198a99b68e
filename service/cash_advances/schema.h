#pragma once

namespace lumora::service::cash_advances {

// The tables of cash advances and their ledger: one schema step.
extern const char* const kSchemaSql;

} // namespace lumora::service::cash_advances
