#include "service/cash_advances/schema.h"

namespace lumora::service::cash_advances {

// Amounts are whole rupiah; times are milliseconds since the epoch (UTC);
// local_date is the request's day in the organization's zone (YYYY-MM-DD).
// remaining_amount is kept on the advance and changed in the same transaction
// as the ledger entry that moves it, so the two never disagree.
const char* const kSchemaSql = R"sql(
CREATE TABLE cash_advances (
    id                   TEXT PRIMARY KEY,
    organization_id      TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    employee_id          TEXT NOT NULL REFERENCES employees(id),
    local_date           TEXT NOT NULL,
    status               TEXT NOT NULL CHECK (status IN ('requested', 'approved', 'disbursed',
                             'partially_paid', 'paid', 'rejected', 'cancelled')),
    requested_amount     INTEGER NOT NULL CHECK (requested_amount >= 1),
    remaining_amount     INTEGER NOT NULL DEFAULT 0
                             CHECK (remaining_amount >= 0 AND remaining_amount <= requested_amount),
    reason               TEXT NOT NULL,
    rejection_reason     TEXT,
    cancellation_reason  TEXT,
    created_by           TEXT REFERENCES users(id) ON DELETE SET NULL,
    decided_by           TEXT REFERENCES users(id) ON DELETE SET NULL,
    decided_at           INTEGER,
    disbursed_by         TEXT REFERENCES users(id) ON DELETE SET NULL,
    disbursed_at         INTEGER,
    created_at           INTEGER NOT NULL,
    updated_at           INTEGER NOT NULL
);
CREATE INDEX cash_advances_by_organization ON cash_advances(organization_id, local_date);
CREATE INDEX cash_advances_by_employee ON cash_advances(employee_id, status);

CREATE TABLE cash_advance_ledger (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    cash_advance_id  TEXT NOT NULL REFERENCES cash_advances(id) ON DELETE CASCADE,
    type             TEXT NOT NULL CHECK (type IN ('advance_disbursement', 'manual_payment',
                         'payroll_deduction', 'adjustment', 'reversal')),
    amount           INTEGER NOT NULL CHECK (amount >= 1),
    note             TEXT,
    created_by       TEXT REFERENCES users(id) ON DELETE SET NULL,
    created_at       INTEGER NOT NULL
);
CREATE INDEX cash_advance_ledger_by_advance ON cash_advance_ledger(cash_advance_id, created_at);
-- An advance is paid out once, whatever two requests race to do.
CREATE UNIQUE INDEX cash_advance_ledger_one_disbursement
    ON cash_advance_ledger(cash_advance_id) WHERE type = 'advance_disbursement';
)sql";

} // namespace lumora::service::cash_advances
