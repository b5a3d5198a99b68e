#include "service/employees/schema.h"

namespace lumora::service::employees {

// counts_as_staff: only 0 takes a person (a family helper, the owner) out of
// team lists, staff counts and employee pickers; employee_code: an optional
// staff number searched like the name.
const char* const kSchemaSql = R"sql(
ALTER TABLE employees ADD COLUMN employee_code TEXT;
ALTER TABLE employees ADD COLUMN counts_as_staff INTEGER NOT NULL DEFAULT 1;
)sql";

} // namespace lumora::service::employees
