#pragma once

namespace lumora::service::attendance {

// Branch pins and limits, attendance rules, records, selfies, corrections and
// the answers kept for idempotent clock events.
extern const char* const kSchemaSql;
// Indexes that serve each list in the order it is sent, and the version that
// tells when an organization's lists may have changed.
extern const char* const kListsSql;

} // namespace lumora::service::attendance
