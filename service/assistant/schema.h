#pragma once

namespace lumora::service::assistant {

// Access tokens of outside AI assistants: one organization each, kept only as
// a digest.
extern const char* const kSchemaSql;

} // namespace lumora::service::assistant
