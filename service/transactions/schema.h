/*
 * Declares two SQL texts: the schema and the summary index statement.
 */
#pragma once

namespace lumora::service::transactions {

extern const char* const kSchemaSql;
extern const char* const kSummaryIndexSql;

} // namespace lumora::service::transactions
