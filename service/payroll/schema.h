/*
 * Declares the payroll schema's SQL text as one shared constant string.
 */
#pragma once

namespace lumora::service::payroll {

extern const char* const kSchemaSql;

} // namespace lumora::service::payroll
