#include "service/platform/schema.h"

namespace lumora::service::platform {

// Times are milliseconds since the epoch (UTC). The console log keeps the
// operator's name and e-mail and the target's name as they were, so an entry
// still reads right after the operator or the target is gone; metadata is a
// JSON object of counts, keys and short texts, never money or positions.
const char* const kSchemaSql = R"sql(
ALTER TABLE organizations ADD COLUMN plan TEXT NOT NULL DEFAULT 'free';
ALTER TABLE organizations ADD COLUMN segment TEXT NOT NULL DEFAULT 'customer';
ALTER TABLE organizations ADD COLUMN subscription_status TEXT NOT NULL DEFAULT 'trial';
ALTER TABLE organizations ADD COLUMN employee_limit INTEGER NOT NULL DEFAULT 10;
ALTER TABLE organizations ADD COLUMN is_active INTEGER NOT NULL DEFAULT 1;
ALTER TABLE organizations ADD COLUMN suspended_at INTEGER;
ALTER TABLE organizations ADD COLUMN suspended_reason TEXT;
ALTER TABLE organizations ADD COLUMN locale TEXT NOT NULL DEFAULT 'id-ID';
ALTER TABLE organizations ADD COLUMN updated_at INTEGER;
UPDATE organizations SET updated_at = created_at;

CREATE TABLE platform_audit_logs (
    id             TEXT PRIMARY KEY,
    actor_user_id  TEXT REFERENCES users(id) ON DELETE SET NULL,
    actor_name     TEXT NOT NULL,
    actor_email    TEXT,
    action         TEXT NOT NULL,
    target_type    TEXT NOT NULL,
    target_id      TEXT,
    target_label   TEXT,
    metadata       TEXT,
    created_at     INTEGER NOT NULL
);
CREATE INDEX platform_audit_logs_by_time ON platform_audit_logs(created_at, id);
CREATE INDEX platform_audit_logs_by_target
    ON platform_audit_logs(target_type, target_id, created_at);
)sql";

// A note keeps its author's name as it was; the organization's deletion
// takes its notes along.
const char* const kNotesSql = R"sql(
CREATE TABLE platform_org_notes (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    author_user_id   TEXT REFERENCES users(id) ON DELETE SET NULL,
    author_name      TEXT NOT NULL,
    body             TEXT NOT NULL,
    pinned           INTEGER NOT NULL DEFAULT 0,
    created_at       INTEGER NOT NULL
);
CREATE INDEX platform_org_notes_by_organization ON platform_org_notes(organization_id, created_at);
)sql";

} // namespace lumora::service::platform
