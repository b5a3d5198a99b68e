#pragma once

namespace lumora::service::employees {

// The full employee record, pay schemes with their job rates, and profile
// photos: one schema step after the staff-picker fields.
extern const char* const kProfileSchemaSql;

} // namespace lumora::service::employees
