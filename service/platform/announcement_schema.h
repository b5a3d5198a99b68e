#pragma once

namespace lumora::service::platform {

// Operators' announcements and the inbox messages each one became.
extern const char* const kAnnouncementsSql;

} // namespace lumora::service::platform
