#include "service/assistant/schema.h"

namespace lumora::service::assistant {

// created_by cascades: when the owner who made a token removes his login, the
// assistants he connected lose their access with him.
const char* const kSchemaSql = R"sql(
CREATE TABLE assistant_tokens (
    id               TEXT PRIMARY KEY,
    organization_id  TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
    created_by       TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    name             TEXT NOT NULL,
    prefix           TEXT NOT NULL,
    token_hash       TEXT NOT NULL UNIQUE,
    created_at       INTEGER NOT NULL,
    last_used_at     INTEGER,
    revoked_at       INTEGER
);
CREATE INDEX assistant_tokens_by_organization ON assistant_tokens(organization_id, revoked_at);
)sql";

} // namespace lumora::service::assistant
