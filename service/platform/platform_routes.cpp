/*
 * Registers the console's GET endpoints, then hands the same router to the account, organization
 * and announcement registrars. Each handler first calls requireOperator, whose Operator yields the
 * PlatformScope that the cross-organization store functions take. The handler then borrows a
 * database connection, builds JSON and returns it as the reply.
 */
#include "service/platform/platform_routes.h"

#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/platform/account_console_routes.h"
#include "service/platform/announcement_routes.h"
#include "service/platform/activity_counts.h"
#include "service/platform/console_input.h"
#include "service/platform/console_log.h"
#include "service/platform/directory.h"
#include "service/platform/operator_gate.h"
#include "service/platform/organization_routes.h"
#include "service/platform/stats.h"
#include "service/platform/system_status.h"
#include "service/store/calendar.h"

namespace lumora::service {

namespace {

using namespace platform;

// The console's account list shows at most this many and says so.
constexpr int kUserSearchLimit = 200;

Reply stats(RequestContext& ctx)
{
    // The operator is resolved before any connection is taken, because its scope is what the store
    // call needs.
    const Operator op = requireOperator(ctx);
    const int range = rangeParam(ctx);
    auto db = ctx.db();
    // Today is the date in kPlatformZone at the request's time, so the range ends on the
    // platform's local day.
    return Reply::json(statsJson(*db, op.scope(), range, localDate(kPlatformZone, ctx.now())));
}

Reply activity(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    const ActivityFilter filter = activityFilter(ctx);
    ActivityPage page;
    {
        auto db = ctx.db();
        page = listActivity(*db, op.scope(), filter);
    }
    // nextCursor is JSON null when there is no further page, and otherwise the cursor text for
    // fetching the next one.
    return Reply::json({{"entries", page.entries},
                        {"nextCursor", page.next ? nlohmann::json(cursorText(*page.next))
                                                 : nlohmann::json()}});
}

Reply system(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    // The reported identity is the fixed service name, the built version and the configured
    // environment.
    const ServiceIdentity identity{"lumora-service", serviceVersion(),
                                   ctx.services().environment};
    auto db = ctx.db();
    return Reply::json(systemJson(*db, op.scope(), identity, ctx.now()));
}

Reply organizationList(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    auto list = nlohmann::json::array();
    {
        auto db = ctx.db();
        for (const auto& org : listOrganizations(*db, op.scope()))
            list.push_back(organizationJson(org));
    }
    return Reply::json({{"organizations", list}});
}

Reply userList(RequestContext& ctx)
{
    const Operator op = requireOperator(ctx);
    const auto text = searchText(ctx);
    auto list = nlohmann::json::array();
    {
        auto db = ctx.db();
        // The search returns at most kUserSearchLimit (200) accounts for the given text.
        for (const auto& user : searchUsers(*db, op.scope(), text, kUserSearchLimit, ctx.now()))
            list.push_back(userJson(user));
    }
    return Reply::json({{"users", list}});
}

} // namespace

void registerPlatformRoutes(Router& router, Services& services)
{
    router.get("/api/platform/stats", stats);
    router.get("/api/platform/activity", activity);
    router.get("/api/platform/system", system);
    router.get("/api/platform/organizations", organizationList);
    router.get("/api/platform/users", userList);
    registerAccountConsoleRoutes(router);
    registerPlatformOrganizationRoutes(router, services);
    registerAnnouncementRoutes(router);
}

} // namespace lumora::service
