#pragma once

#include "service/http/api_error.h"

namespace lumora::service {

// What every door says to someone of an organization the operators
// suspended, members and assistant tokens alike: 403 ORGANIZATION_SUSPENDED.
ApiError organizationSuspended();

} // namespace lumora::service
