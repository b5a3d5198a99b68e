/*
 * Exposes the organization's audit history for reading, behind the audit.view permission. listLogs
 * turns a date range, the filters and a capped limit into a store filter and returns summaries
 * without snapshots. getLog returns one entry with its reason and its before, after and metadata
 * snapshots.
 */
#include "service/audit/audit_routes.h"

#include "service/audit/audit_store.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/store/calendar.h"
#include "service/store/values.h"

#include <algorithm>

namespace lumora::service {

namespace {

constexpr int kDefaultLimit = 50;
constexpr int kMaxLimit = 200;
// Without dates the list covers the last two weeks, today included.
constexpr int kDefaultDays = 14;

// Absent text becomes JSON null.
nlohmann::json nullable(const std::optional<std::string>& text)
{
    return text ? nlohmann::json(*text) : nlohmann::json();
}

nlohmann::json entryJson(const audit::store::StoredEntry& e)
{
    return {{"id", e.id},
            {"action", e.action},
            {"actorUserId", e.actorUserId},
            {"actorDisplayName", nullable(e.actorDisplayName)},
            {"entityType", e.entityType},
            {"entityId", e.entityId},
            {"localDate", e.localDate},
            {"createdAt", isoUtc(e.createdAt)}};
}

std::optional<std::string> dateParam(const RequestContext& ctx, const char* name)
{
    auto value = queryText(ctx, name);
    // Only YYYY-MM-DD is accepted, which also makes the plain string comparisons of dates below
    // follow calendar order.
    if (value && !isIsoDate(*value))
        throw validationError("Tanggal harus berbentuk YYYY-MM-DD.");
    return value;
}

Reply listLogs(RequestContext& ctx)
{
    const Member member = requirePermission(ctx, "audit.view");
    const std::string today = localDate(member.tenant().timezone, ctx.now());
    const auto from = dateParam(ctx, "from");
    const auto to = dateParam(ctx, "to");
    audit::store::Filter filter;
    // to defaults to today, or to from when from lies in the future; from defaults to thirteen
    // days before to, giving fourteen days. Example: only to=D gives D−13..D; only from=today+3
    // gives today+3..today+3; nothing gives today−13..today.
    filter.to = to.value_or(from ? std::max(*from, today) : today);
    filter.from = from.value_or(addDays(filter.to, -(kDefaultDays - 1)));
    // Only an explicit from and to can be inverted; the defaults never produce an inverted range.
    if (filter.from > filter.to)
        throw validationError("Tanggal awal tidak boleh setelah tanggal akhir.");
    filter.action = queryText(ctx, "action");
    filter.entityType = queryText(ctx, "entityType");
    filter.entityId = queryText(ctx, "entityId");
    filter.limit = limitParam(ctx, kDefaultLimit, kMaxLimit);

    auto logs = nlohmann::json::array();
    {
        // The connection is held only while the list query runs.
        auto db = ctx.db();
        for (const auto& e : audit::store::list(*db, member.scope(), filter))
            logs.push_back(entryJson(e));
    }
    return Reply::json(
        {{"logs", logs}, {"today", today}, {"from", filter.from}, {"to", filter.to}});
}

Reply getLog(RequestContext& ctx)
{
    const Member member = requirePermission(ctx, "audit.view");
    auto db = ctx.db();
    const auto entry = orNotFound(audit::store::find(*db, member.scope(), ctx.pathPart(1)),
                                  "Jejak audit tidak ditemukan.");
    // The detail adds the fields that the list leaves out.
    nlohmann::json log = entryJson(entry);
    log["reason"] = nullable(entry.reason);
    log["before"] = entry.before;
    log["after"] = entry.after;
    log["metadata"] = entry.metadata;
    return Reply::json({{"log", log}});
}

} // namespace

void registerAuditRoutes(Router& router, Services& services)
{
    (void)services;
    router.get("/api/audit-logs", listLogs);
    router.get("/api/audit-logs/([^/]+)", getLog);
}

} // namespace lumora::service
