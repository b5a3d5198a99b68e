/*
 * Works out how far a payroll caller may see pay and which calendar day it currently is in the
 * caller's organization.
 */
#include "service/payroll/access.h"

#include "service/store/calendar.h"

namespace lumora::service::payroll {

Viewer payrollViewer(const RequestContext& ctx)
{
    Member member =
        requireAnyPermission(ctx, {"payroll.view_own", "payroll.view_all", "payroll.calculate"},
                             "Kamu tidak punya izin melihat gaji.");
    // Either of the two wider permissions makes the caller a manager; with payroll.view_own alone
    // he is limited to his own employeeId.
    const bool manager = member.holds("payroll.view_all") || member.holds("payroll.calculate");
    std::string employeeId = member.employeeId();
    return {std::move(member), manager, std::move(employeeId)};
}

std::string organizationToday(const Member& member, std::int64_t now)
{
    const std::string& zone = member.tenant().timezone;
    return localDate(zone.empty() ? "Asia/Jakarta" : zone, now);
}

} // namespace lumora::service::payroll
