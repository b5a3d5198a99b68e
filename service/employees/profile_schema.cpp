#include "service/employees/profile_schema.h"

namespace lumora::service::employees {

// role_id: the role an employee without a login is meant to have; once he has
// a login the membership carries it and both are kept equal. email: the
// contact address; with a login the login's address is the one shown.
// A pay scheme runs from effective_from to effective_until (both inclusive,
// null while open); the schemes of one employee never overlap. Photos belong
// to the person (the login), so the profile screen and the staff list show
// the same one; version changes with every new photo.
const char* const kProfileSchemaSql = R"sql(
ALTER TABLE employees ADD COLUMN email TEXT;
ALTER TABLE employees ADD COLUMN phone TEXT;
ALTER TABLE employees ADD COLUMN hired_on TEXT;
ALTER TABLE employees ADD COLUMN notes TEXT;
ALTER TABLE employees ADD COLUMN role_id TEXT REFERENCES roles(id);
ALTER TABLE employees ADD COLUMN meal_allowance_amount INTEGER;

CREATE TABLE compensations (
    id                     TEXT PRIMARY KEY,
    organization_id        TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    employee_id            TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
    type                   TEXT NOT NULL CHECK (type IN ('fixed', 'percentage', 'hybrid')),
    base_salary            INTEGER NOT NULL,
    company_share_percent  INTEGER NOT NULL CHECK (company_share_percent BETWEEN 0 AND 100),
    effective_from         TEXT NOT NULL,
    effective_until        TEXT,
    created_at             INTEGER NOT NULL,
    UNIQUE (employee_id, effective_from)
);
CREATE INDEX compensations_by_employee
    ON compensations(organization_id, employee_id, effective_from);

CREATE TABLE compensation_job_rates (
    id                     TEXT PRIMARY KEY,
    organization_id        TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    compensation_id        TEXT NOT NULL REFERENCES compensations(id) ON DELETE CASCADE,
    position               INTEGER NOT NULL,
    name                   TEXT NOT NULL,
    company_share_percent  INTEGER NOT NULL CHECK (company_share_percent BETWEEN 0 AND 100)
);
CREATE INDEX compensation_job_rates_by_scheme
    ON compensation_job_rates(organization_id, compensation_id, position);

CREATE TABLE user_avatars (
    user_id       TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
    content_type  TEXT NOT NULL,
    bytes         BLOB NOT NULL,
    version       TEXT NOT NULL,
    updated_at    INTEGER NOT NULL
);
)sql";

} // namespace lumora::service::employees
