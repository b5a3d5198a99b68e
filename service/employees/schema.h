#pragma once

namespace lumora::service::employees {

// The employee fields staff pickers need beyond the foundation's record: one
// schema step.
extern const char* const kSchemaSql;

} // namespace lumora::service::employees
