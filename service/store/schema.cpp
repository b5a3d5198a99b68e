#include "service/store/migrations.h"

#include "service/assistant/schema.h"
#include "service/attendance/schema.h"
#include "service/audit/schema.h"
#include "service/cash_advances/schema.h"
#include "service/employees/profile_schema.h"
#include "service/employees/schema.h"
#include "service/jobs/schema.h"
#include "service/notifications/schema.h"
#include "service/payroll/schema.h"
#include "service/platform/announcement_schema.h"
#include "service/platform/schema.h"
#include "service/transactions/schema.h"

namespace lumora::service {

namespace {

// Accounts, organizations with their roles, branches and employee records,
// and sessions. Times are milliseconds since the epoch (UTC).
const char* const kFoundation = R"sql(
CREATE TABLE organizations (
    id          TEXT PRIMARY KEY,
    name        TEXT NOT NULL,
    timezone    TEXT NOT NULL,
    created_at  INTEGER NOT NULL
);

CREATE TABLE users (
    id                      TEXT PRIMARY KEY,
    email                   TEXT NOT NULL UNIQUE COLLATE NOCASE,
    name                    TEXT NOT NULL,
    display_name            TEXT NOT NULL DEFAULT '',
    password_hash           TEXT NOT NULL,
    platform_owner          INTEGER NOT NULL DEFAULT 0,
    active_organization_id  TEXT REFERENCES organizations(id) ON DELETE SET NULL,
    created_at              INTEGER NOT NULL,
    last_seen_at            INTEGER
);

CREATE TABLE roles (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    slug             TEXT NOT NULL,
    name             TEXT NOT NULL,
    is_system        INTEGER NOT NULL DEFAULT 0,
    assignable       INTEGER NOT NULL DEFAULT 1,
    position         INTEGER NOT NULL DEFAULT 0,
    created_at       INTEGER NOT NULL,
    UNIQUE (organization_id, slug)
);

CREATE TABLE role_permissions (
    role_id     TEXT NOT NULL REFERENCES roles(id) ON DELETE CASCADE,
    permission  TEXT NOT NULL,
    PRIMARY KEY (role_id, permission)
) WITHOUT ROWID;

CREATE TABLE role_modules (
    role_id  TEXT NOT NULL REFERENCES roles(id) ON DELETE CASCADE,
    module   TEXT NOT NULL,
    PRIMARY KEY (role_id, module)
) WITHOUT ROWID;

CREATE TABLE memberships (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    user_id          TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    role_id          TEXT NOT NULL REFERENCES roles(id),
    status           TEXT NOT NULL DEFAULT 'active' CHECK (status IN ('active', 'disabled')),
    created_at       INTEGER NOT NULL,
    UNIQUE (organization_id, user_id)
);
CREATE INDEX memberships_by_user ON memberships(user_id);

CREATE TABLE branches (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    name             TEXT NOT NULL,
    timezone         TEXT NOT NULL,
    is_active        INTEGER NOT NULL DEFAULT 1,
    created_at       INTEGER NOT NULL
);
CREATE INDEX branches_by_organization ON branches(organization_id);

CREATE TABLE employees (
    id                   TEXT PRIMARY KEY,
    organization_id      TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    user_id              TEXT REFERENCES users(id) ON DELETE SET NULL,
    branch_id            TEXT REFERENCES branches(id),
    display_name         TEXT NOT NULL,
    status               TEXT NOT NULL DEFAULT 'active' CHECK (status IN ('active', 'disabled')),
    attendance_required  INTEGER NOT NULL DEFAULT 1,
    created_at           INTEGER NOT NULL,
    UNIQUE (organization_id, user_id)
);
CREATE INDEX employees_by_organization ON employees(organization_id);

CREATE TABLE sessions (
    id              TEXT PRIMARY KEY,
    user_id         TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    token_hash      TEXT NOT NULL UNIQUE,
    user_agent      TEXT,
    ip_address      TEXT,
    created_at      INTEGER NOT NULL,
    last_active_at  INTEGER NOT NULL,
    expires_at      INTEGER NOT NULL,
    revoked_at      INTEGER
);
CREATE INDEX sessions_by_user ON sessions(user_id);

CREATE TABLE password_resets (
    id          TEXT PRIMARY KEY,
    user_id     TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    token_hash  TEXT NOT NULL UNIQUE,
    created_at  INTEGER NOT NULL,
    expires_at  INTEGER NOT NULL,
    used_at     INTEGER
);

CREATE TABLE seed_steps (
    name        TEXT PRIMARY KEY,
    applied_at  INTEGER NOT NULL
);
)sql";

} // namespace

const std::vector<Migration>& schemaMigrations()
{
    // Append only: a new area adds {next version, "area", its SQL} at the end.
    static const std::vector<Migration> steps = {
        {1, "foundation", kFoundation},
        {2, "employees", employees::kSchemaSql},
        {3, "cash_advances", cash_advances::kSchemaSql},
        {4, "attendance", attendance::kSchemaSql},
        {5, "attendance_lists", attendance::kListsSql},
        {6, "transactions", transactions::kSchemaSql},
        {7, "transactions_summary", transactions::kSummaryIndexSql},
        {8, "employee_profiles", employees::kProfileSchemaSql},
        {9, "platform", platform::kSchemaSql},
        {10, "jobs", jobs::kSchemaSql},
        {11, "audit", audit::kSchemaSql},
        {12, "notifications", notifications::kSchemaSql},
        {13, "assistant", assistant::kSchemaSql},
        {14, "payroll", payroll::kSchemaSql},
        {15, "platform_notes", platform::kNotesSql},
        {16, "platform_announcements", platform::kAnnouncementsSql},
    };
    return steps;
}

} // namespace lumora::service
