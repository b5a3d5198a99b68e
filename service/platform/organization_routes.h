#pragma once

namespace lumora::service {

class Router;
struct Services;

// The console's pages about one organization: its detail, figures, members,
// change log, notes and files, and the operators' changes to it.
void registerPlatformOrganizationRoutes(Router& router, Services& services);

} // namespace lumora::service
