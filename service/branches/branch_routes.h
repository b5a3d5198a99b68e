/*
 * Declares the hook that adds the branch endpoints to a router.
 */
#pragma once

namespace lumora::service {

class Router;
struct Services;

void registerBranchRoutes(Router& router, Services& services);

} // namespace lumora::service
