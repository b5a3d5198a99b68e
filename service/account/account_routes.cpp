#include "service/account/account_routes.h"

#include "service/account/current_user.h"
#include "service/account/profile_routes.h"
#include "service/account/public_pages.h"
#include "service/http/router.h"

namespace lumora::service {

void registerAccountRoutes(Router& router, Services& services)
{
    (void)services;
    // Open to disabled members too: the client learns from this answer that
    // it must show the disabled notice.
    router.get("/api/me", [](RequestContext& ctx) { return Reply::json(currentUserJson(ctx)); });
    registerProfileRoutes(router);
    registerPublicPages(router);
}

} // namespace lumora::service
