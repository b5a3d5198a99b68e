#pragma once

#include "service/attendance/records.h"
#include "service/http/gates.h"

#include <string>

// Who may see and change which attendance records.
namespace lumora::service::attendance {

// Staff who look after attendance (view_all, review or correct) see the whole
// organization; someone with view_own only his own records; anyone else is
// refused (403).
struct Viewer
{
    TenantScope scope;
    bool wholeOrganization = false;
    std::string ownEmployeeId; // "" without an employee record
};
Viewer viewerOf(const Member& member);
bool sees(const Viewer& viewer, const store::Record& record);

// Nobody reviews or corrects his own record unless he manages roles (the
// owner): a supervisor cannot excuse his own lateness. Refuses with 403.
void refuseOwnRecord(const Member& member, const store::Record& record);

} // namespace lumora::service::attendance
