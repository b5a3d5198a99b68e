#include "service/transactions/schema.h"

namespace lumora::service::transactions {

// Amounts are whole rupiah; times are milliseconds since the epoch (UTC);
// local_date is the business day in the organization's zone (YYYY-MM-DD).
// The receipt number is the day's sequence written out; the unique index on
// (organization, day, sequence) is what keeps two racing recordings from
// sharing one, and it also serves the period lists and summaries.
const char* const kSchemaSql = R"sql(
CREATE TABLE transactions (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    branch_id        TEXT REFERENCES branches(id),
    employee_id      TEXT NOT NULL REFERENCES employees(id),
    local_date       TEXT NOT NULL,
    sequence         INTEGER NOT NULL CHECK (sequence >= 1),
    number           TEXT NOT NULL,
    status           TEXT NOT NULL DEFAULT 'posted' CHECK (status IN ('posted', 'voided')),
    payment_type     TEXT NOT NULL CHECK (payment_type IN ('cash', 'non_cash', 'deposit')),
    amount           INTEGER NOT NULL CHECK (amount >= 1),
    note             TEXT,
    void_reason      TEXT,
    voided_by        TEXT REFERENCES users(id) ON DELETE SET NULL,
    voided_at        INTEGER,
    created_by       TEXT REFERENCES users(id) ON DELETE SET NULL,
    created_at       INTEGER NOT NULL,
    updated_by       TEXT REFERENCES users(id) ON DELETE SET NULL,
    updated_at       INTEGER NOT NULL,
    UNIQUE (organization_id, local_date, sequence)
);
CREATE INDEX transactions_by_employee ON transactions(employee_id);
)sql";

// The period summary reads status, payment type and amount of every
// transaction in the range; with them in the index it never visits the rows.
const char* const kSummaryIndexSql = R"sql(
CREATE INDEX transactions_summary
    ON transactions(organization_id, local_date, status, payment_type, amount);
)sql";

} // namespace lumora::service::transactions
