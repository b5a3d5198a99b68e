#include "service/branches/branch_routes.h"

#include "service/branches/branches.h"
#include "service/branches/view.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/router.h"

namespace lumora::service {

namespace {

// Branch settings, and the people who judge attendance against a branch's
// rule, read branches; plain staff see their own branch through today's
// attendance instead.
Member requireBranchReader(const RequestContext& ctx)
{
    return requireAnyPermission(ctx,
                                {"branch.view", "branch.update", "settings.manage",
                                 "attendance.review", "attendance.correct", "attendance.view_all"},
                                "Kamu tidak punya izin melihat cabang.");
}

Reply listBranches(RequestContext& ctx)
{
    const Member member = requireBranchReader(ctx);
    auto list = nlohmann::json::array();
    int limit = 1;
    {
        auto db = ctx.db();
        for (const auto& b : branches::list(*db, member.scope()))
            list.push_back(branches::branchJson(b));
        limit = branches::branchLimit(*db, member.scope());
    }
    return Reply::json({{"branches", list}, {"branchLimit", limit}});
}

Reply getBranch(RequestContext& ctx)
{
    const Member member = requireBranchReader(ctx);
    std::optional<branches::Branch> branch;
    {
        auto db = ctx.db();
        branch = branches::find(*db, member.scope(), ctx.pathPart(1));
    }
    if (!branch)
        throw notFound("Cabang tidak ditemukan.");
    return Reply::json({{"branch", branches::branchJson(*branch)}});
}

} // namespace

void registerBranchRoutes(Router& router, Services& services)
{
    (void)services;
    router.get("/api/branches", listBranches);
    router.get("/api/branches/([^/]+)", getBranch);
}

} // namespace lumora::service
