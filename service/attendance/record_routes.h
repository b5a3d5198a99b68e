#pragma once

namespace lumora::service {
class Router;
}

namespace lumora::service::attendance {

// GET records (list, one, selfie), POST reviewed and corrections.
void registerRecordRoutes(Router& router);

} // namespace lumora::service::attendance
