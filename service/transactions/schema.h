#pragma once

namespace lumora::service::transactions {

extern const char* const kSchemaSql;

} // namespace lumora::service::transactions
