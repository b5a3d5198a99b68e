#pragma once

namespace lumora::service {

class Router;

// /api/platform/announcements: operators write to the inboxes of organization
// members, see who read it, and take it back.
void registerAnnouncementRoutes(Router& router);

} // namespace lumora::service
