/*
 * Registers an assistant tool that lists the organization's pay periods without changing any of
 * them. Each period comes with its count of pay lines and its gross, cash-advance and net totals.
 * Open periods are computed live and closed ones are summed from their stored lines.
 */
#include "service/payroll/assistant_tools.h"

#include "service/assistant/tool_registry.h"
#include "service/payroll/calculation.h"
#include "service/payroll/store.h"
#include "service/payroll/view.h"
#include "service/store/calendar.h"

namespace lumora::service::payroll {

namespace {

// Reads only: an open month is computed as it stands and stays as it was
// (no period is made and none moves on).
nlohmann::json periods(const assistant::ToolContext& ctx, const nlohmann::json&)
{
    // The organization's day, defaulting to Asia/Jakarta when no zone is set, decides which past
    // working days count as missed in open months.
    const std::string today = localDate(ctx.timezone.empty() ? "Asia/Jakarta" : ctx.timezone, ctx.now);
    auto rows = nlohmann::json::array();
    for (const store::Period& p : store::list(ctx.db, ctx.scope)) {
        Amount net = 0;
        Amount gross = 0;
        Amount kasbon = 0;
        std::size_t lines = 0;
        if (isOpen(p.status)) {
            // computeLines is called directly rather than periodLines, so listing never moves a
            // draft to calculated.
            for (const Line& line : computeLines(ctx.db, ctx.scope, p, today, std::nullopt)) {
                net += line.net;
                gross += line.gross;
                kasbon += line.kasbonDeduction;
                ++lines;
            }
        } else {
            for (const auto& stored : store::storedLines(ctx.db, ctx.scope, p.id, std::nullopt)) {
                // Stored lines are JSON; a missing total field counts as 0 instead of failing the
                // whole listing.
                net += stored.line.value("net", Amount{0});
                gross += stored.line.value("gross", Amount{0});
                kasbon += stored.line.value("kasbonDeduction", Amount{0});
                ++lines;
            }
        }
        nlohmann::json row = periodJson(p);
        // employees counts pay lines, so an open month with no active staff reports 0.
        row["employees"] = lines;
        row["grossTotal"] = gross;
        row["kasbonDeductionTotal"] = kasbon;
        row["netTotal"] = net;
        rows.push_back(std::move(row));
    }
    return {{"currency", "IDR"}, {"periods", rows}};
}

} // namespace

void registerAssistantTools(assistant::ToolRegistry& tools)
{
    tools.add({"payroll_periods",
               "Payroll periods",
               "The business's monthly pay periods, newest first: status (draft, calculated, "
               "approved, locked, paid, cancelled), first and last day, when it was paid, how "
               "many employees have a pay line, and the totals of gross pay, cash-advance "
               "deductions and net pay in whole rupiah. Open months are computed as they stand.",
               assistant::noArguments(), periods});
}

} // namespace lumora::service::payroll
