#include "service/attendance/access.h"

#include "service/http/api_error.h"

namespace lumora::service::attendance {

Viewer viewerOf(const Tenant& tenant)
{
    Viewer v;
    v.organizationId = tenant.organizationId;
    v.ownEmployeeId = tenant.employee ? tenant.employee->id : std::string();
    v.wholeOrganization = tenant.holds("attendance.view_all") ||
                          tenant.holds("attendance.review") || tenant.holds("attendance.correct");
    if (!v.wholeOrganization && !tenant.holds("attendance.view_own"))
        throw forbidden("Kamu tidak punya izin melihat absensi.");
    return v;
}

bool sees(const Viewer& viewer, const store::Record& record)
{
    return viewer.wholeOrganization ||
           (!viewer.ownEmployeeId.empty() && viewer.ownEmployeeId == record.employeeId);
}

void refuseOwnRecord(const Tenant& tenant, const store::Record& record)
{
    const bool own = tenant.employee && tenant.employee->id == record.employeeId;
    if (own && !tenant.holds("role.manage"))
        throw forbidden("Absensimu sendiri dicek dan dikoreksi oleh atasan.");
}

} // namespace lumora::service::attendance
