#include "service/jobs/schema.h"

namespace lumora::service::jobs {

// Amounts are whole rupiah; times are milliseconds since the epoch (UTC);
// local_date is the working day in the organization's zone (YYYY-MM-DD).
// The amounts of a job and of its assignments change together in one
// transaction: per job the assignments' allocated amounts add up to
// gross_labor_amount and their employee shares to employee_share_amount, and
// company_share_amount is what remains of the labour charge.
// An assignment keeps the scheme figures it was computed with
// (compensation_type, company_share_percent, the job rate's id and name), so a
// later change of the employee's scheme never moves a recorded job, and a new
// labour charge is divided with the same figures.
// recorded_for_self: the job was recorded by its only assignee for himself.
const char* const kSchemaSql = R"sql(
CREATE TABLE jobs (
    id                    TEXT PRIMARY KEY,
    organization_id       TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    branch_id             TEXT REFERENCES branches(id),
    local_date            TEXT NOT NULL,
    status                TEXT NOT NULL CHECK (status IN ('draft', 'in_progress', 'accepted',
                              'completed', 'cancelled', 'rejected')),
    description           TEXT NOT NULL,
    gross_labor_amount    INTEGER NOT NULL CHECK (gross_labor_amount >= 0),
    employee_share_amount INTEGER NOT NULL DEFAULT 0 CHECK (employee_share_amount >= 0),
    company_share_amount  INTEGER NOT NULL DEFAULT 0 CHECK (company_share_amount >= 0),
    receipt_number        TEXT,
    receipt_date          TEXT,
    cancellation_reason   TEXT,
    rejection_reason      TEXT,
    recorded_for_self     INTEGER NOT NULL DEFAULT 0,
    created_by            TEXT REFERENCES users(id) ON DELETE SET NULL,
    decided_by            TEXT REFERENCES users(id) ON DELETE SET NULL,
    decided_at            INTEGER,
    completed_by          TEXT REFERENCES users(id) ON DELETE SET NULL,
    completed_at          INTEGER,
    cancelled_by          TEXT REFERENCES users(id) ON DELETE SET NULL,
    cancelled_at          INTEGER,
    created_at            INTEGER NOT NULL,
    updated_at            INTEGER NOT NULL
);
CREATE INDEX jobs_by_day ON jobs(organization_id, local_date, created_at);
CREATE INDEX jobs_by_status ON jobs(organization_id, status, local_date);

CREATE TABLE job_assignments (
    id                     TEXT PRIMARY KEY,
    organization_id        TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    job_id                 TEXT NOT NULL REFERENCES jobs(id) ON DELETE CASCADE,
    employee_id            TEXT NOT NULL REFERENCES employees(id),
    position               INTEGER NOT NULL,
    allocation_percent     INTEGER NOT NULL CHECK (allocation_percent BETWEEN 1 AND 100),
    allocated_amount       INTEGER NOT NULL CHECK (allocated_amount >= 0),
    employee_share_amount  INTEGER NOT NULL CHECK (employee_share_amount >= 0
                               AND employee_share_amount <= allocated_amount),
    compensation_type      TEXT NOT NULL,
    company_share_percent  INTEGER NOT NULL CHECK (company_share_percent BETWEEN 0 AND 100),
    share_rate_id          TEXT,
    share_rate_name        TEXT,
    UNIQUE (job_id, employee_id)
);
CREATE INDEX job_assignments_by_job ON job_assignments(organization_id, job_id, position);
CREATE INDEX job_assignments_by_employee ON job_assignments(organization_id, employee_id, job_id);

CREATE TABLE job_receipts (
    job_id           TEXT PRIMARY KEY REFERENCES jobs(id) ON DELETE CASCADE,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    content_type     TEXT NOT NULL,
    bytes            BLOB NOT NULL,
    uploaded_by      TEXT REFERENCES users(id) ON DELETE SET NULL,
    updated_at       INTEGER NOT NULL
);

CREATE TABLE job_settings (
    organization_id  TEXT PRIMARY KEY REFERENCES organizations(id) ON DELETE CASCADE,
    auto_accept_own  INTEGER NOT NULL DEFAULT 0,
    updated_at       INTEGER NOT NULL
);
)sql";

} // namespace lumora::service::jobs
