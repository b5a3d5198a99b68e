#include "service/platform/announcement_schema.h"

namespace lumora::service::platform {

// recipients is fixed at sending; how many read it is counted from the inbox
// rows still there. A message that leaves an inbox (its organization or
// member removed) takes its delivery row with it, and withdrawing removes
// the messages through these rows.
const char* const kAnnouncementsSql = R"sql(
CREATE TABLE platform_announcements (
    id               TEXT PRIMARY KEY,
    title            TEXT NOT NULL,
    body             TEXT NOT NULL,
    audience         TEXT NOT NULL CHECK (audience IN ('all', 'owners')),
    organization_ids TEXT,
    recipients       INTEGER NOT NULL,
    created_by       TEXT REFERENCES users(id) ON DELETE SET NULL,
    created_by_name  TEXT NOT NULL,
    created_at       INTEGER NOT NULL
);
CREATE INDEX platform_announcements_newest ON platform_announcements(created_at);
CREATE TABLE platform_announcement_deliveries (
    announcement_id  TEXT NOT NULL REFERENCES platform_announcements(id) ON DELETE CASCADE,
    notification_id  TEXT NOT NULL REFERENCES notifications(id) ON DELETE CASCADE,
    PRIMARY KEY (announcement_id, notification_id)
);
CREATE INDEX platform_announcement_deliveries_by_message
    ON platform_announcement_deliveries(notification_id);
)sql";

} // namespace lumora::service::platform
