#include "service/notifications/schema.h"

namespace lumora::service::notifications {

// One row per recipient: reading is per person, and a member who leaves takes
// his inbox with him. read_at is NULL while unread.
const char* const kSchemaSql = R"sql(
CREATE TABLE notifications (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    user_id          TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    title            TEXT NOT NULL,
    body             TEXT NOT NULL,
    link             TEXT NOT NULL DEFAULT '',
    created_at       INTEGER NOT NULL,
    read_at          INTEGER
);
CREATE INDEX notifications_inbox ON notifications(organization_id, user_id, created_at);
CREATE INDEX notifications_unread ON notifications(organization_id, user_id, read_at);
)sql";

} // namespace lumora::service::notifications
