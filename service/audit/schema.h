/*
 * Declares the SQL text that creates the audit history table.
 */
#pragma once

namespace lumora::service::audit {

extern const char* const kSchemaSql;

} // namespace lumora::service::audit
