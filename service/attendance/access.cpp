/*
 * Decides who sees attendance records. Any of three broader permissions opens the whole
 * organization; otherwise only the member's own employee records are visible. Acting on one's own
 * record needs role.manage.
 */
#include "service/attendance/access.h"

#include "service/http/api_error.h"

namespace lumora::service::attendance {

Viewer viewerOf(const Member& member)
{
    Viewer v{member.scope(), false, member.employeeId()};
    v.wholeOrganization = member.holds("attendance.view_all") ||
                          member.holds("attendance.review") || member.holds("attendance.correct");
    if (!v.wholeOrganization && !member.holds("attendance.view_own"))
        throw forbidden("Kamu tidak punya izin melihat absensi.");
    return v;
}

bool sees(const Viewer& viewer, const store::Record& record)
{
    // An empty own employee id never matches, so a viewer with no linked employee sees only what
    // whole-organization access opens.
    return viewer.wholeOrganization ||
           (!viewer.ownEmployeeId.empty() && viewer.ownEmployeeId == record.employeeId);
}

void refuseOwnRecord(const Member& member, const store::Record& record)
{
    // The emptiness check keeps a member with no employee from counting a record with an empty
    // employee id as their own.
    const bool own = !member.employeeId().empty() && member.employeeId() == record.employeeId;
    if (own && !member.holds("role.manage"))
        throw forbidden("Absensimu sendiri dicek dan dikoreksi oleh atasan.");
}

} // namespace lumora::service::attendance
