/*
 * Provides the assistant's transactions_summary tool. The tool turns a from/to range of business
 * days in the organization's zone into till totals from store::summarize. It also adds per-day
 * figures for short ranges, each from its own summarize call with a one-day filter.
 */
#include "service/transactions/assistant_tools.h"

#include "service/assistant/tool_registry.h"
#include "service/store/calendar.h"
#include "service/transactions/store.h"
#include "service/transactions/view.h"

namespace lumora::service::transactions {

namespace {

// A year at most in one call; days one by one only for a month or less.
constexpr int kMaxDays = 366;
// The count of days after 'from' must stay below this, so a breakdown covers at most 31 days.
constexpr int kMaxDaysWithBreakdown = 31;

int daysBetween(const std::string& from, const std::string& to)
{
    int days = 0;
    // Days are stepped one at a time. The string comparison works because YYYY-MM-DD text sorts
    // like the dates it names. Counting stops after kMaxDays + 1 steps, so a far-off 'to' cannot
    // loop for long. For example, 2024-05-01 to 2024-05-03 gives 2.
    for (std::string day = from; day < to && days <= kMaxDays; day = addDays(day, 1))
        ++days;
    return days;
}

nlohmann::json summary(const assistant::ToolContext& ctx, const nlohmann::json& arguments)
{
    const std::string today = localDate(ctx.timezone, ctx.now);
    store::Filter filter;
    filter.from = arguments.value("from", today);
    // With no arguments both ends are today, so the span is 0 and the breakdown has one day.
    filter.to = arguments.value("to", *filter.from);
    if (*filter.to < *filter.from)
        throw assistant::ToolFailure("'to' is before 'from'.");
    const int span = daysBetween(*filter.from, *filter.to);
    // A span of 365 (366 days including both ends) is the largest accepted.
    if (span >= kMaxDays)
        throw assistant::ToolFailure("Ask for at most 366 days at once.");
    nlohmann::json answer = {{"from", *filter.from},
                             {"to", *filter.to},
                             {"currency", "IDR"},
                             {"total", summaryJson(store::summarize(ctx.db, ctx.scope, filter))}};
    if (span < kMaxDaysWithBreakdown) {
        auto days = nlohmann::json::array();
        // Each day issues its own summarize query, so a 31-day range runs 32 queries with the
        // total included.
        for (std::string day = *filter.from; day <= *filter.to; day = addDays(day, 1)) {
            store::Filter one = filter;
            one.from = day;
            one.to = day;
            nlohmann::json figures = summaryJson(store::summarize(ctx.db, ctx.scope, one));
            figures["date"] = day;
            days.push_back(std::move(figures));
        }
        answer["days"] = days;
    }
    return answer;
}

} // namespace

void registerAssistantTools(assistant::ToolRegistry& tools)
{
    // additionalProperties false in the JSON Schema tells the caller that only from and to are
    // accepted.
    tools.add({"transactions_summary",
               "Till transactions summary",
               "Totals of the till's posted transactions (count, cash, non-cash, deposits; whole "
               "rupiah) from one business day to another, both included; voided ones count for "
               "nothing. Days default to today; spans of a month or less are also given day by "
               "day.",
               {{"type", "object"},
                {"properties",
                 {{"from",
                   {{"type", "string"}, {"format", "date"}, {"description", "First day, YYYY-MM-DD."}}},
                  {"to",
                   {{"type", "string"},
                    {"format", "date"},
                    {"description", "Last day, YYYY-MM-DD; defaults to 'from'."}}}}},
                {"additionalProperties", false}},
               summary});
}

} // namespace lumora::service::transactions
