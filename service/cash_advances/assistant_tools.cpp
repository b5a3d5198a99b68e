/*
 * Adds an assistant tool that reports what employees still owe on cash advances across the whole
 * organization. It queries disbursed and partially paid advances separately and keeps those with a
 * balance left. The two lists are merged and ordered by local date. The organization-wide
 * outstanding total comes from summarize.
 */
#include "service/cash_advances/assistant_tools.h"

#include "service/assistant/tool_registry.h"
#include "service/cash_advances/store.h"

#include <algorithm>

namespace lumora::service::cash_advances {

namespace {

// The cap applies to each status query, so the tool returns at most 1000 rows.
constexpr int kMaxAdvances = 500;

nlohmann::json outstanding(const assistant::ToolContext& ctx, const nlohmann::json&)
{
    // The tool sees the whole organization regardless of the caller's own-employee view, because
    // wholeOrganization is set directly.
    store::Visibility everyone;
    everyone.wholeOrganization = true;
    store::Filter filter;
    filter.limit = kMaxAdvances;
    auto rows = nlohmann::json::array();
    // Both owing statuses, oldest debt first, as someone collecting would go
    // through them.
    for (const char* status : {"disbursed", "partially_paid"}) {
        filter.status = status;
        for (const store::Advance& a : store::list(ctx.db, ctx.scope, everyone, filter))
            if (a.remainingAmount > 0)
                rows.push_back({{"id", a.id},
                                {"employeeId", a.employeeId},
                                {"employeeName", a.employeeDisplayName},
                                {"date", a.localDate},
                                {"status", a.status},
                                {"requestedAmount", a.requestedAmount},
                                {"remainingAmount", a.remainingAmount},
                                {"reason", a.reason}});
    }
    // String comparison puts YYYY-MM-DD dates in calendar order. std::sort is not stable, so
    // advances with the same date have no fixed order.
    std::sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a["date"].get<std::string>() < b["date"].get<std::string>();
    });
    // Clearing the status makes the summary span every status rather than only the last one looped
    // over.
    filter.status.reset();
    const store::Summary summary = store::summarize(ctx.db, ctx.scope, everyone, filter);
    return {{"count", rows.size()},
            {"outstandingTotal", summary.outstandingTotal},
            {"currency", "IDR"},
            {"advances", rows}};
}

} // namespace

void registerAssistantTools(assistant::ToolRegistry& tools)
{
    tools.add({"outstanding_cash_advances",
               "Outstanding cash advances",
               "Cash advances (kasbon) paid out to employees and not fully repaid, oldest first, "
               "with the amount asked for, the amount still owed (whole rupiah) and the reason, "
               "plus the business's total still owed.",
               assistant::noArguments(), outstanding});
}

} // namespace lumora::service::cash_advances
