/*
 * Registers the attendance_today assistant tool, which builds a JSON view of the current local
 * day's attendance for the caller's tenant. attendanceToday lists the day's records with
 * store::list and turns each one into a JSON object through recordJson, leaving out positions and
 * photos. It collects the employee ids it saw, then walks the employee list to find active
 * employees who must attend but have no record. It ends by adding the store's counts for the same
 * filter. The day is taken from the context's time zone and clock, so it follows the business's
 * zone.
 */
#include "service/attendance/assistant_tools.h"

#include "service/assistant/tool_registry.h"
#include "service/attendance/records.h"
#include "service/employees/employees.h"
#include "service/store/calendar.h"
#include "service/store/values.h"

#include <set>

namespace lumora::service::attendance {

namespace {

// Passed as the listing limit for one day's records.
constexpr int kMaxRecordsPerDay = 1000;

nlohmann::json instantOrNull(const std::optional<std::int64_t>& at)
{
    // An absent instant becomes JSON null rather than a string, so an open record shows clockOutAt
    // as null.
    return at ? nlohmann::json(isoUtc(*at)) : nlohmann::json(nullptr);
}

// Times, status and review state only: positions and selfies never leave the
// app.
nlohmann::json recordJson(const store::Record& r)
{
    // The clock-in and clock-out flags merge into a std::set, so a flag on both events appears
    // once and the JSON array comes out sorted.
    std::set<std::string> flags(r.clockIn.flags.begin(), r.clockIn.flags.end());
    if (r.clockOut)
        flags.insert(r.clockOut->flags.begin(), r.clockOut->flags.end());
    return {{"employeeId", r.employeeId},
            {"employeeName", r.employeeDisplayName},
            {"branch", r.branchName},
            {"status", r.status},
            {"clockInAt", instantOrNull(r.clockInAt)},
            {"clockOutAt", instantOrNull(r.clockOut ? std::optional(r.clockOut->at) : std::nullopt)},
            {"needsReview", r.needsReview},
            {"flags", flags}};
}

nlohmann::json attendanceToday(const assistant::ToolContext& ctx, const nlohmann::json&)
{
    // This is the local calendar date of now in the business's zone. It is used as both ends of
    // the filter, so only that single day is listed.
    const std::string today = localDate(ctx.timezone, ctx.now);
    store::Filter filter;
    filter.from = today;
    filter.to = today;
    filter.limit = kMaxRecordsPerDay;
    auto records = nlohmann::json::array();
    // These are the ids of employees with any record today, whatever its status; the missing list
    // below leaves them out.
    std::set<std::string> recorded;
    for (const store::Record& r : store::list(ctx.db, ctx.scope, filter)) {
        records.push_back(recordJson(r));
        recorded.insert(r.employeeId);
    }
    auto missing = nlohmann::json::array();
    // An employee is listed as not clocked in only when all three hold: status is active,
    // attendance is required, and no record for today was listed.
    for (const auto& e : employees::list(ctx.db, ctx.scope))
        if (e.status == "active" && e.attendanceRequired && !recorded.count(e.id))
            missing.push_back({{"employeeId", e.id}, {"employeeName", e.displayName}});
    const store::Counts c = store::count(ctx.db, ctx.scope, filter);
    return {{"date", today},
            {"timezone", ctx.timezone},
            {"counts",
             {{"recorded", c.total},
              {"present", c.present},
              {"late", c.late},
              {"halfDay", c.halfDay},
              {"absent", c.absent},
              {"needsReview", c.needsReview}}},
            {"records", records},
            {"notClockedIn", missing}};
}

} // namespace

void registerAssistantTools(assistant::ToolRegistry& tools)
{
    tools.add({"attendance_today",
               "Today's attendance",
               "Today's attendance in the business's time zone: each clock-in with its status "
               "(present, late, half_day, absent), clock-in and clock-out instants, review "
               "state and flags, the day's counts, and the employees who must attend but have "
               "not clocked in yet. No photos or positions.",
               assistant::noArguments(), attendanceToday});
}

} // namespace lumora::service::attendance
