#pragma once

namespace lumora::service::attendance {

// Branch pins and limits, attendance rules, records, selfies, corrections and
// the answers kept for idempotent clock events.
extern const char* const kSchemaSql;

} // namespace lumora::service::attendance
