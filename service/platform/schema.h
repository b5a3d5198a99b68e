#pragma once

namespace lumora::service::platform {

// The operators' view of an organization (plan, segment, subscription,
// limits, suspension) and the console's own log of operator actions.
extern const char* const kSchemaSql;
// Operators' notes on organizations.
extern const char* const kNotesSql;

} // namespace lumora::service::platform
