#include "service/audit/schema.h"

namespace lumora::service::audit {

// The actor is kept as text without a foreign key: the history must outlive a
// deleted login, and the name he had at the time is stored beside it. Snapshots
// are JSON text (NULL when absent). Entries are never changed once written;
// they go only with their organization.
const char* const kSchemaSql = R"sql(
CREATE TABLE audit_logs (
    id                  TEXT PRIMARY KEY,
    organization_id     TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    actor_user_id       TEXT NOT NULL,
    actor_display_name  TEXT,
    action              TEXT NOT NULL,
    entity_type         TEXT NOT NULL,
    entity_id           TEXT NOT NULL,
    reason              TEXT,
    before_json         TEXT,
    after_json          TEXT,
    metadata_json       TEXT,
    local_date          TEXT NOT NULL,
    created_at          INTEGER NOT NULL
);
CREATE INDEX audit_logs_by_day ON audit_logs(organization_id, local_date, created_at);
CREATE INDEX audit_logs_by_entity ON audit_logs(organization_id, entity_type, entity_id);

CREATE TRIGGER audit_logs_read_only BEFORE UPDATE ON audit_logs
BEGIN
    SELECT RAISE(ABORT, 'audit entries are never changed');
END;
)sql";

} // namespace lumora::service::audit
