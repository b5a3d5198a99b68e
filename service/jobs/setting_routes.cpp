/*
 * Serves the organization's jobs setting and the assignee choices for the job form. GET and PATCH
 * /api/jobs/settings read and change the single autoAcceptOwn flag. The PATCH runs as a Change:
 * readSettings requires settings.manage and the flag, then saveSettings writes it in an immediate
 * transaction. GET /api/jobs/assignees, for holders of job.create_for_others, lists each employee
 * with the scheme in force today, shown as employee share percentages, together with the branches.
 */
#include "service/jobs/setting_routes.h"

#include "service/audit/audit_log.h"
#include "service/employees/compensations.h"
#include "service/employees/employees.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/jobs/shares.h"
#include "service/jobs/store.h"
#include "service/organization/organizations.h"
#include "service/store/calendar.h"

#include <SQLiteCpp/Transaction.h>

namespace lumora::service {

namespace {

using namespace jobs;

nlohmann::json settingsJson(bool autoAcceptOwn)
{
    return {{"autoAcceptOwn", autoAcceptOwn}};
}

Reply getSettings(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    auto db = ctx.db();
    return Reply::json({{"settings", settingsJson(store::autoAcceptOwn(*db, member.scope()))}});
}

struct SettingsChange
{
    Member member;
    bool autoAcceptOwn = false;
};

SettingsChange readSettings(RequestContext& ctx)
{
    const Member member = requirePermission(ctx, "settings.manage");
    // An absent field is refused rather than read as false.
    const auto flag = flagField(ctx.body(), "autoAcceptOwn");
    if (!flag)
        throw validationError("Kolom autoAcceptOwn wajib diisi.");
    return {member, *flag};
}

Reply saveSettings(RequestContext& ctx, const SettingsChange& in)
{
    const TenantScope& scope = in.member.scope();
    auto db = ctx.db();
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const bool before = store::autoAcceptOwn(*db, scope);
    // An unchanged value writes neither the row nor an audit entry, but the reply is the same, so
    // repeating a PATCH adds no audit entries.
    if (before != in.autoAcceptOwn) {
        store::setAutoAcceptOwn(*db, scope, in.autoAcceptOwn, ctx.now());
        audit::record(*db, in.member, ctx.now(),
                      {"settings.update", "job_settings", scope.organizationId(), std::nullopt,
                       settingsJson(before), settingsJson(in.autoAcceptOwn), nullptr});
    }
    tx.commit();
    return Reply::json({{"settings", settingsJson(in.autoAcceptOwn)}});
}

// What the split form offers for one employee: his scheme in force today as
// percentages for him, a fixed scheme (or none) as no share at all.
nlohmann::json compensationJson(const employees::Scheme* scheme)
{
    if (!scheme)
        return nullptr;
    // With no rate id, termsOf gives the scheme's general terms; each job rate below is looked up
    // by its own id.
    const auto general = termsOf(scheme, std::nullopt);
    auto rates = nlohmann::json::array();
    for (const auto& rate : scheme->jobRates) {
        const auto terms = termsOf(scheme, rate.id);
        rates.push_back({{"id", rate.id},
                         {"name", rate.name},
                         {"employeeSharePercent", employeeSharePercent(*terms)}});
    }
    return {{"type", scheme->type},
            {"employeeSharePercent", employeeSharePercent(*general)},
            {"jobRates", std::move(rates)}};
}

Reply listAssignees(RequestContext& ctx)
{
    const Member member = requirePermission(ctx, "job.create_for_others");
    const TenantScope& scope = member.scope();
    // The scheme shown is the one in force on the organization's local date, computed from its
    // timezone rather than from UTC.
    const std::string today = localDate(member.tenant().timezone, ctx.now());
    auto people = nlohmann::json::array();
    auto branches = nlohmann::json::array();
    auto db = ctx.db();
    // Each employee that employees::list returns is sent with his status, so the form can tell
    // inactive people apart itself.
    for (const auto& e : employees::list(*db, scope)) {
        const auto schemes = employees::schemes(*db, scope, e.id);
        people.push_back({{"id", e.id},
                          {"displayName", e.displayName},
                          {"status", e.status},
                          {"countsAsStaff", e.countsAsStaff},
                          {"branchId", e.branch ? nlohmann::json(e.branch->id) : nullptr},
                          {"compensation", compensationJson(employees::schemeOn(schemes, today))}});
    }
    // Each branch returned is sent with its isActive flag, which leaves the form to decide which
    // branches to offer.
    for (const auto& b : organizations::branches(*db, scope))
        branches.push_back({{"id", b.id}, {"name", b.name}, {"isActive", b.active}});
    return Reply::json({{"employees", std::move(people)}, {"branches", std::move(branches)}});
}

} // namespace

void registerJobSettingRoutes(Router& router)
{
    router.get("/api/jobs/settings", getSettings);
    router.patch("/api/jobs/settings", Change{readSettings, saveSettings});
    router.get("/api/jobs/assignees", listAssignees);
}

} // namespace lumora::service
