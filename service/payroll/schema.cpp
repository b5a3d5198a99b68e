#include "service/payroll/schema.h"

namespace lumora::service::payroll {

// Amounts are whole rupiah; times are milliseconds since the epoch (UTC);
// days are YYYY-MM-DD in the organization's zone.
// One period per organization and month, cancelled ones included: a
// cancelled month stays cancelled and no second period replaces it.
// Lines are stored only once a period is frozen (locked or paid): each holds
// the whole line as sent, deductions with their ledger entries included, so
// later changes to attendance, jobs or schemes never move a settled month.
// Open periods have no stored lines; they are computed when read.
// Adjustments made by hand: a day's wage (per employee and day, whichever
// period the day falls in), the month's attendance bonus and transaction
// bonus (per period and employee), and each employee's standing bonus amount
// (0: takes no attendance bonus).
const char* const kSchemaSql = R"sql(
CREATE TABLE payroll_periods (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    year             INTEGER NOT NULL,
    month            INTEGER NOT NULL CHECK (month BETWEEN 1 AND 12),
    status           TEXT NOT NULL CHECK (status IN ('draft', 'calculated', 'approved', 'locked',
                         'unlocking', 'paid', 'cancelled')),
    paid_at          INTEGER,
    paid_by          TEXT REFERENCES users(id) ON DELETE SET NULL,
    cancelled_at     INTEGER,
    cancelled_by     TEXT REFERENCES users(id) ON DELETE SET NULL,
    created_at       INTEGER NOT NULL,
    updated_at       INTEGER NOT NULL,
    UNIQUE (organization_id, year, month)
);

CREATE TABLE payroll_lines (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    period_id        TEXT NOT NULL REFERENCES payroll_periods(id) ON DELETE CASCADE,
    employee_id      TEXT NOT NULL REFERENCES employees(id),
    display_name     TEXT NOT NULL,
    line             TEXT NOT NULL,
    net              INTEGER NOT NULL CHECK (net >= 0),
    created_at       INTEGER NOT NULL,
    UNIQUE (period_id, employee_id)
);
CREATE INDEX payroll_lines_by_employee ON payroll_lines(organization_id, employee_id);

CREATE TABLE payroll_bonus_rules (
    organization_id   TEXT PRIMARY KEY REFERENCES organizations(id) ON DELETE CASCADE,
    enabled           INTEGER NOT NULL,
    amount            INTEGER NOT NULL CHECK (amount >= 0),
    min_present_days  INTEGER NOT NULL CHECK (min_present_days BETWEEN 0 AND 31),
    absent_limit      INTEGER NOT NULL CHECK (absent_limit BETWEEN 1 AND 31),
    present_statuses  TEXT NOT NULL,
    absent_statuses   TEXT NOT NULL,
    updated_at        INTEGER NOT NULL
);

CREATE TABLE payroll_employee_bonuses (
    employee_id      TEXT PRIMARY KEY REFERENCES employees(id) ON DELETE CASCADE,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    amount           INTEGER NOT NULL CHECK (amount >= 0),
    updated_at       INTEGER NOT NULL
);

CREATE TABLE payroll_day_wages (
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    employee_id      TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
    local_date       TEXT NOT NULL,
    amount           INTEGER NOT NULL CHECK (amount >= 0),
    note             TEXT,
    updated_by       TEXT REFERENCES users(id) ON DELETE SET NULL,
    updated_at       INTEGER NOT NULL,
    PRIMARY KEY (employee_id, local_date)
);
CREATE INDEX payroll_day_wages_by_day ON payroll_day_wages(organization_id, local_date);

CREATE TABLE payroll_month_bonuses (
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    period_id        TEXT NOT NULL REFERENCES payroll_periods(id) ON DELETE CASCADE,
    employee_id      TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
    kind             TEXT NOT NULL CHECK (kind IN ('attendance', 'transaction')),
    amount           INTEGER NOT NULL CHECK (amount >= 0),
    note             TEXT,
    updated_by       TEXT REFERENCES users(id) ON DELETE SET NULL,
    updated_at       INTEGER NOT NULL,
    PRIMARY KEY (period_id, employee_id, kind)
);
)sql";

} // namespace lumora::service::payroll
