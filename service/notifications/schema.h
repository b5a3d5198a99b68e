/*
 * Declares the SQL text that creates the notifications table and indexes.
 */
#pragma once

namespace lumora::service::notifications {

extern const char* const kSchemaSql;

} // namespace lumora::service::notifications
