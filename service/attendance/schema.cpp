#include "service/attendance/schema.h"

namespace lumora::service::attendance {

// Times are milliseconds since the epoch (UTC); local_date is the working day
// in the branch's zone. Flags are JSON arrays of codes. One record per
// employee and day: a second clock-in on that day is refused, never stored.
// A rule's windows are a JSON array of {start, end, status, score,
// mealEligible}; working_days a JSON array of 0 (Sunday) .. 6.
const char* const kSchemaSql = R"sql(
ALTER TABLE organizations ADD COLUMN branch_limit INTEGER NOT NULL DEFAULT 3;
ALTER TABLE branches ADD COLUMN code TEXT;
ALTER TABLE branches ADD COLUMN address TEXT;
ALTER TABLE branches ADD COLUMN phone TEXT;
ALTER TABLE branches ADD COLUMN latitude REAL;
ALTER TABLE branches ADD COLUMN longitude REAL;
ALTER TABLE branches ADD COLUMN geofence_radius_m INTEGER NOT NULL DEFAULT 100;
ALTER TABLE branches ADD COLUMN max_gps_accuracy_m INTEGER NOT NULL DEFAULT 50;

CREATE TABLE attendance_rules (
    branch_id              TEXT PRIMARY KEY REFERENCES branches(id) ON DELETE CASCADE,
    organization_id        TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    working_days           TEXT NOT NULL,
    windows                TEXT NOT NULL,
    meal_allowance_amount  INTEGER NOT NULL DEFAULT 0,
    selfie_required        INTEGER NOT NULL DEFAULT 1,
    work_end_time          TEXT,
    clock_out_required     INTEGER NOT NULL DEFAULT 1,
    updated_at             INTEGER NOT NULL
);

CREATE TABLE attendance_records (
    id                      TEXT PRIMARY KEY,
    organization_id         TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    employee_id             TEXT NOT NULL REFERENCES employees(id),
    branch_id               TEXT NOT NULL REFERENCES branches(id),
    local_date              TEXT NOT NULL,
    status                  TEXT NOT NULL,
    score                   INTEGER NOT NULL DEFAULT 0,
    meal_eligible           INTEGER NOT NULL DEFAULT 0,
    meal_allowance_amount   INTEGER NOT NULL DEFAULT 0,
    clock_in_at             INTEGER,
    clock_in_device_at      INTEGER,
    clock_in_latitude       REAL NOT NULL DEFAULT 0,
    clock_in_longitude      REAL NOT NULL DEFAULT 0,
    clock_in_accuracy_m     REAL NOT NULL DEFAULT 0,
    clock_in_distance_m     REAL,
    clock_in_geofence_ok    INTEGER NOT NULL DEFAULT 0,
    clock_in_accuracy_ok    INTEGER NOT NULL DEFAULT 0,
    clock_in_flags          TEXT NOT NULL DEFAULT '["NORMAL"]',
    clock_in_has_selfie     INTEGER NOT NULL DEFAULT 0,
    clock_out_at            INTEGER,
    clock_out_device_at     INTEGER,
    clock_out_latitude      REAL,
    clock_out_longitude     REAL,
    clock_out_accuracy_m    REAL,
    clock_out_distance_m    REAL,
    clock_out_geofence_ok   INTEGER,
    clock_out_accuracy_ok   INTEGER,
    clock_out_flags         TEXT NOT NULL DEFAULT '[]',
    clock_out_has_selfie    INTEGER NOT NULL DEFAULT 0,
    needs_review            INTEGER NOT NULL DEFAULT 0,
    created_at              INTEGER NOT NULL,
    updated_at              INTEGER NOT NULL,
    UNIQUE (employee_id, local_date)
);
-- Lists walk days newest first without sorting; counts read the covering index.
CREATE INDEX attendance_records_by_day
    ON attendance_records(organization_id, local_date, clock_in_at);
CREATE INDEX attendance_records_day_counts
    ON attendance_records(organization_id, local_date, status, needs_review);
CREATE INDEX attendance_records_by_employee
    ON attendance_records(organization_id, employee_id, local_date);
CREATE INDEX attendance_records_needing_review
    ON attendance_records(organization_id, needs_review, local_date);
CREATE INDEX attendance_records_open
    ON attendance_records(organization_id, employee_id) WHERE clock_out_at IS NULL;

CREATE TABLE attendance_selfies (
    record_id        TEXT NOT NULL REFERENCES attendance_records(id) ON DELETE CASCADE,
    kind             TEXT NOT NULL CHECK (kind IN ('clock_in', 'clock_out')),
    organization_id  TEXT NOT NULL,
    employee_id      TEXT NOT NULL,
    checksum         TEXT NOT NULL,
    bytes            BLOB NOT NULL,
    created_at       INTEGER NOT NULL,
    PRIMARY KEY (record_id, kind)
);
CREATE INDEX attendance_selfies_by_checksum ON attendance_selfies(employee_id, checksum);

CREATE TABLE attendance_adjustments (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL,
    record_id        TEXT NOT NULL REFERENCES attendance_records(id) ON DELETE CASCADE,
    actor_user_id    TEXT NOT NULL,
    reason           TEXT NOT NULL,
    previous         TEXT NOT NULL,
    next             TEXT NOT NULL,
    created_at       INTEGER NOT NULL
);
CREATE INDEX attendance_adjustments_by_record ON attendance_adjustments(record_id, created_at);

CREATE TABLE attendance_clock_requests (
    employee_id      TEXT NOT NULL,
    idempotency_key  TEXT NOT NULL,
    organization_id  TEXT NOT NULL,
    action           TEXT NOT NULL,
    record_id        TEXT NOT NULL,
    status           INTEGER NOT NULL,
    answer           TEXT NOT NULL,
    created_at       INTEGER NOT NULL,
    PRIMARY KEY (employee_id, idempotency_key)
);
)sql";

// Lists come newest day first, then latest clock-in: each filter the screens
// use (needing review, one employee) gets an index in that order, so a page
// of 200 reads 200 rows instead of sorting every match.
//
// attendance_versions moves on with every change that can alter a record
// list of the organization (records, an employee's name, a branch's name or
// zone); triggers keep it, so no writer can forget it. Answers kept in memory
// are valid only for the version they were made at.
const char* const kListsSql = R"sql(
DROP INDEX attendance_records_needing_review;
CREATE INDEX attendance_records_needing_review
    ON attendance_records(organization_id, needs_review, local_date, clock_in_at);
DROP INDEX attendance_records_by_employee;
CREATE INDEX attendance_records_by_employee
    ON attendance_records(organization_id, employee_id, local_date, clock_in_at);

CREATE TABLE attendance_versions (
    organization_id  TEXT PRIMARY KEY,
    version          INTEGER NOT NULL
);
CREATE TRIGGER attendance_versions_on_insert AFTER INSERT ON attendance_records
BEGIN
    INSERT INTO attendance_versions VALUES (NEW.organization_id, 1)
        ON CONFLICT (organization_id) DO UPDATE SET version = version + 1;
END;
CREATE TRIGGER attendance_versions_on_update AFTER UPDATE ON attendance_records
BEGIN
    INSERT INTO attendance_versions VALUES (NEW.organization_id, 1)
        ON CONFLICT (organization_id) DO UPDATE SET version = version + 1;
END;
CREATE TRIGGER attendance_versions_on_delete AFTER DELETE ON attendance_records
BEGIN
    INSERT INTO attendance_versions VALUES (OLD.organization_id, 1)
        ON CONFLICT (organization_id) DO UPDATE SET version = version + 1;
END;
CREATE TRIGGER attendance_versions_on_employee AFTER UPDATE OF display_name ON employees
BEGIN
    INSERT INTO attendance_versions VALUES (NEW.organization_id, 1)
        ON CONFLICT (organization_id) DO UPDATE SET version = version + 1;
END;
CREATE TRIGGER attendance_versions_on_branch AFTER UPDATE OF name, timezone ON branches
BEGIN
    INSERT INTO attendance_versions VALUES (NEW.organization_id, 1)
        ON CONFLICT (organization_id) DO UPDATE SET version = version + 1;
END;
)sql";

} // namespace lumora::service::attendance
